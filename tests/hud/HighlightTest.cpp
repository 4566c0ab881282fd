// The win screen's highlight: the battle's picture on a card, its caption
// burnt in once, the card's move between rest and full view, and the share of
// "QuendarHighlight.png" through the share sheet's stand-in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "battle/ScreenshotAtBestMomentOfGame.h"
#include "hud/AnnotateTextureWithTextImpl.h"
#include "hud/HighlightAnimator.h"
#include "hud/ShowBestMoment.h"
#include "hud/TextAnnotatorScaffold.h"
#include "platform/core/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPicture.h"
#include "services/ServiceRecords.h"
#include "services/ShareSheet.h"
#include "tests/hud/HudFixture.h"

namespace quendar::testing {
namespace {

using platform::Image;
using platform::Rgba8;

// The single colour that Plain paints and ChangedRows compares with, so a pixel that differs from
// it in any way counts as drawn on.
constexpr Rgba8 kGrey{90, 110, 130, 255};

Image Plain(int width, int height) {
    Image picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, kGrey);
    return picture;
}

// Pixels that differ from the plain picture in rows [top, bottom).
int ChangedRows(const Image& picture, int top, int bottom) {
    // The count is of pixels, not of rows: the band from 280 to 340 in a picture 640 wide could
    // give up to 38400. An empty band gives 0, and the callers keep bottom within the picture's
    // height.
    int changed = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (!(picture.GetPixel(x, y) == kGrey)) ++changed;
    return changed;
}

// Calls Burn on a bare picture, with no scene or win screen. Rows 250 to 279 and 340 to 359 belong
// to neither checked band, so the caption may shift a little without failing the test.
TEST(CaptionBurnTest, TheCaptionIsDrawnAcrossTheLowerPartAndNothingElseChanges) {
    const TextAnnotatorScaffold look;
    const struct {
        const char* caption;
        bool drawn;
    } cases[] = {{"Beat The River Fields on Hard!", true}, {"", false}};
    for (const auto& c : cases) {
        Image picture = Plain(640, 360);
        // An empty caption is still a success: Burn returns true, the picture keeps its size and
        // the lower band stays at 100 changed pixels or fewer.
        ASSERT_TRUE(AnnotateTextureWithTextImpl::Burn(picture, c.caption, look));
        ASSERT_EQ(picture.Width(), 640);
        ASSERT_EQ(picture.Height(), 360);
        EXPECT_EQ(ChangedRows(picture, 0, 250), 0) << c.caption;
        EXPECT_EQ(ChangedRows(picture, 280, 340) > 100, c.drawn) << c.caption;
    }
}

// Plays a battle through to its win screen with a known picture in the capture, and gives the
// share sheet a folder of its own so that the written file can be looked at. WinWithPicture must
// run before shot, show or Picture() is used, since it fills the pointers.
class HighlightTest : public HudFixture {
protected:
    void SetUp() override {
        // The base goes first because the share sheet is looked up on the engine. The process id
        // in the folder's name keeps test programs running side by side out of each other's files,
        // and clearing it drops anything left under the same id.
        HudFixture::SetUp();
        cache_ = std::filesystem::temp_directory_path() / ("quendar-share-" + std::to_string(::getpid()));
        std::filesystem::remove_all(cache_);
        ShareSheet::Of(*engine).cacheFolder = cache_;
    }
    void TearDown() override {
        // Removing a folder that was never made is no error, so the tests that share nothing end
        // the same way.
        std::filesystem::remove_all(cache_);
        HudFixture::TearDown();
    }
    // A campaign battle whose capture holds a plain picture (or none), won up to the frame the win screen shows.
    void WinWithPicture(bool hasPicture) {
        Level* level = LoadSceneWithLevel<Level>();
        // Both lists are emptied before the first frames run, so no starting units take part in
        // the fight.
        level->friendlyTeam.startingUnits.clear();
        level->enemyTeam.startingUnits.clear();
        RunFrames(2);
        shot = engine->FindObjectOfType<ScreenshotAtBestMomentOfGame>();
        // The ASSERT macros return from the function they stand in, which is why this helper has
        // to be void.
        ASSERT_NE(shot, nullptr);
        if (hasPicture) {
            // The texture and its flag are set together, standing in for a capture during play.
            // Without a picture neither is touched.
            shot->_bestMomentOfGameTexture = Plain(640, 360);
            shot->_hasAScreenshot = true;
        }
        controller().StartGame();
        controller().Win();
        // The win screen may take a while to show after Win. Stopping at the first frame that
        // shows it matters to the callers, which measure the caption's delay and the card's move
        // from here; the limit of 400 frames turns a screen that never comes into a failure
        // instead of an endless loop.
        for (int i = 0; i < 400 && !hud().winScreen->activeInHierarchy(); ++i) RunFrames(1);
        ASSERT_TRUE(hud().winScreen->activeInHierarchy());
        show = engine->FindObjectOfType<ShowBestMoment>();
        ASSERT_NE(show, nullptr);
    }
    // Returned by reference because the panel test compares its address with the picture the UI
    // holds.
    const Image& Picture() { return shot->_bestMomentOfGameTexture; }
    std::filesystem::path SharedFile() const { return cache_ / "QuendarHighlight.png"; }

