/*
 * Turns its object by turnSpeed times the frame's time, from a random angle set in Start; a
 * negative speed turns it the other way.
 */
#include "units/GutSpinner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

void GutSpinner::VisitSettings(platform::SettingsVisitor& s) { s("turnSpeed", turnSpeed); }

void GutSpinner::Start() { transform().SetLocalRotation(START_SPREAD * engine().random().Value()); }

void GutSpinner::Update() { transform().SetLocalRotation(transform().localRotation() + static_cast<float>(engine().clock().DeltaTime()) * turnSpeed); }

}  // namespace quendar
