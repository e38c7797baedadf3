/*
 * Tears a duel level down in stages and finds its scene again when asked. EndDuel unhooks and
 * disposes the duel but leaves the end screens and the playground standing. The destructor stops
 * what still runs, goes through StopZoom and EndDuel in case neither was called before, then
 * destroys the playground and the open screens. Scene objects are reached through handles that are
 * checked first, so a stage copes with parts that are already gone.
 */
#include "core/flow/states/GameLevel.h"

#include "core/match/Pause.h"
#include "core/match/basketball/Hoop.h"
#include "core/match/bot/BotController.h"
#include "core/match/game/PlayerController.h"
#include "core/match/game/PlayerInput.h"
#include "core/match/game/TensionCalculator.h"
#include "core/match/offers/OffersContainer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/IUIEventSystem.h"
#include "ui/screens/bonus/BonusLevelPopupView.h"
#include "ui/screens/endgame/LoseScreenView.h"
#include "ui/screens/endgame/WinScreenView.h"
#include "ui/screens/ingame/InGameScreenView.h"
#include "ui/screens/ingame/ScorePopupView.h"
#include "ui/screens/menu/MenuScreenView.h"
#include "ui/screens/missions/MissionsScreenView.h"
#include "ui/screens/offers/OfferPopupView.h"
#include "ui/screens/offers/RvTicketsPopupView.h"
#include "ui/screens/popups/UnlockedPopupView.h"
#include "ui/screens/profile/NamePopupView.h"
#include "ui/screens/profile/PlayerInfoScreenView.h"

namespace Swishfall::GameStates {

namespace {

// The handle is reset whether or not its view still lives, so closing an empty or already closed
// handle does nothing.
template <class View>
void Close(Platform::ComponentHandle<View>& handle) {
    if (View* view = handle.Get()) {
        view->DestroyInstance();
    }
    handle.Reset();
}

}  // namespace

GameLevel::GameLevel(int id, Platform::IUIEventSystem& events) : _id(id), _events(events) {}

GameLevel::~GameLevel() {
    // Routines go first so that none runs into a half-dismantled level. StopZoom and EndDuel come
    // next because both reach the hoop, which sits inside the playground destroyed after them.
    FixedUpdate.Reset();
    EndScreenDelay.Reset();
    StopZoom();
    EndDuel();
    if (Platform::GameObject* playground = Playground.Get()) {
        Platform::GameObject::Destroy(*playground);
    }
    // Screens still open belong to the scene being left.
    Close(InGameScreen);
    Close(MenuScreen);
    Close(ScorePopup);
    Close(WinScreen);
    Close(LoseScreen);
    Close(TicketsPopup);
    Close(BonusLevelPopup);
    Close(MissionsScreen);
    Close(NamePopup);
    Close(PlayerInfoScreen);
    Close(MissionsUnlockedPopup);
    Close(TournamentUnlockPopup);
    for (auto& screen : _screens) {
        Close(screen);
    }
    Pause::SetIsEnabled(false);
}

void GameLevel::EndDuel() {
    if (!DuelWired) {
        return;
    }
    // Cleared before the work starts, so a call made from within the teardown returns at once.
    DuelWired = false;
    DuelSubscriptions.clear();
    // A claimed booster pauses the game until its popup is answered, so closing the popup
    // unanswered has to lift that pause here.
    if (OfferPopup.IsAlive()) {
        Close(OfferPopup);
        Pause::SetIsEnabled(false);
    }
    OfferPopup.Reset();
    if (Offers) {
        Offers->StopAll();
    }
    if (PlayerController) {
        PlayerController->Dispose();
    }
    if (BotController) {
        BotController->Dispose();
    }
    if (Core::Basketball::Hoop* hoop = Hoop.Get()) {
        hoop->Dispose();
    }
    HoopSubscription.Reset();
    if (UI::Views::InGameScreenView* screen = InGameScreen.Get()) {
        // Disposed now: its timers hold on to this level's offers. It stays on screen until the end screen
        // comes, so the last score marker is seen filling.
        screen->Dispose();
    }
}

void GameLevel::CloseInGameScreen() {
    Close(InGameScreen);
}

void GameLevel::StopZoom() {
    // The routine stops before its effects are undone. A zoom that ran to its end has already
    // cleared Zooming and leaves nothing to undo.
    CameraZoom.Reset();
    // A zoom cut short must not leave the game in slow motion with the screen controls off.
    if (Zooming) {
        Zooming = false;
        Platform::Time::SetTimeScale(1.0F);
        _events.SetEnabled(true);
        if (Core::Basketball::Hoop* hoop = Hoop.Get()) {
            hoop->VirtualCamera().Priority = 0;
        }
    }
}

// Handle 0 stands for no scene set. Searching the loaded scenes on each call makes an unloaded
// scene come back as null, not as a dangling pointer.
Platform::Scene* GameLevel::Scene() const {
    Platform::Engine* engine = Platform::Engine::TryCurrent();
    if (engine == nullptr || _sceneHandle == 0) {
        return nullptr;
    }
    for (Platform::Scene* scene : engine->Scenes().LoadedScenes()) {
        if (scene->Handle() == _sceneHandle) {
            return scene;
        }
    }
    return nullptr;
}

void GameLevel::SetScene(const Platform::Scene& scene) {
    _sceneHandle = scene.Handle();
}

void GameLevel::CloseWithLevel(DevUtilities::MVVM::ViewBase<void>& view) {
    _screens.emplace_back(view);
}

}  // namespace Swishfall::GameStates
