/*
 * Gives UI tests a running engine, a canvas and pointer helpers that work in reference units.
 * Positions go through Screen to become pixels, enter the engine's input, and take effect in the
 * frame each helper then runs.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"

namespace PlatformTests {

// A headless engine with the UI on a 540 x 960 screen (half the reference canvas) and one canvas.
class UIFixture : public ::testing::Test {
protected:
    Platform::Engine engine;
    // Declared after engine because it is built from it, and so is also destroyed before it.
    Platform::UI::Frontend frontend{engine};
    // Null until SetUp has run, so Root must not be called from a constructor.
    Platform::GameObject* canvas = nullptr;

    void SetUp() override {
        engine.Scenes().Register(1, "test", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        canvas = &Platform::UI::UIBuilder::CreateCanvas("Canvas", 0);
    }

    Platform::Transform& Root() { return canvas->GetTransform(); }

    // Pointer actions in reference-canvas units; each runs one frame.
    Platform::Vector2 Screen(Platform::Vector2 reference) const {
        // Halves the coordinates: the canvas centre (540, 960) becomes pixel (270, 480).
        return Platform::UI::Canvas::CanvasToScreen(reference, 540, 960);
    }
    void Down(Platform::Vector2 at) {
        engine.GetInput().PointerDown(Screen(at));
        engine.RunFrames(1);
    }
    void Move(Platform::Vector2 to) {
        engine.GetInput().PointerMove(Screen(to));
        engine.RunFrames(1);
    }
    void Up() {
        engine.GetInput().PointerUp();
        engine.RunFrames(1);
    }
    // Takes two frames, one for the press and one for the release.
    void Tap(Platform::Vector2 at) {
        Down(at);
        Up();
    }

    Platform::UI::Button& MakeButton(const char* name, Platform::Vector2 centre, int* clicks) {
        // The layout places the lower left corner, hence the subtraction of half the size: a
        // centre of (540, 1145) gives a corner at (440, 1095).
        Platform::UI::Button& button = Platform::UI::UIBuilder::CreateButton(
            Root(), name,
            Platform::UI::Layout::At({0.0F, 0.0F}, centre - Platform::Vector2{100.0F, 50.0F},
                                     {200.0F, 100.0F}),
            Platform::UI::UIStyle::PRIMARY, name);
        if (clicks != nullptr) {
            // Captures the pointer itself, so the counter must outlive the button's last click.
            button.OnClick.AddListener([clicks] { ++*clicks; });
        }
        return button;
    }
};

}  // namespace PlatformTests
