/*
 * Builds the win screen's strip of stages and hands each stage its part of the strip's view model.
 * Build makes one circle per stage with its own stage view, then adds the strip's view, which
 * holds pointers to them all. DoBindings walks that array and initialises stage view i with stage
 * model i, so both sides must keep the same left to right order.
 */
#include "ui/screens/endgame/WinScreenProgressView.h"

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/endgame/WinScreenProgressStageView.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

WinScreenProgressView& WinScreenProgressView::Build(Platform::Transform& parent) {
    Platform::GameObject& root =
        UIBuilder::CreateWidget(parent, "Progress", Layout::Centre({900, 160}, {0, 330}));
    Platform::Transform& t = root.GetTransform();
    // Made before the circles so that they cover it. It is 720 wide and centred, so it runs from
    // -360 to 360.
    UIBuilder::CreateImage(t, "Line", Layout::Centre({720, 12}), Platform::Color(1.0F, 1.0F, 1.0F, 0.6F));
    Stages stages{};
    for (int i = 0; i < ViewModels::WinScreenProgressViewModel::STAGE_COUNT; ++i) {
        const bool bonus = i == ViewModels::WinScreenProgressViewModel::STAGE_COUNT - 1;
        // Spaced 180 apart from the line's left end: i = 0 gives -360, i = 2 gives 0 and i = 4
        // gives 360, the line's right end. A different stage count needs a new start or step to
        // stay centred on the line.
        const float x = -360.0F + 180.0F * static_cast<float>(i);
        Platform::UI::Image& circle = UIBuilder::CreateImage(
            t, "Stage" + std::to_string(i), Layout::Centre({110, 110}, {x, 0}), UIStyle::SECONDARY, 55.0F);
        Platform::Transform& c = circle.Owner().GetTransform();
        Platform::GameObject* completed = nullptr;
        Platform::UI::Text* number = nullptr;
        if (bonus) {
            UIBuilder::CreateIcon(c, "Gift", Layout::Fill(12, 12, 12, 12), Platform::UI::Icons::Gift());
        } else {
            completed =
                &UIBuilder::CreateImage(c, "Completed", Layout::Fill(), UIStyle::PRIMARY, 55.0F).Owner();
            number = &UIBuilder::CreateText(c, "Number", Layout::Fill(), "", UIStyle::BODY_SIZE,
                                            Platform::Color::White());
        }
        // The next stage wears a gold ring: a loose dot above it read as a stray mark.
        Platform::UI::Image& ring = UIBuilder::CreateImage(c, "Bubble", Layout::Fill(-10, -10, -10, -10),
                                                           Platform::Color::Clear(), 65.0F);
        // Only the outline is visible, as the fill is clear. The ring reaches 10 beyond the 110
        // wide circle on each side, making it 130 wide, and its corner radius of 65 is half of
        // that, which keeps it round.
        ring.OutlineColor = UIStyle::COINS;
        ring.OutlineWidth = 8.0F;
        Platform::GameObject& bubble = ring.Owner();
        stages[static_cast<std::size_t>(i)] =
            &circle.Owner().AddComponent<WinScreenProgressStageView>(bubble, completed, number);
    }
    return root.AddComponent<WinScreenProgressView>(stages);
}

// Each pointer is made with shared_ptr's aliasing constructor: it points at one element of Stages
// but shares ownership of the whole strip's view model. No stage is ever deleted by itself, and
// the array stays alive as long as a stage view holds its pointer.
void WinScreenProgressView::DoBindings() {
    for (std::size_t i = 0; i < _stages.size(); ++i) {
        // The stage view models live in the strip's view model; the stage views only borrow them.
        _stages[i]->Initialize(
            std::shared_ptr<ViewModels::WinScreenProgressStageViewModel>(ViewModel, &ViewModel->Stages[i]));
    }
}

}  // namespace Swishfall::UI::Views
