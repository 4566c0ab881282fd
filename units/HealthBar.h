#pragma once
// The small world-space bar over a unit, statue or barricade: a fill that
// shows health, a tint, the side's bar picture and a status icon. It lives in
// the resource "HealthBarCanvas"; pictures are flat vector fills, so a
// "sprite" here is the colour of the shape it stands for.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class Unit;

class HealthBar : public platform::Component {
public:
    // One picture of the bar: its fill share, tint, picture colour and whether it shows.
    struct Image {
        float fillAmount = 1;
        platform::Color color = platform::Color::White();
        platform::Color sprite = platform::Color::White();
        bool enabled = true;
    };

    void VisitSettings(platform::SettingsVisitor& s) override;
    // The status icon starts hidden.
    void Start() override;
    void Render(platform::DrawList& list) override;

    // fill moves the share l (limited to 0..1) of the way toward r.
    void SetBarAmount(float r, float l);
    // The slow icon, else the burn icon, else the poison icon; hidden when none applies.
    void UpdateStatus(const Unit& unit);

    Image bar;
    platform::Color goodColor = platform::Color::Rgb(120, 220, 120);
    platform::Color badColor = platform::Color::Rgb(225, 70, 60);
    Image statusIndicator;
    platform::Color poison = platform::Color::Rgb(120, 200, 60);
    platform::Color slow = platform::Color::Rgb(150, 210, 255);
    platform::Color burn = platform::Color::Rgb(255, 140, 40);
    platform::Color goodBar = platform::Color::Rgb(96, 150, 210);
    platform::Color badBar = platform::Color::Rgb(190, 40, 50);
    // The bar's size in its object's units, and the frame drawn behind the fill.
    platform::Vec2 size{1.2f, 0.14f};
    platform::Color frame = platform::Color::Rgb(28, 30, 36, 220);
};

}  // namespace quendar
