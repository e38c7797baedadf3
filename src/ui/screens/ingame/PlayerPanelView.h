/*
 * Declares the view of one side's panel: a name, an avatar in its frame, and a row of goal
 * markers. Build creates the widgets and passes them to the constructor, and DoBindings later
 * makes them follow the view model.
 */
#pragma once

#include <vector>

#include "devutilities/views/ViewBase.h"
#include "ui/screens/ingame/PlayerPanelViewModel.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class Image;
class Text;
}  // namespace Platform::UI

namespace Swishfall::UI::Views {

class PlayerPanelView final : public DevUtilities::MVVM::ViewBase<ViewModels::PlayerPanelViewModel> {
public:
    PlayerPanelView(Platform::UI::Text& nameText, Platform::UI::Image& avatarImage,
                    Platform::UI::Image& frameImage, std::vector<Platform::GameObject*> scorePoints)
        : _nameText(&nameText),
          _avatarImage(&avatarImage),
          _frameImage(&frameImage),
          _scorePoints(std::move(scorePoints)) {}

    // Top left for the player, top right for the opponent, one marker per goal to win.
    static PlayerPanelView& Build(Platform::Transform& parent, const char* name, bool left);

    Platform::UI::Text& NameText() const { return *_nameText; }
    const std::vector<Platform::GameObject*>& ScorePoints() const { return _scorePoints; }

protected:
    void DoBindings() override;

private:
    // The view points at widgets that live in the scene under its own root object and does not
    // delete them. The constructor takes references, so these three are not null.
    Platform::UI::Text* _nameText;
    Platform::UI::Image* _avatarImage;
    Platform::UI::Image* _frameImage;
    // In goal order; a marker counts as filled when its object is active, with no separate record
    // kept.
    std::vector<Platform::GameObject*> _scorePoints;
    // False while the goal binding is being set up, true afterwards.
    bool _popMarkers = false;
};

}  // namespace Swishfall::UI::Views
