/*
 * Checks images in memory and as PNG files, and the conversion between byte and float colours. The
 * file tests save and load inside a temporary folder of their own. Failures show up as false, an
 * empty optional or a blank image, together with log entries that LogCapture collects.
 */
#include "platform/core/Image.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ImageFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing X characters in place, so pattern names the real folder
        // only after the call.
        std::string pattern = (fs::temp_directory_path() / "quendar-image-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(ImageFileTest, SavedPngReadsBackWithTheSameSizeAndPixels) {
    Image image(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            image.SetPixel(x, y, {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50), 200, 255});
        }
    }
    // One translucent pixel in the last corner shows that alpha survives and that the colour is
    // not scaled by it.
    image.SetPixel(6, 4, {1, 2, 3, 128});
    const std::string path = (folder_ / "frame.png").string();
    ASSERT_TRUE(image.SavePng(path));

    const auto loaded = Image::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Width(), 7);
    EXPECT_EQ(loaded->Height(), 5);
    EXPECT_EQ(loaded->Pixels(), image.Pixels());
}

TEST_F(ImageFileTest, FailuresAreLoggedNotThrown) {
    LogCapture log;
    EXPECT_FALSE(Image(2, 2).SavePng((folder_ / "missing" / "x.png").string()));
    EXPECT_FALSE(Image().SavePng((folder_ / "empty.png").string()));
    EXPECT_FALSE(Image::Load((folder_ / "nothing.png").string()).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(ImageTest, PixelsOutsideReadTransparentAndWrongBuffersAreRefused) {
    Image image(2, 2);
    image.SetPixel(5, 5, {9, 9, 9, 9});
    EXPECT_EQ(image.GetPixel(-1, 0), Rgba8{});
    EXPECT_EQ(image.GetPixel(2, 1), Rgba8{});
    LogCapture log;
    const Image refused(2, 2, std::vector<std::uint8_t>(3, 255));
    // A 2 by 2 image needs 2 * 2 * 4 = 16 bytes; given 3, it keeps its size but stays all zero.
    EXPECT_EQ(refused.Pixels(), std::vector<std::uint8_t>(16, 0));
    EXPECT_TRUE(log.Contains("Image"));
}

TEST(Rgba8Test, ColoursRoundToTheNearestByteAndClamp) {
    // Half of 255 is 127.5, which rounds up to 128, and the alpha of 2 clamps to 255.
    EXPECT_EQ(Rgba8::FromColor({1, 0, 0.5f, 2}), (Rgba8{255, 0, 128, 255}));
    EXPECT_EQ(Rgba8::FromColor({-1, 0.2f, 1, 0}), (Rgba8{0, 51, 255, 0}));
    EXPECT_EQ(Rgba8::FromColor(Color::Rgb(12, 34, 56, 78)).ToColor(), Color::Rgb(12, 34, 56, 78));
}

}  // namespace
}  // namespace platform
