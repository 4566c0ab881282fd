#pragma once
// A panel of pages turned with two arrows. Its pages are its child objects, in
// order; one shows at a time, with "Page n/N" under them, and an arrow only
// where there is a page to turn to. Each time the panel is shown again it
// opens on the first page, with its animator running for a second.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace quendar {

class InfoPages : public platform::Component {
public:
    static constexpr double kAnimatorSeconds = 1;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // The next page; nothing on the last.
    void NextPage();
    // The page before; nothing on the first.
    void PreviousPage();
    // Shows page i (0 <= i < pages): its number, and the arrows that lead somewhere.
    void ShowPage(int i);
    // Switches the animator off again.
    void DisableAnimator();

    int PageCount() const { return static_cast<int>(pages_.size()); }

    // Settings: the page shown first, and objects (see MenuLinks) outside the pages.
    int currentPage = 0;
    std::string pageNumber = "../PageNumber";
    std::string leftArrow = "../LeftArrow";
    std::string rightArrow = "../RightArrow";
    std::string animator;  // an object with a UiAnimator; empty: none
    std::map<std::string, std::string> buttons;  // "NextPage", "PreviousPage"

private:
    void SetAnimatorOn(bool on);

    std::vector<platform::Weak<platform::GameObject>> pages_;
};

}  // namespace quendar
