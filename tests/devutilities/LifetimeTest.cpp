// Things that outlive what they refer to, case by case: each must find what it refers to gone, never freed
// memory (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "devutilities/ComponentSubscription.h"
#include "devutilities/Event.h"
#include "devutilities/services/CoroutineRunner.h"
#include "devutilities/services/ScopedRoutine.h"
#include "devutilities/views/IViewModel.h"
#include "devutilities/views/ViewBase.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"

using namespace Platform;

namespace {

// The engine is declared first because the scene reference is obtained from it. Each case gets its
// own World, so no objects, frames or clocks carry over.
struct World {
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("test");
};

// Reads its target every Update; on the frame it is told to, destroys the target first.
class Reader final : public Component {
public:
    GameObjectHandle Target;
    // The default matches no frame, so a reader destroys nothing until a case sets this.
    int DestroyOnFrame = -1;
    // Gets one entry per Update, and one more on the destroying frame, taken just before Destroy.
    std::vector<bool> Seen;

protected:
    void Update() override {
        if (GetTimeFrame() == DestroyOnFrame && Target.IsAlive()) {
            Seen.push_back(Target.IsAlive());
            GameObject::Destroy(*Target.Get());
        }
        // On the destroying frame this is the reading after Destroy, which must still be true.
        Seen.push_back(Target.IsAlive());
    }

private:
    static int GetTimeFrame() { return Engine::Current().GetTime().FrameCount; }
};

// The event is a member of the component, so it dies together with the object that carries it.
class Emitter final : public Component {
public:
    DevUtilities::Event<int> Fired;
};

struct NoViewModel final : DevUtilities::MVVM::IViewModel {
    int Clicks = 0;
};

// A screen whose button lives elsewhere (on a longer-lived object), as a shared control would.
class Screen final : public DevUtilities::MVVM::ViewBase<NoViewModel> {
public:
    // Keeps only a reference: the button must outlive the screen, and destroying the screen leaves
    // it in place.
    explicit Screen(UI::Button& button) : _button(button) {}

protected:
    void DoBindings() override {
        // The handler captures a raw pointer, which does not keep the model alive. It must
        // therefore not run once the screen, and with it the binding, is gone.
        NoViewModel* model = ViewModel.get();
        BindButton(_button, [model] { ++model->Clicks; });
    }

private:
    UI::Button& _button;
};

// Holds the engine's wall clock as the offers and the record helper do.
struct ClockHolder {
    // Stays bound to whatever WallClock() returned, across swaps. This works only because the
    // engine hands out an object that outlives each swap and reads the clock set last.
    const IWallClock& Clock;
    DateTime Read() const { return Clock.Now(); }
};

struct LifetimeCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores; hence the words run together.
    const char* Name;
    std::function<void(World&)> Run;
};

