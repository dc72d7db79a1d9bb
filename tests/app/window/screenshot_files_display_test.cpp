// The pictures the screenshot command drew from tests/screenshots: each one shows something, and
// no two screens look the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "app/window/png_file.h"
#include "window_fixture.h"

namespace app::test {

namespace {

namespace fs = std::filesystem;

// Loads one picture for each scenario file and compares them as raw pixels. The scenario folder
// decides which pictures must exist, so they have to be drawn before these tests run, and a
// missing one fails in SetUp. Every test loads the whole set afresh; one then looks at each
// picture alone and the other at every pair.
struct Shot {
    std::string name;
    FrameImage image;
};

std::vector<std::string> screenNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(OFFROAD_SCREENSHOT_SCENARIOS))
        if (entry.path().extension() == ".scenario") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the pairs and their failure messages the same
    // from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The share of pixels that differ clearly between two pictures of the same size.
double differingShare(const FrameImage& a, const FrameImage& b) {
    // Both pictures are indexed by the first one's pixel count, so the caller must have checked
    // that the sizes match.
    size_t differing = 0;
    const size_t pixels = size_t(a.width) * size_t(a.height);
    for (size_t i = 0; i < pixels; ++i) {
        const int d = std::abs(a.rgb[i * 3] - b.rgb[i * 3]) +
                      std::abs(a.rgb[i * 3 + 1] - b.rgb[i * 3 + 1]) +
                      std::abs(a.rgb[i * 3 + 2] - b.rgb[i * 3 + 2]);
        // The sum runs over three channels: a change of 8 in each gives 24 and is ignored, while
        // 9, 8 and 8 counts.
        if (d > 24) ++differing;
    }
    return double(differing) / double(pixels);
}

class ScreenshotFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The checks look at what the game's layers draw; a window with none draws only black.
        std::unique_ptr<WindowSession> session;
        // The session only shows whether a window can be opened, and closes again when SetUp
        // returns.
        if (std::string why = openTestWindow(session); !why.empty()) GTEST_SKIP() << why;
        for (const std::string& name : screenNames()) {
            Shot shot{name, {}};
            const fs::path file = fs::path(OFFROAD_SCREENSHOT_DIR) / (name + ".png");
            std::string why = readPng(file, shot.image);
            // A fatal failure in SetUp keeps the test body from running on a partial set.
            ASSERT_TRUE(why.empty()) << why;
            shots_.push_back(std::move(shot));
        }
    }
    std::vector<Shot> shots_;
};

TEST_F(ScreenshotFiles, EachShowsMoreThanAFlatColour) {
    // Without a minimum, an empty folder would pass, as the loop would have nothing to check.
    ASSERT_GE(shots_.size(), 10u);
    for (const Shot& shot : shots_) {
        SCOPED_TRACE(shot.name);
        EXPECT_EQ(shot.image.width, 1280);
        EXPECT_EQ(shot.image.height, 720);
        // Counts pixels by colour, packed as red, green, blue into 24 bits: (1, 2, 3) becomes
        // 0x010203.
        std::unordered_map<uint32_t, size_t> counts;
        const size_t pixels = size_t(shot.image.width) * size_t(shot.image.height);
        for (size_t i = 0; i < pixels; ++i)
            ++counts[uint32_t(shot.image.rgb[i * 3]) << 16 |
                     uint32_t(shot.image.rgb[i * 3 + 1]) << 8 | shot.image.rgb[i * 3 + 2]];
        size_t most = 0;
        for (const auto& [colour, count] : counts)
            most = std::max(most, count);
        EXPECT_GE(counts.size(), 32u) << "distinct colours";
        EXPECT_LT(double(most) / double(pixels), 0.9) << "share of the commonest colour";
    }
}

TEST_F(ScreenshotFiles, NoTwoScreensLookAlike) {
    // Starting at i + 1 takes each pair once and never sets a picture against itself: ten pictures
    // make 45 pairs.
    for (size_t i = 0; i < shots_.size(); ++i)
        for (size_t j = i + 1; j < shots_.size(); ++j) {
            SCOPED_TRACE(shots_[i].name + " and " + shots_[j].name);
            ASSERT_EQ(shots_[i].image.width, shots_[j].image.width);
            ASSERT_EQ(shots_[i].image.height, shots_[j].image.height);
            // For 1280x720 that is more than 9216 of the 921600 pixels.
            EXPECT_GT(differingShare(shots_[i].image, shots_[j].image), 0.01);
        }
}

}  // namespace

}  // namespace app::test
