#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/match/bot/BotContext.h"
#include "devutilities/ComponentSubscription.h"
#include "devutilities/services/ScopedRoutine.h"
#include "meta/offers/OfferType.h"
#include "platform/engine/Handle.h"

namespace Platform {
class IUIEventSystem;
class Scene;
class VirtualCamera;
}  // namespace Platform

namespace DevUtilities::MVVM {
template <typename VM>
class ViewBase;
}

namespace Swishfall::Core::Basketball {
class Bot;
class BoosterTrigger;
class Hoop;
class Player;
}  // namespace Swishfall::Core::Basketball

namespace Swishfall::Core::Game {
class PlayerController;
class PlayerInput;
class TensionCalculator;
}  // namespace Swishfall::Core::Game

namespace Swishfall::Core::BotLogic {
class BotController;
}

namespace Swishfall::Core::Offers {
class OffersContainer;
}

namespace Swishfall::UI::Views {
class BonusLevelPopupView;
class InGameScreenView;
class LoseScreenView;
class MenuScreenView;
class MissionsScreenView;
class MissionsUnlockedPopupView;
class NamePopupView;
class PlayerInfoScreenView;
class TournamentUnlockedPopupView;
class OfferPopupView;
class RvTicketsPopupView;
class ScorePopupView;
class WinScreenView;
}  // namespace Swishfall::UI::Views

namespace Swishfall::GameStates {

// What lives for one level of the duel state, from entering the level to leaving it: the scene objects the
// state works with (by handle, as the scene may go first), the per-level controllers and offers, the
// subscriptions and routines that wire them to the state, and the screens it opened. Destroying it is the
// level's whole teardown, whichever way the level is left.
class GameLevel {
public:
    // The UI event system must outlive the level.
    GameLevel(int id, Platform::IUIEventSystem& events);
    ~GameLevel();
    GameLevel(const GameLevel&) = delete;
    GameLevel& operator=(const GameLevel&) = delete;

    // Tells this level from the ones before and after it, for answers that arrive late.
    int Id() const { return _id; }

    // Ends the duel: the units, ball, booster and hoop are unhooked, the booster popup closes, the offers
    // stop, the controllers and the hoop are disposed and the in-game screen goes. The end screens, the
    // playground and the physics step stay until the level goes. Later calls do nothing.
    void EndDuel();
    // The duel's HUD, kept through the end of the duel, goes when an end screen takes its place.
    void CloseInGameScreen();
    // Stops a running hoop zoom and undoes its slow motion, input lock and camera priority.
    void StopZoom();

    // The scene the level plays in, while it is loaded.
    Platform::Scene* Scene() const;
    void SetScene(const Platform::Scene& scene);

    // Closes `view` with the level unless it was closed before.
    void CloseWithLevel(DevUtilities::MVVM::ViewBase<void>& view);
    // Keeps `object` until the level goes.
    template <class T>
    T& Keep(std::unique_ptr<T> object) {
        T& kept = *object;
        _kept.push_back(std::shared_ptr<void>(std::move(object)));
        return kept;
    }

    bool SceneReady = false;
    bool Zooming = false;
    bool DuelWired = false;
    std::optional<Core::Offers::OfferType> OfferType;
    // The game time the duel started at, until its time is counted; empty for a level never started.
    std::optional<double> DuelStartTime;

    Platform::GameObjectHandle Playground;
    Platform::ComponentHandle<Core::Basketball::Player> Player;
    Platform::ComponentHandle<Core::Basketball::Bot> Bot;
    Platform::ComponentHandle<Core::Basketball::Hoop> Hoop;
    Platform::ComponentHandle<Core::Basketball::BoosterTrigger> BoosterTrigger;
    Platform::ComponentHandle<Platform::VirtualCamera> FollowCamera;

    // Declared in the order they are made; they go in the reverse one, controllers before what they use.
    std::unique_ptr<Core::Offers::OffersContainer> Offers;
    std::unique_ptr<Core::Game::PlayerInput> Input;
    std::unique_ptr<Core::Game::TensionCalculator> Tension;
    Core::BotLogic::BotContext BotContext;
    std::unique_ptr<Core::BotLogic::BotController> BotController;
    std::unique_ptr<Core::Game::PlayerController> PlayerController;

    // The duel's wiring to the state: the units, the ball and the booster, and the hoop, which goes last.
    std::vector<DevUtilities::ComponentSubscription> DuelSubscriptions;
    DevUtilities::ComponentSubscription HoopSubscription;
    DevUtilities::Services::ScopedRoutine FixedUpdate;
    DevUtilities::Services::ScopedRoutine EndScreenDelay;
    DevUtilities::Services::ScopedRoutine CameraZoom;

    Platform::ComponentHandle<UI::Views::InGameScreenView> InGameScreen;
    Platform::ComponentHandle<UI::Views::MenuScreenView> MenuScreen;
    Platform::ComponentHandle<UI::Views::ScorePopupView> ScorePopup;
    Platform::ComponentHandle<UI::Views::OfferPopupView> OfferPopup;
    Platform::ComponentHandle<UI::Views::WinScreenView> WinScreen;
    Platform::ComponentHandle<UI::Views::LoseScreenView> LoseScreen;
    Platform::ComponentHandle<UI::Views::RvTicketsPopupView> TicketsPopup;
    Platform::ComponentHandle<UI::Views::BonusLevelPopupView> BonusLevelPopup;
    Platform::ComponentHandle<UI::Views::MissionsScreenView> MissionsScreen;
    Platform::ComponentHandle<UI::Views::NamePopupView> NamePopup;
    Platform::ComponentHandle<UI::Views::PlayerInfoScreenView> PlayerInfoScreen;
    Platform::ComponentHandle<UI::Views::MissionsUnlockedPopupView> MissionsUnlockedPopup;
    Platform::ComponentHandle<UI::Views::TournamentUnlockedPopupView> TournamentUnlockPopup;

private:
    int _id;
    int _sceneHandle = 0;
    Platform::IUIEventSystem& _events;
    std::vector<Platform::ComponentHandle<DevUtilities::MVVM::ViewBase<void>>> _screens;
    std::vector<std::shared_ptr<void>> _kept;
};

}  // namespace Swishfall::GameStates