const LifetimeCase CASES[] = {
    {"AnObjectDestroyedInTheFrameItsHandleIsReadReadsUntilTheEndOfThatFrame",
     [](World& world) {
         GameObject& target = world.scene.CreateGameObject("target");
         auto& reader = world.scene.CreateGameObject("reader").AddComponent<Reader>();
         reader.Target = target;
         world.engine.RunFrames(1);
         // One frame has already run, so this picks the first of the two that follow. The second
         // then shows the handle after the object is gone.
         reader.DestroyOnFrame = world.engine.GetTime().FrameCount + 1;
         world.engine.RunFrames(2);
         // Frame 1: there; frame 2: there before and after Destroy (it takes effect at the frame's end);
         // frame 3: gone.
         EXPECT_EQ(reader.Seen, (std::vector<bool>{true, true, true, false}));
         EXPECT_EQ(reader.Target.Get(), nullptr);
     }},
    {"AServiceSwappedWhileHeldIsNeverFreedUnderItsHolder",
     [](World& world) {
         const ClockHolder holder{world.engine.WallClock()};
         const DateTime first = *DateTime::FromParts(2026, 1, 1, 9, 0, 0, 0);
         auto manual = std::make_shared<ManualWallClock>(first);
         world.engine.SetWallClock(manual);  // the system clock set before is let go
         EXPECT_EQ(holder.Read(), first);
         // Two hours later, 11:00 against 09:00, so a reading tells which clock answered.
         const DateTime second = first + TimeSpan::FromHours(2);
         world.engine.SetWallClock(std::make_shared<ManualWallClock>(second));
         manual.reset();  // the only other owner of the first manual clock: it is freed now
         EXPECT_EQ(holder.Read(), second);
         EXPECT_THROW(world.engine.SetWallClock(nullptr), std::invalid_argument);
         EXPECT_EQ(holder.Read(), second) << "a refused swap keeps the clock";
     }},
    {"AClickArrivingAfterItsScreenClosedReachesNothing",
     [](World& world) {
         auto& button = world.scene.CreateGameObject("shared button").AddComponent<UI::Button>();
         // The button and the screen sit on separate objects, so the screen can be destroyed while
         // the button can still be pressed.
         GameObject& screenObject = world.scene.CreateGameObject("screen");
         auto& screen = screenObject.AddComponent<Screen>(button);
         // The test shares ownership of the model, so the click count can still be read after the
         // screen is gone.
         auto model = std::make_shared<NoViewModel>();
         screen.Initialize(model);
         button.Press();
         EXPECT_EQ(model->Clicks, 1);
         GameObject::Destroy(screenObject);
         // Destroy takes effect at the end of a frame, so one has to run before the second press.
         world.engine.RunFrames(1);
         button.Press();
         EXPECT_EQ(model->Clicks, 1);
     }},
    {"ADelayedCallbackWhoseOwnerWentFirstNeverRuns",
     [](World& world) {
         auto& runner =
             world.scene.CreateGameObject("runner").AddComponent<DevUtilities::Services::CoroutineRunner>();
         // Declared ahead of both routines because their callbacks refer to it.
         int calls = 0;
         {
             // Leaves its block before a frame has run, so the routine is stopped even though its
             // delay is zero.
             DevUtilities::Services::ScopedRoutine owned{runner,
                                                         runner.DelayedAction(0.0F, [&calls] { ++calls; })};
         }
         // The control: it stays in scope and must run. The amounts differ so the total tells who
         // ran: 10 is right, 11 would mean both did.
         DevUtilities::Services::ScopedRoutine kept{runner,
                                                    runner.DelayedAction(0.0F, [&calls] { calls += 10; })};
         world.engine.RunFrames(2);
         EXPECT_EQ(calls, 10);
     }},
    {"ASubscriptionWhoseEventsOwnerDiedFirstLetsGoWithoutTouchingIt",
     [](World& world) {
         GameObject& source = world.scene.CreateGameObject("source");
         auto& emitter = source.AddComponent<Emitter>();
         int received = 0;
         // Kept in an optional so the test can end the subscription at a chosen moment. The
         // emitter is passed along with its event, so the subscription can tell when the event's
         // owner has gone.
         auto subscription = std::make_optional<DevUtilities::ComponentSubscription>(
             emitter, emitter.Fired, [&received](int value) { received += value; });
         emitter.Fired.Invoke(2);
         EXPECT_EQ(received, 2);
         GameObject::Destroy(source);
         world.engine.RunFrames(1);
         EXPECT_FALSE(subscription->IsActive());
         subscription.reset();  // would unsubscribe from a freed event
         EXPECT_EQ(received, 2);
     }},
    {"ASubscriptionWhoseOwnerDiedFirstIsNoLongerCalled",
     [](World&) {
         // The opposite order to the case above: here the event stays and the subscriber goes.
         DevUtilities::Event<int> longLived;
         int received = 0;
         {
             // Owns the subscription as a member, so leaving the block unsubscribes without an
             // explicit call.
             struct Subscriber {
                 DevUtilities::ScopedSubscription Subscription;
             } subscriber{longLived.SubscribeScoped([&received](int value) { received += value; })};
             longLived.Invoke(1);
         }
         longLived.Invoke(5);
         // Only Invoke(1) arrived; had the handler stayed, the sum would be 1 + 5 = 6.
         EXPECT_EQ(received, 1);
         // The handler has been taken out of the event, not merely skipped.
         EXPECT_EQ(longLived.HandlerCount(), 0U);
     }},
};

class LifetimeTest : public testing::TestWithParam<LifetimeCase> {};

TEST_P(LifetimeTest, WhatOutlivesItsReferentFindsItGone) {
    World world;
    GetParam().Run(world);
}

INSTANTIATE_TEST_SUITE_P(Cases, LifetimeTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<LifetimeCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
