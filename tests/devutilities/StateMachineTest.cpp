/*
 * Checks the order of the Enter, Exit, OnExit and Dispose calls that a state machine makes.
 * Recording states append a line per call to one shared Journal, and the fixture adds a line for
 * OnExit, so a test compares a whole sequence at once. In fixture tests Take hands over the lines
 * so far and empties the journal, which splits a test into separately checked steps. Later tests
 * build their own machine to cover disposal, registration keys and errors, and the log lines
 * written by StateBase.
 */
#include "devutilities/fsm/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "devutilities/IDisposable.h"
#include "devutilities/fsm/IEnterableState.h"
#include "devutilities/fsm/IExitableState.h"
#include "devutilities/fsm/IPayloadedState.h"
#include "devutilities/fsm/StateBase.h"
#include "platform/engine/Log.h"

// Named namespaces: the error message carries the full type name.
namespace DevUtilitiesTests::Flow {

using Journal = std::vector<std::string>;

// Base for the states that log their calls. It holds a reference to the journal, so the journal
// must outlive each state, and it implements just Exit; how a state is entered is left to the
// derived class.
class RecordingState : public DevUtilities::FSM::IExitableState {
public:
    RecordingState(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Exit() override { Write("Exit " + _name); }

protected:
    void Write(const std::string& line) { _journal.push_back(line); }
    const std::string& Name() const { return _name; }

private:
    Journal& _journal;
    std::string _name;
};

class PlainState : public RecordingState, public DevUtilities::FSM::IEnterableState {
public:
    using RecordingState::RecordingState;
    void Enter() override { Write("Enter " + Name()); }
};

// Adds no behaviour of its own; it serves as a second type, since the machine looks states up by
// type.
class OtherPlainState final : public PlainState {
public:
    using PlainState::PlainState;
};

class IntState final : public RecordingState, public DevUtilities::FSM::IPayloadedState<int> {
public:
    using RecordingState::RecordingState;
    void Enter(int payload) override { Write("Enter " + Name() + " " + std::to_string(payload)); }
};

// Changes state from inside its own Enter, as a loading state does.
class ForwardingState final : public RecordingState, public DevUtilities::FSM::IEnterableState {
public:
    ForwardingState(Journal& journal, DevUtilities::FSM::IStateMachine& machine)
        : RecordingState(journal, "Forwarding"), _machine(machine) {}
    void Enter() override {
        Write("Enter Forwarding");
        // Runs the full exit and enter sequence before returning, while this state's own Enter is
        // still on the stack.
        _machine.ChangeState<PlainState>();
        Write("Forwarding Enter returns");
    }

private:
    DevUtilities::FSM::IStateMachine& _machine;
};

class DisposableState final : public PlainState, public DevUtilities::IDisposable {
public:
    using PlainState::PlainState;
    void Dispose() override { Write("Dispose " + Name()); }
};

// Used just as a template argument: ChangeState needs no instance to report the missing
// registration.
class UnregisteredState final : public PlainState {};

class BootLikeState final : public DevUtilities::FSM::StateBase<int> {
public:
    using StateBase::StateBase;
};

// Overrides Enter with an empty body, which silences the Enter log line of StateBase while its
// Exit line stays.
class QuietState final : public DevUtilities::FSM::StateBase<int> {
public:
    using StateBase::StateBase;
    void Enter(int) override {}
};

}  // namespace DevUtilitiesTests::Flow

namespace {

using namespace DevUtilitiesTests::Flow;
using DevUtilities::FSM::IStateMachine;
using DevUtilities::FSM::StateMachine;

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() {
        _machine.RegisterState(std::make_unique<PlainState>(_journal, "Plain"));
        _machine.RegisterState(std::make_unique<OtherPlainState>(_journal, "Other"));
        _machine.RegisterState(std::make_unique<IntState>(_journal, "Int"));
        _machine.RegisterState(std::make_unique<ForwardingState>(_journal, _machine));
        _machine.OnExit.Subscribe([this] { _journal.push_back("OnExit"); });
    }

