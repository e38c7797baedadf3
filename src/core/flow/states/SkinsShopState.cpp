/*
 * Runs the skins shop as a series of visits. Entering creates a numbered Visit and loads the shop
 * scene; once loaded, the showcase objects are looked up, dressed in the stored skins and tied to
 * the shop screen, whose previews change them. The scene load and the fade finish later, so their
 * callbacks compare the visit's number and drop out if that visit is over. The way out is Return,
 * which fades in and changes to the load state, and Exit then destroys the visit and its screen
 * with it.
 */
#include "core/flow/states/SkinsShopState.h"

#include <memory>
#include <utility>

#include "core/flow/states/LoadLevelState.h"
#include "core/match/Constants.h"
#include "core/match/basketball/BallSkinChanger.h"
#include "core/match/basketball/HatSkinChanger.h"
#include "core/match/basketball/UnitSkinChanger.h"
#include "core/match/scene/ShowcaseScene.h"
#include "devutilities/IDisposable.h"
#include "devutilities/extensions/SceneExtensions.h"
#include "devutilities/reactivity/Extensions.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "meta/gui/GUIFactory.h"
#include "meta/gui/IScreenFader.h"
#include "meta/record/StorageHelper.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "toolkit/SDK.h"
#include "ui/screens/skins/SkinsShopScreenView.h"

