#pragma once
// A jagged bolt between two points, drawn as a bright line strip with a glow,
// flickering to a new shape a few times a second. A storm's bolt also forks
// into short side branches that go out one by one, and its object is
// destroyed once its life is over.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class LightningBolt : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Update() override;
    void Render(platform::DrawList& list) override;

    // World points of the bolt's ends; reshapes it at once.
    void SetEnds(platform::Vec3 from, platform::Vec3 to);
    // SetEnds, and at each kink a side branch with chance branchChance, each lit
    // for a random time of at most maxBranchLife seconds.
    void Strike(platform::Vec3 from, platform::Vec3 to, float branchChance, float maxBranchLife);

    platform::Vec3 start, end;
    int segments = 8;
    float jitter = 0.18f;       // sideways reach of a kink, world units
    float flickerPeriod = 0.07f;
    float width = 0.05f;
    platform::Color core = platform::Color::Rgb(240, 246, 255);
    platform::Color glow = platform::Color::Rgb(120, 170, 255, 110);
    // Seconds until the bolt's object is destroyed; 0 keeps it.
    float lifeTime = 0;

private:
    struct Branch {
        std::size_t kink = 0;  // the bolt's point it forks from
        std::vector<platform::Vec2> shape;
        float lifeLeft = 0;
    };
    void Reshape();
    // A short jagged fork from the bolt's kink-th point, leaning away from the bolt's way down.
    Branch MakeBranch(std::size_t kink, float life);

    std::vector<platform::Vec2> shape_;
    std::vector<Branch> branches_;
    float sinceReshape_ = 0;
    float age_ = 0;
};

}  // namespace quendar