    // The calls since the last Take, so each step is checked on its own.
    Journal Take() { return std::exchange(_journal, {}); }

    // Declared before the machine and so destroyed after it: the states owned by the machine refer
    // to this journal.
    Journal _journal;
    StateMachine _machine;
};

TEST_F(StateMachineTest, ChangeExitsTheCurrentStateThenEntersTheNewOne) {
    _machine.ChangeState<PlainState>();
    EXPECT_EQ(Take(), (Journal{"Enter Plain"}));

    _machine.ChangeState<IntState>(5);
    EXPECT_EQ(Take(), (Journal{"Exit Plain", "Enter Int 5"}));
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateExitsAndEntersItAgain) {
    _machine.ChangeState<IntState>(1);
    Take();

    _machine.ChangeState<IntState>(2);

    EXPECT_EQ(Take(), (Journal{"Exit Int", "Enter Int 2"}));
}

TEST_F(StateMachineTest, UnregisteredTypeFailsAndLeavesTheCurrentStateEntered) {
    _machine.ChangeState<PlainState>();
    Take();

    try {
        // The lookup must fail before the current state is exited. The empty journal below shows
        // this, and the later Exit Plain shows that PlainState stayed current.
        _machine.ChangeState<UnregisteredState>();
        FAIL() << "expected an error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "DevUtilitiesTests::Flow::UnregisteredState is not registered!");
    }
    EXPECT_TRUE(Take().empty());

    _machine.ChangeState<OtherPlainState>();
    EXPECT_EQ(Take(), (Journal{"Exit Plain", "Enter Other"}));
}

// The payload's static type has to match exactly. IntState takes int, so the long 5L is not
// converted and Enter is skipped without an error, just as with text or no payload at all. The
// state still becomes current, so a mistyped payload shows up as a state that was never entered.
TEST_F(StateMachineTest, StateThatDoesNotTakeThePayloadTypeBecomesCurrentWithoutEnter) {
    struct Case {
        const char* Name;
        std::function<void(IStateMachine&)> Change;
        const char* ExitOfTarget;
    };
    const Case cases[] = {
        {"no payload", [](IStateMachine& m) { m.ChangeState<IntState>(); }, "Exit Int"},
        {"text payload", [](IStateMachine& m) { m.ChangeState<IntState>(std::string("5")); }, "Exit Int"},
        {"long payload", [](IStateMachine& m) { m.ChangeState<IntState>(5L); }, "Exit Int"},
        {"payload to a payload-less state", [](IStateMachine& m) { m.ChangeState<OtherPlainState>(5); },
         "Exit Other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        _machine.ChangeState<PlainState>();
        Take();

        c.Change(_machine);
        EXPECT_EQ(Take(), (Journal{"Exit Plain"}));

        // It is current: the next change exits it.
        _machine.ChangeState<PlainState>();
        EXPECT_EQ(Take(), (Journal{c.ExitOfTarget, "Enter Plain"}));
    }
}

// The nested change exits Forwarding and enters Plain before Forwarding's Enter gets to its last
// line. Plain must remain current afterwards, so the outer change may not set its own target as
// current once Enter returns; the Exit Plain in the next step checks this.
TEST_F(StateMachineTest, NestedChangeFromEnterRunsToCompletionBeforeEnterReturns) {
    _machine.ChangeState<IntState>(0);
    Take();

    _machine.ChangeState<ForwardingState>();
    EXPECT_EQ(Take(), (Journal{"Exit Int", "Enter Forwarding", "Exit Forwarding", "Enter Plain",
                               "Forwarding Enter returns"}));

    _machine.ChangeState<IntState>(1);
    EXPECT_EQ(Take(), (Journal{"Exit Plain", "Enter Int 1"}));
}

TEST_F(StateMachineTest, ExitWithoutACurrentStateOnlyRaisesOnExit) {
    _machine.Exit();
    EXPECT_EQ(Take(), (Journal{"OnExit"}));
}

TEST_F(StateMachineTest, ExitLeavesTheMachineWithoutACurrentState) {
    _machine.ChangeState<PlainState>();
    Take();

    _machine.Exit();
    EXPECT_EQ(Take(), (Journal{"Exit Plain", "OnExit"}));

    _machine.ChangeState<OtherPlainState>();
    EXPECT_EQ(Take(), (Journal{"Enter Other"}));
}

TEST_F(StateMachineTest, OnExitHandlersCanBeRemovedThroughTheInterface) {
    IStateMachine& machine = _machine;
    int calls = 0;
    const auto token = machine.SubscribeOnExit([&] { ++calls; });
    machine.Exit();
    machine.UnsubscribeOnExit(token);
    machine.Exit();

    EXPECT_EQ(calls, 1);
}

TEST(StateMachineDisposeTest, ExitsTheCurrentStateOnceAndDisposesOnlyDisposableStates) {
    Journal journal;
    StateMachine machine;
    machine.RegisterState(std::make_unique<DisposableState>(journal, "Disposable"));
    machine.RegisterState(std::make_unique<PlainState>(journal, "Plain"));
    machine.ChangeState<PlainState>();
    journal.clear();

    machine.Dispose();
    EXPECT_EQ(journal, (Journal{"Exit Plain", "Dispose Disposable"}));

    journal.clear();
    // The second Dispose finds no current state, so there is no Exit line, but the registered
    // state is disposed again. A disposable state must therefore tolerate repeated calls.
    machine.Dispose();
    EXPECT_EQ(journal, (Journal{"Dispose Disposable"}));
}

TEST(StateMachineRegistrationTest, KeyIsTheStaticTypeArgument) {
    Journal journal;
    StateMachine machine;
    // The explicit argument decides the key, not the object's dynamic type: the OtherPlainState
    // object answers to PlainState, and asking for OtherPlainState throws.
    machine.RegisterState<PlainState>(std::make_unique<OtherPlainState>(journal, "Other"));

    machine.ChangeState<PlainState>();
    EXPECT_EQ(journal, (Journal{"Enter Other"}));
    EXPECT_THROW(machine.ChangeState<OtherPlainState>(), std::logic_error);
}

TEST(StateMachineRegistrationTest, DuplicateOrNullRegistrationFailsNamingTheType) {
    Journal journal;
    StateMachine machine;
    machine.RegisterState(std::make_unique<PlainState>(journal, "Plain"));

    try {
        machine.RegisterState(std::make_unique<PlainState>(journal, "Again"));
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "DevUtilitiesTests::Flow::PlainState is already registered!");
    }
    EXPECT_THROW(machine.RegisterState(std::unique_ptr<IntState>()), std::invalid_argument);

    // The refused duplicate leaves the first registration alone, so Enter Plain is recorded and
    // not Enter Again.
    machine.ChangeState<PlainState>();
    EXPECT_EQ(journal, (Journal{"Enter Plain"}));
}

TEST(StateBaseTest, NullMachineIsRejected) {
    EXPECT_THROW(BootLikeState(nullptr), std::invalid_argument);
}

TEST(StateBaseTest, EnterAndExitLogTheShortTypeNameAtDebugLevel) {
    StateMachine machine;
    machine.RegisterState(std::make_unique<BootLikeState>(&machine));
    machine.RegisterState(std::make_unique<QuietState>(&machine));
    Platform::LogCapture capture;

    machine.ChangeState<BootLikeState>(0);
    machine.ChangeState<QuietState>(0);
    machine.Exit();

    const auto lines = capture.Lines();
    // Two enters and two exits happen, but QuietState's Enter logs nothing, which leaves three
    // lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Text, "Enter BootLikeState state");
    EXPECT_EQ(lines[1].Text, "Exit BootLikeState state");
    EXPECT_EQ(lines[2].Text, "Exit QuietState state");
    for (const auto& line : lines) {
        EXPECT_EQ(line.Level, Platform::LogLevel::Debug);
    }
}

}  // namespace
