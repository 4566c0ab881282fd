#include "menus/InfoPages.h"

#include <algorithm>

#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiAnimator.h"
#include "services/Localization.h"

namespace quendar {

void InfoPages::VisitSettings(platform::SettingsVisitor& s) {
    s("currentPage", currentPage);
    s("pageNumber", pageNumber);
    s("leftArrow", leftArrow);
    s("rightArrow", rightArrow);
    s("animator", animator);
    s("buttons", buttons);
}

void InfoPages::Awake() {
    RegisterMethod("DisableAnimator", [this] { DisableAnimator(); });
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"NextPage", [this] { NextPage(); }}, {"PreviousPage", [this] { PreviousPage(); }}});
}

void InfoPages::OnEnable() {
    // Before the start has collected the pages there is none to show: the first showing keeps currentPage.
    if (!pages_.empty()) ShowPage(0);
    SetAnimatorOn(true);
    Invoke("DisableAnimator", kAnimatorSeconds);
}

void InfoPages::Start() {
    for (platform::GameObject* page : gameObject().children()) pages_.emplace_back(page);
    if (!pages_.empty()) ShowPage(std::clamp(currentPage, 0, PageCount() - 1));
}

// ShowPage leaves a page out of range alone, so neither turns past an end.
void InfoPages::NextPage() { ShowPage(currentPage + 1); }

void InfoPages::PreviousPage() { ShowPage(currentPage - 1); }

void InfoPages::ShowPage(int i) {
    if (i < 0 || i >= PageCount()) return;
    for (int k = 0; k < PageCount(); ++k)
        if (platform::GameObject* page = pages_[k].Get()) page->SetActive(k == i);
    currentPage = i;
    MenuLinks::SetText(gameObject(), pageNumber,
                       Localization::Localize(engine(), "Page") + " " + std::to_string(i + 1) + "/" + std::to_string(PageCount()));
    MenuLinks::SetActive(gameObject(), leftArrow, i != 0);
    MenuLinks::SetActive(gameObject(), rightArrow, i != PageCount() - 1);
}

void InfoPages::DisableAnimator() { SetAnimatorOn(false); }

void InfoPages::SetAnimatorOn(bool on) {
    platform::GameObject* object = animator.empty() ? nullptr : MenuLinks::Find(gameObject(), animator);
    if (auto* running = object ? object->GetComponent<platform::UiAnimator>() : nullptr) running->SetEnabled(on);
}

}  // namespace quendar
