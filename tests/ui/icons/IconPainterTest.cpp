/*
 * Paints icons into bitmaps in memory and judges them by measurement, so no reference pictures are
 * needed: how much is covered, how far the brightness varies, whether a colour appears and how
 * much two pictures differ. The cases come from two places, the icons in the loaded asset catalog
 * and the shape names that the data may use. Two contact sheets are also written as PNG files for
 * a person to look at; for those the tests check just that saving worked. The remaining tests
 * cover sprite reuse, the badge for unknown shapes and applying a sprite to an image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "meta/assets/AssetCatalog.h"
#include "meta/skins/SkinShapes.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Painter.h"
#include "platform/ui/Image.h"
#include "ui/screens/IconImage.h"
#include "ui/screens/icons/FrameIcons.h"
#include "ui/screens/icons/IconPainter.h"
#include "ui/screens/icons/IconSprites.h"

using namespace Swishfall;
using Swishfall::UI::Views::IconPainter;
using Swishfall::UI::Views::IconSprites;

namespace {

// Label identifies the icon in failure messages. Kind picks out the "frame" and "avatar" entries
// that are later combined on the panel sheet.
struct NamedIcon {
    std::string Kind;
    std::string Label;
    Meta::IconSpec Description;
};

// Every generated picture the shipped data asks for.
std::vector<NamedIcon> DataIcons() {
    // An empty store in memory and a fixed seed keep the load repeatable and independent of any
    // saved record.
    Platform::MemoryKeyValueStore store;
    Platform::RandomGenerator random{1};
    const auto catalog = Meta::AssetCatalog::Load(Meta::DefaultAssetsDirectory(), store, random);
    std::vector<NamedIcon> icons;
    const Meta::Skins::SkinsConfig& skins = catalog->SkinsConfig();
    auto add = [&icons](const char* kind, const auto& list) {
        for (const auto& skin : list) {
            icons.push_back({kind, skin.Id(), skin.Icon()});
        }
    };
    add("ball", skins.BallSkins());
    add("unit", skins.UnitSkins());
    add("hat", skins.HatSkins());
    add("avatar", skins.Avatars());
    add("frame", skins.Frames());
    for (const auto& offer : catalog->GameConfig().OfferConfigs()) {
        icons.push_back({"offer", "offer " + offer.Image().Shape, offer.Image()});
    }
    return icons;
}

Platform::Bitmap Render(const Meta::IconSpec& description, int size) {
    // Pixel value 0 has zero alpha, so the picture starts fully transparent and whatever alpha is
    // found afterwards was painted by the icon. The checks on coverage and on the frame's hole
    // rely on that.
    Platform::Bitmap bitmap(size, size, 0);
    Platform::Painter painter(bitmap);
    const float side = static_cast<float>(size);
    IconSprites::Get(description)->Draw(painter, {0.0F, 0.0F, side, side}, Platform::Color::White());
    return bitmap;
}

// The parse result is dereferenced unchecked, so the text must be a valid hex colour.
Meta::Color Hex(const char* text) {
    return *Meta::Color::FromHex(text);
}

// The first two stay 0 when no pixel is at least half opaque. MaxChannelSpread looks at the faint
// pixels too, so a tint left on a soft edge still counts.
struct Looks {
    float Coverage = 0.0F;     // share of pixels at least half opaque
    float LumaSpread = 0.0F;   // standard deviation of their luminance
    int MaxChannelSpread = 0;  // largest max-min channel gap of any pixel
};

// One pass sums the luminance and its square, and the spread is the root of the mean square minus
// the squared mean. With half the pixels at 0.2 and half at 0.6, the mean is 0.4, the mean square
// 0.20, the variance 0.04 and the spread 0.2.
Looks LooksOf(const Platform::Bitmap& bitmap) {
    Looks looks;
    double sum = 0.0;
    double squares = 0.0;
    int count = 0;
    for (const Platform::Pixel p : bitmap.Pixels()) {
        const int a = static_cast<int>(p >> 24);
        const int r = static_cast<int>((p >> 16) & 0xFFU);
        const int g = static_cast<int>((p >> 8) & 0xFFU);
        const int b = static_cast<int>(p & 0xFFU);
        looks.MaxChannelSpread = std::max(looks.MaxChannelSpread, std::max({r, g, b}) - std::min({r, g, b}));
        if (a >= 128) {
            const Platform::Color c = Platform::FromPixel(p);
            const double luma = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
            sum += luma;
            squares += luma * luma;
            ++count;
        }
    }
    if (count > 0) {
        looks.Coverage = static_cast<float>(count) / static_cast<float>(bitmap.Pixels().size());
        const double mean = sum / count;
        // In an evenly coloured picture rounding can push the variance slightly below zero, and
        // the root of that would be NaN.
        looks.LumaSpread = static_cast<float>(std::sqrt(std::max(0.0, squares / count - mean * mean)));
    }
    return looks;
}

// Some opaque pixel shows `colour` (to within the shading's reach).
bool Shows(const Platform::Bitmap& bitmap, const Meta::Color& colour) {
    const Platform::Color want = Platform::Color::FromBytes(colour.R, colour.G, colour.B);
    return std::any_of(bitmap.Pixels().begin(), bitmap.Pixels().end(), [&](Platform::Pixel p) {
        // Soft edge pixels are skipped, so a colour has to appear in a practically solid part of
        // the icon.
        if ((p >> 24) < 250) {
            return false;
        }
        const Platform::Color c = Platform::FromPixel(p);
        // The three channel gaps, on a scale of 0 to 1, are added up: 0.03 off in each makes 0.09
        // and matches, 0.05 off in each makes 0.15 and does not.
        return std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b) < 0.12F;
    });
}

// Share of pixels whose colour differs clearly between two pictures of one size.
float Difference(const Platform::Bitmap& a, const Platform::Bitmap& b) {
    int differing = 0;
    // Pixels are paired by position, so both pictures must have the same size, and it must not be
    // zero.
    for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
        const Platform::Pixel p = a.Pixels()[i];
        const Platform::Pixel q = b.Pixels()[i];
        for (const int shift : {0, 8, 16, 24}) {
            // One channel is enough, alpha included: 100 against 124 is still alike, 100 against
            // 125 differs. The break keeps a pixel from being counted more than once.
            if (std::abs(static_cast<int>((p >> shift) & 0xFFU) - static_cast<int>((q >> shift) & 0xFFU)) >
                24) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<float>(differing) / static_cast<float>(a.Pixels().size());
}

std::vector<std::string> ShapesTheLoaderAccepts() {
    using Meta::Skins::SkinShapes;
    std::vector<std::string> shapes;
    auto add = [&shapes](const auto& list) { shapes.insert(shapes.end(), list.begin(), list.end()); };
    add(SkinShapes::BALL_MESHES);
    add(SkinShapes::HAT_SHAPES);
    add(SkinShapes::AVATAR_SHAPES);
    add(SkinShapes::FRAME_SHAPES);
    add(SkinShapes::OFFER_IMAGES);
    shapes.emplace_back(SkinShapes::UNIT_ICON);
    shapes.emplace_back(SkinShapes::NO_HAT_ICON);
    // std::unique drops equal neighbours only, so the sort has to come first. A name left in twice
    // would be compared with itself in EachShapeHasAPictureOfItsOwn and fail there.
    std::sort(shapes.begin(), shapes.end());
    shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
    return shapes;
}

// The portrait gets what the inset leaves on both sides: 170 - 2 * 12 = 146 pixels.
constexpr int PANEL_FRAME = 170;
constexpr int PANEL_INSET = 12;

// The frame with the portrait inside, as the player panel lays them out.
Platform::Bitmap InPanel(const Meta::IconSpec& frameSpec, const Meta::IconSpec& portraitSpec) {
    Platform::Bitmap panel = Render(frameSpec, PANEL_FRAME);
    Platform::Painter painter(panel);
    const Platform::Bitmap portrait = Render(portraitSpec, PANEL_FRAME - 2 * PANEL_INSET);
    // Drawn after the frame, so the portrait covers the frame wherever the two overlap.
    painter.DrawBitmap(portrait,
                       {PANEL_INSET, PANEL_INSET, PANEL_FRAME - PANEL_INSET, PANEL_FRAME - PANEL_INSET});
    return panel;
}

// The contact sheet: each icon in colour with its grey look under it, on the sky the game shows them on.
class ContactSheet {
public:
    // Put leaves a margin of 8 on each side, so a picture gets 144 pixels, the size the data icons
    // are rendered at, and is not rescaled.
    static constexpr int CELL = 160;

    ContactSheet(int columns, int rows)
        : _columns(columns),
          _sheet(columns * CELL, rows * CELL, Platform::PackPixel(0x8F, 0xD3, 0xFF)),
          _painter(_sheet) {}

    void Put(const Platform::Bitmap& picture, int index, int row) {
        // Each line of icons takes two rows: the colour one, then the grey one.
        const int line = index / _columns;
        const float x = static_cast<float>((index % _columns) * CELL + 8);
        const float y = static_cast<float>((line * 2 + row) * CELL + 8);
        _painter.DrawBitmap(picture, {x, y, x + CELL - 16, y + CELL - 16});
    }
    void Save(const std::filesystem::path& path) {
        std::string error;
        EXPECT_TRUE(_sheet.SavePng(path, error)) << error;
    }

private:
    int _columns;
    // Must stay declared before _painter, which is constructed on it: members are initialised in
    // declaration order.
    Platform::Bitmap _sheet;
    Platform::Painter _painter;
};

TEST(IconPainterTest, EveryShapeTheDataMayNameIsPainted) {
    // Accepted names are checked even if no shipped item uses them, since data may name them later
    // without a code change.
    for (const std::string& shape : ShapesTheLoaderAccepts()) {
        EXPECT_TRUE(IconPainter::Knows(shape)) << shape;
    }
    for (const NamedIcon& icon : DataIcons()) {
        EXPECT_TRUE(IconPainter::Knows(icon.Description.Shape))
            << icon.Label << ": " << icon.Description.Shape;
    }
}

TEST(IconPainterTest, EveryDataIconDrawsVisiblyInItsColoursAndGreysOut) {
    const std::vector<NamedIcon> icons = DataIcons();
    ASSERT_FALSE(icons.empty());
    constexpr int SIZE = 144;
    constexpr int COLUMNS = 8;
    // Rounds up to whole lines, then doubles for the grey row: 17 icons give (17 + 7) / 8 = 3
    // lines and 6 rows.
    const int rows = static_cast<int>((icons.size() + COLUMNS - 1) / COLUMNS) * 2;
    ContactSheet sheet(COLUMNS, rows);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const NamedIcon& icon = icons[i];
        const Platform::Bitmap colour = Render(icon.Description, SIZE);
        const Platform::Bitmap gray = Render(icon.Description.AsGray(), SIZE);
        // The copy keeps the colours, so a difference from the badge has to come from the drawing
        // and not from the palette.
        Meta::IconSpec unknown = icon.Description;
        unknown.Shape = "not a shape";
        const Platform::Bitmap badge = Render(unknown, SIZE);
        sheet.Put(colour, static_cast<int>(i), 0);
        sheet.Put(gray, static_cast<int>(i), 1);

        const Looks looks = LooksOf(colour);
        EXPECT_GT(looks.Coverage, 0.12F) << icon.Label;
        EXPECT_GT(looks.LumaSpread, 0.03F) << icon.Label << ": a flat picture";
        EXPECT_GT(Difference(colour, badge), 0.05F) << icon.Label << ": looks like the unknown-shape badge";
        for (const Meta::Color& c : icon.Description.Colors) {
            EXPECT_TRUE(Shows(colour, c)) << icon.Label << " does not show " << c.ToHex();
        }

        const Looks grey = LooksOf(gray);
        // Grey means equal channels; the one step allowed is for rounding. Coverage must barely
        // change, because greying may alter the colours but not the outline.
        EXPECT_LE(grey.MaxChannelSpread, 1) << icon.Label << ": the grey look keeps some colour";
        EXPECT_NEAR(grey.Coverage, looks.Coverage, 0.01F) << icon.Label;
        EXPECT_GT(grey.LumaSpread, 0.02F) << icon.Label << ": the grey look is flat";
    }
    sheet.Save("icon_contact_sheet.png");

    // Every portrait in every frame, to look at.
    std::vector<Meta::IconSpec> frames;
    std::vector<Meta::IconSpec> portraits;
    for (const NamedIcon& icon : icons) {
        if (icon.Kind == "frame") {
            frames.push_back(icon.Description);
        } else if (icon.Kind == "avatar") {
            portraits.push_back(icon.Description);
        }
    }
    Platform::Bitmap panels(static_cast<int>(portraits.size()) * PANEL_FRAME,
                            static_cast<int>(frames.size()) * PANEL_FRAME,
                            Platform::PackPixel(0x8F, 0xD3, 0xFF));
    Platform::Painter painter(panels);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (std::size_t p = 0; p < portraits.size(); ++p) {
            const float x = static_cast<float>(p * PANEL_FRAME);
            const float y = static_cast<float>(f * PANEL_FRAME);
            painter.DrawBitmap(InPanel(frames[f], portraits[p]), {x, y, x + PANEL_FRAME, y + PANEL_FRAME});
        }
    }
    std::string error;
    EXPECT_TRUE(panels.SavePng("icon_panel_sheet.png", error)) << error;
}

TEST(IconPainterTest, EachShapeHasAPictureOfItsOwn) {
    // The same two colours go to all shapes, so only the drawing can tell them apart. At 64 pixels
    // a side, each pair must differ in at least 123 of 4096 pixels.
    const std::vector<Meta::Color> colours{Hex("#3A86FF"), Hex("#FFD166")};
    const std::vector<std::string> shapes = ShapesTheLoaderAccepts();
    std::vector<Platform::Bitmap> pictures;
    pictures.reserve(shapes.size());
    for (const std::string& shape : shapes) {
        pictures.push_back(Render({shape, colours}, 64));
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            EXPECT_GT(Difference(pictures[i], pictures[j]), 0.03F) << shapes[i] << " and " << shapes[j];
        }
    }
}

// The frame's middle must be see-through, and the portrait inside must meet the frame without a gap.
TEST(IconPainterTest, APortraitFillsItsFrameWithoutAGap) {
    constexpr int FRAME = PANEL_FRAME;
    const Meta::IconSpec smile{"smile", {Hex("#8FD3FF"), Hex("#FFD166")}};
    for (const std::string_view shape : Meta::Skins::SkinShapes::FRAME_SHAPES) {
        const Meta::IconSpec frameSpec{std::string(shape), {Hex("#9B5DE5"), Hex("#E0AAFF")}};
        const Platform::Bitmap frame = Render(frameSpec, FRAME);
        const float centre = FRAME * 0.5F;
        // The radius is given as a share of the frame's side. Taking 1.5 pixels off leaves out the
        // soft inner edge of the ring, where partial alpha is expected.
        const float hole = UI::Views::FrameIcons::HOLE_RADIUS * FRAME - 1.5F;
        int seen = 0;
        for (int y = 0; y < FRAME; ++y) {
            for (int x = 0; x < FRAME; ++x) {
                // Distances are measured from pixel centres: pixel 84 lies at 84.5, half a pixel
                // from the frame's centre at 85.
                if (std::hypot(static_cast<float>(x) + 0.5F - centre, static_cast<float>(y) + 0.5F - centre) <
                    hole) {
                    seen += (frame.At(x, y) >> 24) > 0 ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(seen, 0) << shape << ": pixels painted in the middle";

        const Platform::Bitmap panel = InPanel(frameSpec, smile);
        // That is 71.4 pixels, just inside the portrait's half side of 73. The 144 rays are 2.5
        // degrees apart, so at the far end neighbouring samples lie about 3 pixels from each
        // other.
        const float reach = 0.42F * FRAME;
        for (int step = 0; step < 144; ++step) {
            const float a = static_cast<float>(step) * 2.0F * Platform::Mathf::PI / 144.0F;
            for (float r = 0.0F; r < reach; r += 1.0F) {
                const int x = static_cast<int>(centre + std::cos(a) * r);
                const int y = static_cast<int>(centre + std::sin(a) * r);
                // An ASSERT ends the test at the first gap; with an EXPECT one gap could be
                // reported for a great many samples.
                ASSERT_GE(panel.At(x, y) >> 24, 250U)
                    << shape << ": see-through at radius " << r << ", angle " << a;
            }
        }
    }
}

TEST(IconSpritesTest, OneSpritePerSpec) {
    const Meta::IconSpec description{"bear", {Hex("#52B788"), Hex("#8D5524")}};
    const auto sprite = IconSprites::Get(description);
    // These compare the sprites' identity, not their looks: an equal spec must return the same
    // object, while another shape, another colour or fewer colours must return a different one.
    EXPECT_EQ(IconSprites::Get(description), sprite);
    EXPECT_NE(IconSprites::Get(description.AsGray()), sprite);
    EXPECT_NE(IconSprites::Get({"bear", {Hex("#52B788"), Hex("#000000")}}), sprite);
    EXPECT_NE(IconSprites::Get({"bear", {Hex("#52B788")}}), sprite);
    EXPECT_NE(IconSprites::Get({"panda", description.Colors}), sprite);
}

TEST(IconSpritesTest, AnUnknownShapeGetsABadgeAndOneWarningNamingIt) {
    Platform::LogCapture log;
    // The three specs below share one shape but differ in colour, so each needs its own picture
    // while the name may be warned about once. No other test here uses this name, so none can add
    // to its count.
    const Meta::IconSpec red{"zigzag_of_tomorrow", {Hex("#E63946")}};
    const Meta::IconSpec blue{"zigzag_of_tomorrow", {Hex("#3A86FF")}};
    for (const Meta::IconSpec& description : {red, blue, red.AsGray()}) {
        const Looks looks = LooksOf(Render(description, 64));
        EXPECT_GT(looks.Coverage, 0.5F);
        EXPECT_GT(looks.LumaSpread, 0.01F);
    }
    int warnings = 0;
    for (const auto& line : log.Lines()) {
        warnings += line.Text.find("zigzag_of_tomorrow") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1) << log.Joined();

    // A missing skin's empty icon description is no fault of the data: a neutral badge, and nothing logged.
    Platform::LogCapture quiet;
    EXPECT_GT(LooksOf(Render({}, 64)).Coverage, 0.5F);
    EXPECT_TRUE(quiet.Lines().empty()) << quiet.Joined();
}

TEST(IconImageTest, ShowsTheSpritePaintedAsIsKeepingTheImagesAlpha) {
    Platform::UI::Image image;
    // The colour must turn white, or it would tint the sprite, while the alpha of 0.5 must survive
    // so that a faded image stays faded.
    image.SetColor(Platform::Color(0.2F, 0.4F, 0.6F, 0.5F));
    const Meta::IconSpec description{"ring", {Hex("#FFD166"), Hex("#8D6A00")}};
    UI::Views::IconImage::Apply(image, description);
    EXPECT_EQ(image.Sprite, IconSprites::Get(description));
    EXPECT_EQ(image.GetColor(), Platform::Color(1.0F, 1.0F, 1.0F, 0.5F));
}

}  // namespace