    ScreenshotAtBestMomentOfGame* shot = nullptr;
    ShowBestMoment* show = nullptr;

private:
    std::filesystem::path cache_;
};

TEST_F(HighlightTest, ABattleWonBeforeAnyPictureShowsNoPanel) {
    WinWithPicture(false);
    EXPECT_EQ(engine->Find("HighlightPanel"), nullptr);
    // The Continue button proves that the win screen itself is up, so the missing panel is not
    // just a missing screen.
    EXPECT_NE(engine->Find("ContinueButton"), nullptr);
}

TEST_F(HighlightTest, ThePanelShowsThePictureAndBurnsTheCaptionInOnce) {
    WinWithPicture(true);
    ASSERT_NE(engine->Find("HighlightPanel"), nullptr);
    // The same address means the card shows the capture's own texture, so a caption burnt into
    // that texture appears on the card without another assignment.
    EXPECT_EQ(engine->Find("HighlightPicture")->GetComponent<platform::UiPicture>()->picture, &Picture());
    EXPECT_TRUE(show->IsCaptioning());
    EXPECT_EQ(ChangedRows(Picture(), 0, 360), 0) << "burnt a tenth of a second after the panel shows";
    RunSeconds(0.2);
    ASSERT_TRUE(show->HasCaption());
    const int burnt = ChangedRows(Picture(), 280, 340);
    EXPECT_GT(burnt, 100);
    // This has to be a copy: a reference would follow the live texture and the last check would
    // compare it with itself.
    const Image captioned = Picture();

    // Shown again: the caption is not written a second time over the first.
    hud().winScreen->SetActive(false);
    RunFrames(1);
    hud().winScreen->SetActive(true);
    RunSeconds(0.2);
    EXPECT_FALSE(show->IsCaptioning());
    // Comparing all pixels is stricter than counting changed ones: a second burn could darken the
    // letters' edges and still leave the count as it was.
    EXPECT_EQ(Picture().Pixels(), captioned.Pixels());
}

TEST_F(HighlightTest, AShareRightAfterTheEndWaitsForTheCaptionAndWritesThePng) {
    WinWithPicture(true);
    ASSERT_TRUE(show->IsCaptioning());
    // Pressed while the caption is still pending. Two frames are well short of the tenth of a
    // second it waits, so the file must not exist yet; 0.2 s later it must.
    show->ShareButton();
    RunFrames(2);
    EXPECT_FALSE(std::filesystem::exists(SharedFile())) << "not before the caption is in";
    RunSeconds(0.2);
    ASSERT_TRUE(std::filesystem::exists(SharedFile()));
    const std::optional<Image> shared = Image::Load(SharedFile().string());
    ASSERT_TRUE(shared);
    ASSERT_EQ(shared->Width(), 640);
    ASSERT_EQ(shared->Height(), 360);
    // PNG keeps pixels exactly, so the upper rows must come back from the file as the plain colour
    // itself.
    EXPECT_EQ(ChangedRows(*shared, 0, 250), 0);
    EXPECT_GT(ChangedRows(*shared, 280, 340), 100) << "the shared picture carries its caption";

    const auto& lines = ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Share);
    // One share leaves two lines in the record, the first of them with the file, subject and text.
    // The second share below brings the total to four.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["share"]["file"], SharedFile().string());
    EXPECT_EQ(lines[0]["share"]["subject"], "Quendar");
    EXPECT_EQ(lines[0]["share"]["text"], "");
    // Other events may be in the same record, so the loop looks for this one by name, and the flag
    // fails the test if it is never found.
    bool reported = false;
    for (const auto& line : ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Analytics))
        if (line.value("event", "") == "ShareHighlight") {
            reported = true;
            EXPECT_EQ(line["parameters"]["difficulty"], "NORMAL");
            EXPECT_EQ(line["parameters"]["gameType"], "CAMPAIGN");
        }
    EXPECT_TRUE(reported);

    // A second share replaces the file.
    show->ShareButton();
    RunFrames(2);
    EXPECT_EQ(ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Share).size(), 4u);
    EXPECT_TRUE(std::filesystem::exists(SharedFile()));
}

