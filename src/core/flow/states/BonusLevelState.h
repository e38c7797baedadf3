#pragma once

#include <cstdint>
#include <memory>

#include "core/flow/states/GameState.h"
#include "core/match/Timer.h"
#include "devutilities/Event.h"
#include "devutilities/fsm/StateBase.h"
#include "devutilities/reactivity/ReactiveProperty.h"

namespace Swishfall::Core::BonusLevel {
class BonusLevelPlayer;
class BonusLevelSceneContext;
}  // namespace Swishfall::Core::BonusLevel

namespace Swishfall::UI::Views {
class BonusLevelScreenView;
}

namespace Swishfall::GameStates {

// The timed shooting gallery offered after every fourth won level: loads its scene, lets the player throw
// ball after ball at the 3- and 10-point hoops until the countdown ends, adds every point to the coins at
// once (doubled after a ball passed the x2 zone), then goes back to the ladder at the next level. What lives
// for one visit is made on entering and goes on leaving; the state and its timer serve every visit.
class BonusLevelState final : public DevUtilities::FSM::StateBase<int> {
public:
    static constexpr int X3_HOOP_SCORE = 3;
    static constexpr int X10_HOOP_SCORE = 10;

    // The services must outlive the state.
    BonusLevelState(DevUtilities::FSM::IStateMachine* stateMachine, const GameStateServices& services);
    ~BonusLevelState() override;
    BonusLevelState(const BonusLevelState&) = delete;
    BonusLevelState& operator=(const BonusLevelState&) = delete;

    void Enter(int payload) override;
    void Exit() override;

    // What a driver or a test reads of the running visit; null or zero between visits.
    bool IsSceneReady() const;
    // From the scene being ready until the end fade has covered the screen: hoop hits count.
    bool IsCounting() const;
    Core::BonusLevel::BonusLevelPlayer* Player() const;
    Core::BonusLevel::BonusLevelSceneContext* Context() const;
    UI::Views::BonusLevelScreenView* Screen() const;
    const Core::Timer& Timer() const { return _timer; }
    std::int32_t Score() const { return _score.Value(); }
    bool Got2X() const { return _got2X; }

private:
    struct Visit;

    void OnSceneLoaded();
    void OnFixedUpdate();
    void OnX2TriggerEnter(Platform::Collider& collider);
    void OnX3Hoop();
    void OnX10Hoop();
    void HandleHoop(int hoopScore);
    void OnTimerComplete();
    // The visit's wiring: handlers, controller, hoops and the physics step. Later calls do nothing.
    void Unwire();
    void BackToLadder();

    GameStateServices _services;
    Core::Timer _timer;
    DevUtilities::ScopedSubscription _timerComplete;
    DevUtilities::Reactivity::ReactiveProperty<std::int32_t> _score{0};
    bool _got2X = false;
    int _visitGeneration = 0;
    std::unique_ptr<Visit> _visit;
};

}  // namespace Swishfall::GameStates
