/*
 * Checks the lookup of a UI component by screen position: it goes through the elements under the
 * point from the top down, and on failure returns false and clears the output pointer.
 */
#include <gtest/gtest.h>

#include "devutilities/utils/GUIUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilder.h"

using DevUtilities::Utils::GUIUtility;
using namespace Platform;
using namespace Platform::UI;

namespace {

TEST(GUIUtilityTest, TheFirstElementUnderThePointThatHasTheComponentIsFound) {
    Button* found = nullptr;
    // Runs before an engine or frontend exists, so the lookup has to cope with having no event
    // system to ask.
    EXPECT_FALSE(GUIUtility::TryGetUIComponentOnScreenPosition({10.0F, 10.0F}, found)) << "no event system";
    EXPECT_EQ(found, nullptr);

    Engine engine;
    Frontend frontend{engine};
    engine.Scenes().Register(1, "test", [](Scene&) {});
    engine.Scenes().LoadScene(1);
    Transform& root = UIBuilder::CreateCanvas("Canvas", 0).GetTransform();
    Button& below =
        UIBuilder::CreateButton(root, "Below", Layout::Centre({400.0F, 400.0F}), UIStyle::PRIMARY, "");
    // Drawn later, so on top: a plain picture over the button's middle.
    UIBuilder::CreateImage(root, "Cover", Layout::Centre({100.0F, 100.0F}), UIStyle::SECONDARY);
    // Turns canvas reference coordinates into a position on a 540 by 960 screen. The elements are
    // centred on {540, 960}: the button covers x from 340 to 740, the cover only 490 to 590.
    const auto screen = [](Vector2 reference) { return Canvas::CanvasToScreen(reference, 540, 960); };

    EXPECT_TRUE(GUIUtility::TryGetUIComponentOnScreenPosition(screen({540.0F, 960.0F}), found));
    EXPECT_EQ(found, &below) << "past the cover, which has no button, to the button under it";
    Image* image = nullptr;
    EXPECT_TRUE(GUIUtility::TryGetUIComponentOnScreenPosition(screen({540.0F, 960.0F}), image));
    // The topmost hit is itself an image, so the image found must belong to the same object as the
    // raycast result.
    EXPECT_EQ(&image->Owner(), &frontend.Events().Raycast(screen({540.0F, 960.0F}))->GetTransform().Owner());
    // {100, 100} lies outside the button. The pointer still holds the earlier hit, so the null
    // afterwards shows that a miss overwrites it.
    EXPECT_FALSE(GUIUtility::TryGetUIComponentOnScreenPosition(screen({100.0F, 100.0F}), found));
    EXPECT_EQ(found, nullptr);
}

}  // namespace
