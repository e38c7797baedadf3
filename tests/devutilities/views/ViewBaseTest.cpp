/*
 * Checks how a view connects a view model to buttons and shown text, and how it lets go of it
 * again. Initialize takes the model and sets up the bindings; from then on a press runs a model
 * command, the command writes Count, and the bound handler updates Shown and the log. Binding
 * another model, Dispose and destroying the view all end these connections. View and models share
 * one log, so tests can check the order of events across both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/ReactiveCollection.h"
#include "devutilities/reactivity/ReactiveProperty.h"
#include "devutilities/views/RelayCommand.h"
#include "devutilities/views/ViewBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"

using namespace DevUtilities;
using namespace DevUtilities::MVVM;
using DevUtilities::Reactivity::ReactiveCollection;
using DevUtilities::Reactivity::ReactiveProperty;

namespace {

class CounterViewModel final : public IViewModel, public IDisposable {
public:
    explicit CounterViewModel(std::vector<std::string>& log, std::string name)
        : _log(log), _name(std::move(name)) {}

    ReactiveProperty<int> Count{0};
    ReactiveCollection<int> Items;
    // The commands capture this, so a model has to stay at one address; the fixture creates it
    // through make_shared.
    RelayCommand<> Increment{[this] { Count.SetValue(Count.Value() + 1); }};
    RelayCommand<int> Add{[this](int amount) { Count.SetValue(Count.Value() + amount); }};

    void Dispose() override { _log.push_back("dispose " + _name); }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

class CounterView final : public ViewBase<CounterViewModel> {
public:
    CounterView(std::vector<std::string>& log, Platform::UI::Button& plus, Platform::UI::Button& plusFive)
        : _log(log), _plus(plus), _plusFive(plusFive) {}

    std::string Shown;
    const std::shared_ptr<CounterViewModel>& Bound() const { return ViewModel; }

protected:
    void DoBindings() override {
        // Runs the handler once during binding, so Shown is filled before Count ever changes and
        // each Initialize adds a show line.
        BindPropertyAndExecute<int>(ViewModel->Count, [this](const int& value) {
            Shown = std::to_string(value);
            _log.push_back("show " + Shown);
        });
        // Unlike the property binding, this one does not run at bind time.
        BindCollection<int>(ViewModel->Items,
                            [this](const auto&, const auto&) { _log.emplace_back("items changed"); });
        BindButton(_plus, ViewModel->Increment);
        // The 5 is the argument passed to Add on each press.
        BindButton<int>(_plusFive, ViewModel->Add, 5);
    }

private:
    std::vector<std::string>& _log;
    Platform::UI::Button& _plus;
    Platform::UI::Button& _plusFive;
};

class ViewBaseTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine, whose teardown still disposes view models
    Platform::Engine engine;
    Platform::GameObject* root = nullptr;
    Platform::UI::Button* plus = nullptr;
    Platform::UI::Button* plusFive = nullptr;
    CounterView* view = nullptr;

    void SetUp() override {
        engine.Scenes().Register(1, "test", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        root = &Platform::GameObject::Create("View");
        plus =
            &Platform::GameObject::Create("Plus", &root->GetTransform()).AddComponent<Platform::UI::Button>();
        plusFive = &Platform::GameObject::Create("PlusFive", &root->GetTransform())
                        .AddComponent<Platform::UI::Button>();
        // The arguments go on to the view's constructor, which keeps references to the buttons, so
        // both must exist first.
        view = &root->AddComponent<CounterView>(log, *plus, *plusFive);
    }

    std::shared_ptr<CounterViewModel> Make(const char* name) {
        return std::make_shared<CounterViewModel>(log, name);
    }
};

}  // namespace

TEST(RelayCommandTest, RunsUnlessItsConditionSaysNo) {
    int runs = 0;
    bool allowed = true;
    RelayCommand<> plain([&] { ++runs; });
    // The condition is asked on each Execute: 1 from plain and 10 from guarded add up to 11, while
    // 100 is refused without an error.
    RelayCommand<int> guarded([&](int n) { runs += n; }, [&] { return allowed; });
    plain.Execute();
    guarded.Execute(10);
    allowed = false;
    guarded.Execute(100);
    EXPECT_EQ(runs, 11);
}

TEST_F(ViewBaseTest, BindingsShowTheValueAtOnceAndFollowChanges) {
    auto model = Make("first");
    view->Initialize(model);
    EXPECT_EQ(view->Shown, "0");
    plus->Press();
    plusFive->Press();
    EXPECT_EQ(view->Shown, "6");
    model->Items.Add(1);
    EXPECT_EQ(log, (std::vector<std::string>{"show 0", "show 1", "show 6", "items changed"}));
}

TEST_F(ViewBaseTest, InitializingAgainDisposesTheFirstBindingFirst) {
    auto first = Make("first");
    auto second = Make("second");
    view->Initialize(first);
    // The handlers and button clicks tied to the first model must be released here, or one press
    // would run both commands.
    view->Initialize(second);
    log.clear();
    first->Count.SetValue(42);  // the first model no longer reaches the view
    first->Items.Add(1);
    EXPECT_TRUE(log.empty());
    plus->Press();  // and its command no longer runs on a click
    EXPECT_EQ(first->Count.Value(), 42);
    EXPECT_EQ(second->Count.Value(), 1);
    EXPECT_EQ(view->Shown, "1");
}

TEST_F(ViewBaseTest, DestroyingTheViewDisposesItsModelOnce) {
    auto model = Make("only");
    view->Initialize(model);
    view->DestroyInstance();
    // A frame is run before the check. The test's own pointer keeps the model usable, so the
    // silent write to Count below shows that the binding is gone, not the model.
    engine.RunFrames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dispose only"), 1);
    log.clear();
    model->Count.SetValue(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(ViewBaseTest, DisposeLetsTheModelGoAndMarksTheViewUnbound) {
    auto model = Make("only");
    std::weak_ptr<CounterViewModel> watch = model;
    // Moved in, so the test keeps no strong reference; if a button's click handler still held one
    // after Dispose, watch would not expire.
    view->Initialize(std::move(model));
    EXPECT_TRUE(view->IsInitialized());
    view->Dispose();
    EXPECT_FALSE(view->IsInitialized());
    EXPECT_EQ(view->Bound(), nullptr);
    EXPECT_TRUE(watch.expired());  // the buttons do not keep it either
    plus->Press();
    view->Dispose();  // twice is harmless
    EXPECT_EQ(std::count(log.begin(), log.end(), "dispose only"), 1);
}