TEST_F(HighlightTest, TheCardLiesDownFromFullViewAndComesBackOnView) {
    WinWithPicture(true);
    auto* animator = engine->FindObjectOfType<HighlightAnimator>();
    ASSERT_NE(animator, nullptr);
    const platform::Vec2 resting = animator->_originalPosition;
    const float tilt = animator->_originalRotation;
    // With a tilt of 0 the rotation check in expectPose would pass for any r.
    ASSERT_NE(tilt, 0);
    const auto* picture = engine->Find("HighlightPicture")->GetComponent<platform::UiPicture>();
    const auto* rect = animator->gameObject().GetComponent<platform::RectTransform>();
    // One number drives the whole pose. At r = 0 the card lies at its resting place with its full
    // tilt and a scale of 1; at r = 1 it is upright, at x = 0 and at goalScale.
    auto expectPose = [&](float r, const char* when) {
        EXPECT_NEAR(animator->r, r, 0.03f) << when;
        EXPECT_NEAR(picture->rotation, tilt * (1 - r), 0.3f) << when;
        EXPECT_NEAR(rect->anchoredPosition.x, resting.x * (1 - r), 2) << when;
        EXPECT_NEAR(animator->transform().localScale().x, 1 + (animator->goalScale - 1) * r, 0.05f) << when;
    };
    // Shown in this frame: in full view, heading down over 0.6 s, easing out.
    expectPose(1, "as the panel shows");
    EXPECT_NE(engine->Find("HighlightViewButton"), nullptr);
    EXPECT_EQ(engine->Find("HighlightShareButton"), nullptr);
    RunSeconds(0.3);
    // Half of the 0.6 s is gone, yet r is already down to 1 - 0.5^0.4, about 0.24, because the
    // move is fast at first and slow at the end.
    expectPose(1 - std::pow(0.5f, 0.4f), "half way");
    // Brings the total to 0.7 s, just past the end of the move.
    RunSeconds(0.4);
    expectPose(0, "at rest");

    Tap("HighlightViewButton");
    // The way up is quicker than the way down: 0.3 s after the tap r must already be within 0.03
    // of 1.
    RunSeconds(0.3);
    expectPose(1, "in full view");
    EXPECT_EQ(engine->Find("HighlightViewButton"), nullptr);
    EXPECT_NE(engine->Find("HighlightShareButton"), nullptr);
    Tap("HighlightCloseButton");
    RunSeconds(0.7);
    expectPose(0, "closed");
}

}  // namespace
}  // namespace quendar::testing
