/*
 * Builds one side's panel in the in-game overlay and keeps it up to date. Build lays out the
 * frame, avatar, name and goal markers, mirrored for the right-hand side, and gives them to the
 * view. DoBindings then ties the goal count, name, avatar and frame to the view model's
 * properties. The markers are bound first with popping switched off, so goals already scored
 * appear without animation.
 */
#include "ui/screens/ingame/PlayerPanelView.h"

#include <cstddef>
#include <string>

#include "core/match/Constants.h"
#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/controls/ScalePop.h"
#include "ui/screens/IconImage.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

PlayerPanelView& PlayerPanelView::Build(Platform::Transform& parent, const char* name, bool left) {
    const Platform::Vector2 anchor{left ? 0.0F : 1.0F, 1.0F};
    // Horizontal offsets are multiplied by this sign, so one set of numbers serves both sides: the
    // frame sits 100 towards the screen's edge, and the name and markers extend towards its
    // middle.
    const float side = left ? 1.0F : -1.0F;
    Platform::GameObject& root =
        UIBuilder::CreateWidget(parent, name, Layout::At(anchor, {side * 20.0F, -40.0F}, {400, 260}));
    Platform::Transform& t = root.GetTransform();
    Platform::UI::Image& frame = UIBuilder::CreateImage(
        t, "Frame", Layout::Centre({170, 170}, {-side * 100.0F, 30}), Platform::Color::White(), 30.0F);
    // The avatar is a child of the frame image, inset by 12 on each side, so the frame shows
    // around it and the two move together.
    Platform::UI::Image& avatar =
        UIBuilder::CreateImage(frame.Owner().GetTransform(), "Avatar", Layout::Fill(12, 12, 12, 12),
                               Platform::Color::White(), 24.0F);
    Platform::UI::Text& nameText =
        UIBuilder::CreateText(t, "Name", Layout::Centre({220, 70}, {side * 95.0F, 60}), "",
                              UIStyle::BODY_SIZE, Platform::Color::White());
    UIBuilder::OutlineForColour(nameText);
    // A player's name may be long (or wide, in Chinese); it shrinks to fit rather than spilling over.
    nameText.BestFit = true;
    nameText.MinFontSize = UIStyle::MIN_TEXT_SIZE;
    std::vector<Platform::GameObject*> points;
    for (int i = 0; i < Constants::WIN_SCORE_COUNT; ++i) {
        // Markers stand 65 apart from 30 off the panel's middle: 30, 95, 160 on the left panel and
        // -30, -95, -160 on the right. A fourth would be centred at 225, past the panel's half
        // width of 200.
        const float x = side * (30.0F + 65.0F * static_cast<float>(i));
        Platform::Transform& slot =
            UIBuilder::CreateImage(t, "Slot" + std::to_string(i), Layout::Centre({54, 54}, {x, -20}),
                                   Platform::Color(0.0F, 0.0F, 0.0F, 0.3F), 27.0F)
                .Owner()
                .GetTransform();
        Platform::GameObject& point =
            UIBuilder::CreateImage(slot, "Point", Layout::Fill(6, 6, 6, 6),
                                   left ? Platform::Color::FromBytes(0x3A, 0x86, 0xFF)
                                        : Platform::Color::FromBytes(0xFF, 0x4D, 0x6D),
                                   21.0F)
                .Owner();
        Controls::ScalePop::Attach(point);
        // The order matters: DoBindings treats the marker at index i as goal i + 1.
        points.push_back(&point);
    }
    return root.AddComponent<PlayerPanelView>(nameText, avatar, frame, std::move(points));
}

void PlayerPanelView::DoBindings() {
    // The markers a binding starts with are shown as they are; only those filled while bound pop.
    _popMarkers = false;
    BindPropertyAndExecute<int>(ViewModel->Balls(), [this](const int& balls) {
        for (std::size_t i = 0; i < _scorePoints.size(); ++i) {
            Platform::GameObject& point = *_scorePoints[i];
            // With two goals, markers 0 and 1 are filled and the rest are switched off, so a
            // falling count empties markers again.
            const bool filled = static_cast<int>(i) < balls;
            // Read before SetActive changes it; otherwise a newly filled marker could not be told
            // from an old one. Going from one goal to two pops marker 1 only.
            const bool wasFilled = point.ActiveSelf();
            point.SetActive(filled);
            if (filled && !wasFilled && _popMarkers) {
                Controls::ScalePop::Attach(point).Play();
            }
        }
    });
    // Set only after the binding has run once with the starting count, so goals from here on pop.
    _popMarkers = true;
    // The name goes through the string table on each change, so a default name appears translated.
    BindPropertyAndExecute<std::string>(
        ViewModel->Name(), [this](const std::string& name) { _nameText->SetText(Meta::Text::Tr(name)); });
    BindPropertyAndExecute<Meta::IconSpec>(
        ViewModel->Avatar(), [this](const Meta::IconSpec& icon) { IconImage::Apply(*_avatarImage, icon); });
    BindPropertyAndExecute<Meta::IconSpec>(
        ViewModel->Frame(), [this](const Meta::IconSpec& icon) { IconImage::Apply(*_frameImage, icon); });
}

}  // namespace Swishfall::UI::Views