namespace Swishfall::GameStates {

using Core::Scenes::ShowcaseScene;

// What lives for one visit. The tab index outlives the screen's bindings to it: the screen is disposed
// here, at once, before its object goes at the end of the frame.
struct SkinsShopState::Visit {
    explicit Visit(int id) : Id(id) {}
    // Both members are empty when the visit ends before its scene has loaded, hence the checks.
    ~Visit() {
        if (Subscription != nullptr) {
            Subscription->Dispose();
        }
        if (UI::Views::SkinsShopScreenView* view = ShopView.Get()) {
            view->Dispose();
            view->DestroyInstance();
        }
    }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    int Id;
    // Must stay declared above Subscription: members are destroyed in reverse order, so the index
    // outlives what observes it. It starts at 0, the ball tab.
    DevUtilities::Reactivity::ReactiveProperty<int> CurrentTabIndex{0};
    std::unique_ptr<DevUtilities::IDisposable> Subscription;
    Platform::ComponentHandle<UI::Views::SkinsShopScreenView> ShopView;
    // The showcase belongs to the loaded scene and not to the visit, so it is held by handles that
    // may come up empty and are tested at each use.
    Platform::ComponentHandle<Platform::Animator> Animator;
    Platform::ComponentHandle<Core::Basketball::UnitSkinChanger> Unit;
    Platform::ComponentHandle<Core::Basketball::BallSkinChanger> Ball;
    Platform::ComponentHandle<Core::Basketball::HatSkinChanger> Hat;
};

SkinsShopState::SkinsShopState(DevUtilities::FSM::IStateMachine* stateMachine, Platform::Engine& engine,
                               Services::IScreenFader& screenFader, Services::GUIFactory& guiFactory,
                               Services::Storage& storage, Services::SDK& sdk,
                               const Meta::Skins::SkinsConfig& skinsConfig,
                               Helpers::StorageHelper& storageHelper)
    : StateBase(stateMachine),
      _engine(engine),
      _screenFader(screenFader),
      _gui(guiFactory),
      _storage(storage),
      _sdk(sdk),
      _skinsConfig(skinsConfig),
      _storageHelper(storageHelper) {}

// Defined here because destroying the visit's unique_ptr needs the complete Visit, which only this
// file has.
SkinsShopState::~SkinsShopState() = default;

// Null between visits, and also during a visit until its scene has loaded. The same holds for the
// accessors below, which stay null as well if the scene lacks their object.
UI::Views::SkinsShopScreenView* SkinsShopState::ShopView() const {
    return _visit ? _visit->ShopView.Get() : nullptr;
}
Platform::Animator* SkinsShopState::Animator() const {
    return _visit ? _visit->Animator.Get() : nullptr;
}
Core::Basketball::UnitSkinChanger* SkinsShopState::UnitSkinChanger() const {
    return _visit ? _visit->Unit.Get() : nullptr;
}
Core::Basketball::BallSkinChanger* SkinsShopState::BallSkinChanger() const {
    return _visit ? _visit->Ball.Get() : nullptr;
}
Core::Basketball::HatSkinChanger* SkinsShopState::HatSkinChanger() const {
    return _visit ? _visit->Hat.Get() : nullptr;
}

void SkinsShopState::Enter(int payload) {
    StateBase::Enter(payload);
    _sdk.ShowInter(ENTER_PLACEMENT);
    // Made before the load starts, so the callback has a visit to compare with. The counter goes
    // up on each entry, so no two visits share a number.
    _visit = std::make_unique<Visit>(++_visitGeneration);
    const int visitId = _visit->Id;
    _engine.Scenes().LoadSceneAsync(Constants::SHOP_SCENE_INDEX, Platform::LoadSceneMode::Single,
                                    [this, visitId] {
                                        // Leaving early makes the visit null, and coming back
                                        // gives it a new number. Either way the old load's
                                        // callback does nothing.
                                        if (_visit && _visit->Id == visitId) {
                                            OnSceneLoaded();
                                        }
                                    });
}

void SkinsShopState::OnSceneLoaded() {
    using DevUtilities::Extensions::FindComponentOfType;
    // The load callback has just checked that the visit exists, so it can be used by reference
    // here. The lambdas below copy its handles instead, as they may run after it has gone.
    Visit& visit = *_visit;
    const Platform::Scene& scene = _engine.Scenes().GetActiveScene();
    if (auto* animator = FindComponentOfType<Platform::Animator>(scene)) {
        visit.Animator = *animator;
    }
    if (auto* unit = FindComponentOfType<Core::Basketball::UnitSkinChanger>(scene)) {
        visit.Unit = *unit;
    }
    if (auto* ball = FindComponentOfType<Core::Basketball::BallSkinChanger>(scene)) {
        visit.Ball = *ball;
    }
    if (auto* hat = FindComponentOfType<Core::Basketball::HatSkinChanger>(scene)) {
        visit.Hat = *hat;
    }
    if (!visit.Animator || !visit.Unit || !visit.Ball || !visit.Hat) {
        // The shop still sells and stores; only the preview is missing.
        Platform::Log::Error("The skins shop scene lacks its showcase (animator, unit, ball or hat changer)");
    }
    auto& view = _gui.CreateView<UI::Views::SkinsShopScreenView>();
    visit.ShopView = view;

    // The stored skins go on before the fade-out at the end, so the showcase is first seen as the
    // player last left it.
    if (auto* ball = visit.Ball.Get()) {
        ball->SetSkin(_storageHelper.GetBallSkin());
    }
    if (auto* unit = visit.Unit.Get()) {
        unit->SetSkin(_storageHelper.GetUnitSkin(), true);
    }
    if (auto* hat = visit.Hat.Get()) {
        hat->SetSkin(_storageHelper.GetHatSkin());
    }

    // The previews reach the showcase by handle: a late one after the scene has gone does nothing.
    auto fire = [animator = visit.Animator](const char* trigger) {
        if (auto* a = animator.Get()) {
            a->SetTrigger(trigger);
        }
    };
    // The skin is changed first and the animation fired after it, and without a unit neither
    // happens. The ball and hat previews work alike, the hat with a trigger of its own.
    auto setUnit = [unit = visit.Unit, fire](const Meta::Skins::UnitSkinConfig& skin) {
        if (auto* u = unit.Get()) {
            u->SetSkin(skin, true);
            fire(ShowcaseScene::CHANGE);
        }
    };
    auto setBall = [ball = visit.Ball, fire](const Meta::Skins::BallSkinConfig& skin) {
        if (auto* b = ball.Get()) {
            b->SetSkin(skin);
            fire(ShowcaseScene::CHANGE);
        }
    };
    auto setHat = [hat = visit.Hat, fire](const Meta::Skins::HatSkinConfig& skin) {
        if (auto* h = hat.Get()) {
            h->SetSkin(skin);
            fire(ShowcaseScene::CHANGE_HAT);
        }
    };

    // The ball is in the showcase's hands on the ball tab only.
    visit.Subscription = DevUtilities::Reactivity::Extensions::Subscribe<int>(
        visit.CurrentTabIndex, [animator = visit.Animator](const int& index) {
            if (auto* a = animator.Get()) {
                // Index 0 gives true, and index 1 or above takes the ball away.
                a->SetBool(ShowcaseScene::HAS_BALL, index == 0);
            }
        });
    // Sets the state for the opening tab directly, the same value the subscription computes for
    // index 0, so it does not depend on Subscribe reporting the current value.
    if (auto* animator = visit.Animator.Get()) {
        animator->SetBool(ShowcaseScene::HAS_BALL, true);
    }

    const int visitId = visit.Id;
    view.Initialize(std::make_shared<UI::ViewModels::SkinsShopScreenViewModel>(
        _storage, _sdk, [this, visitId] { Return(visitId); }, _skinsConfig, setUnit, setBall, setHat,
        visit.CurrentTabIndex));
    // Comes last, so the screen is uncovered only when the showcase and the shop view are ready.
    _screenFader.FadeOut();
}

// The number comes from the screen that asks, so a request from an earlier visit's screen cannot
// end the present one.
void SkinsShopState::Return(int visitId) {
    if (!_visit || _visit->Id != visitId) {
        return;
    }
    _sdk.ShowInter(EXIT_PLACEMENT);
    _screenFader.FadeIn([this, visitId] {
        // Checked again after the fade: had the visit ended meanwhile, this change would pull the
        // player out of another state.
        if (_visit && _visit->Id == visitId) {
            _stateMachine->ChangeState<LoadLevelState, int>(0);
        }
    });
}

void SkinsShopState::Exit() {
    // Destroying the visit ends the tab subscription and closes the screen, and makes the
    // callbacks still pending find no visit.
    _visit.reset();
    StateBase::Exit();
}

}  // namespace Swishfall::GameStates
