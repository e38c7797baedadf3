#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/InstallLayout.h"
#include "platform/engine/TempDirectory.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextRenderer.h"

using namespace Platform;

namespace {

std::filesystem::path Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file exists before the path
    // is returned. Its content is no real font: the choice looks at paths, not at what is in the
    // files.
    std::ofstream(file) << "font";
    return file;
}

}  // namespace

TEST(FontChoiceTest, TheGamesOwnFontComesBeforeFontconfig) {
    PlatformTests::TempDirectory dir;
    const std::filesystem::path data = dir.Path() / "share" / "swishfall";
    const std::filesystem::path installed = Touch(data / BUNDLED_FONT_FILE);
    const std::filesystem::path buildTree = Touch(dir.Path() / "build" / "fonts" / "wqy-microhei.ttc");
    int asked = 0;
    // Counts its calls, to show that the system lookup runs only after the other sources have
    // failed.
    const auto system = [&asked] {
        ++asked;
        return std::filesystem::path("/usr/share/fonts/system.ttf");
    };

    // An explicitly named font wins without a check that it exists; nothing here creates that
    // path.
    FontChoice choice = ChooseFontFrom("/my/font.ttf", data, buildTree, system);
    EXPECT_EQ(choice.File, "/my/font.ttf");
    EXPECT_EQ(choice.Origin, "SWISHFALL_FONT");

    choice = ChooseFontFrom("", data, buildTree, system);
    EXPECT_EQ(choice.File, installed);
    EXPECT_EQ(choice.Origin, "installed with the game");

    // With no name given and no data directory, the search moves on to the build tree.
    choice = ChooseFontFrom(nullptr, std::nullopt, buildTree, system);
    EXPECT_EQ(choice.File, buildTree);
    EXPECT_EQ(choice.Origin, "build tree");
    EXPECT_EQ(asked, 0) << "fontconfig is only the fallback";

    // An installed tree without its font, and no build tree: fontconfig.
    std::filesystem::remove(installed);
    // The data directory is still passed but its font is gone, so the file itself must be looked
    // for, not just the directory.
    choice = ChooseFontFrom(nullptr, data, dir.Path() / "gone.ttc", system);
    EXPECT_EQ(choice.File, "/usr/share/fonts/system.ttf");
    EXPECT_EQ(choice.Origin, "fontconfig");
    EXPECT_EQ(asked, 1);

    // When the system lookup finds nothing either, the result is an empty File rather than an
    // exception, which callers have to test for.
    choice = ChooseFontFrom(nullptr, std::nullopt, {}, [] { return std::filesystem::path(); });
    EXPECT_TRUE(choice.File.empty());
}

class KerningTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FontLibrary::Shared().EnsureLoaded()) {
            GTEST_SKIP() << FontLibrary::Shared().LastError();
        }
        // The pairs and limits below hold for this font alone, so any other font skips the test
        // instead of failing it.
        if (FontLibrary::Shared().FontFile().filename() != "wqy-microhei.ttc") {
            GTEST_SKIP() << "not the game's font: " << FontLibrary::Shared().FontFile();
        }
    }
};

// WenQuanYi Micro Hei kerns "AV" and "P." (through its GPOS table) and not "ab".
TEST_F(KerningTest, PairsAreKernedInMeasuredAndDrawnText) {
    FontLibrary& fonts = FontLibrary::Shared();
    constexpr int SIZE = 48;
    EXPECT_LT(fonts.Kerning(U'A', U'V', SIZE), -1.0F);
    EXPECT_LT(fonts.Kerning(U'P', U'.', SIZE), -1.0F);
    EXPECT_FLOAT_EQ(fonts.Kerning(U'a', U'b', SIZE), 0.0F);
    // Kerning scales with the size.
    EXPECT_NEAR(fonts.Kerning(U'A', U'V', SIZE * 2), 2.0F * fonts.Kerning(U'A', U'V', SIZE), 1e-3F);

    const float apart = fonts.Advance(U'A', SIZE) + fonts.Advance(U'V', SIZE);
    // The kerning is negative, so the pair measures narrower than its two advances added together.
    EXPECT_FLOAT_EQ(fonts.Measure(U"AV", SIZE), apart + fonts.Kerning(U'A', U'V', SIZE));
    // Layout measures lines the same way, and wrapping keeps to it.
    const TextBlock block = TextRenderer::Layout("AVAV", SIZE, false, 0.0F);
    ASSERT_EQ(block.Lines.size(), 1U);
    EXPECT_FLOAT_EQ(block.Lines[0].Width, fonts.Measure(U"AVAV", SIZE));
    // The limit is exactly the kerned width. Layout that added up plain advances would find the
    // line too wide and break it at the space.
    const TextBlock wrapped = TextRenderer::Layout("AV AV", SIZE, false, fonts.Measure(U"AV AV", SIZE));
    EXPECT_EQ(wrapped.Lines.size(), 1U) << "a line exactly as wide as its kerned text fits";
}
