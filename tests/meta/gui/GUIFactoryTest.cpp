/*
 * Checks that the factory finds a view's template by its type, builds the view under the right
 * parent and passes its visible buttons to a setup callback. The factory only builds: a view
 * answers to presses after Initialize has given it a view model. A small yes/no popup with one
 * hidden button takes a view through that whole path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "devutilities/views/ViewBase.h"
#include "meta/gui/GUIFactory.h"
#include "meta/gui/PopupViewModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIBuilder.h"

using namespace Swishfall::Services;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Swishfall::UI::PopupViewModel;

namespace {

// A yes/no popup: the shape the unlock popups have.
class YesNoPopup final : public DevUtilities::MVVM::ViewBase<PopupViewModel> {
public:
    // BuildPopup fills both pointers. They must be set before Initialize, because the bindings
    // dereference them.
    Platform::UI::Button* Yes = nullptr;
    Platform::UI::Button* No = nullptr;

protected:
    void DoBindings() override {
        BindButton<bool>(*Yes, ViewModel->Close(), true);
        BindButton<bool>(*No, ViewModel->Close(), false);
    }
};

// No template is ever registered for this type, so asking for it exercises the failed lookup.
class OtherView final : public DevUtilities::MVVM::ViewBase<PopupViewModel> {
protected:
    void DoBindings() override {}
};

// Serves as the template's build function: it creates the widgets under the given parent and
// returns the view component, with its button pointers already set.
YesNoPopup& BuildPopup(Platform::Transform& parent) {
    Platform::GameObject& root =
        UIBuilder::CreateWidget(parent, "YesNoPopup", Layout::Centre({800.0F, 600.0F}));
    auto& view = root.AddComponent<YesNoPopup>();
    view.Yes =
        &UIBuilder::CreateButton(root.GetTransform(), "Yes", Layout::Centre({300.0F, 120.0F}, {200.0F, 0.0F}),
                                 Platform::UI::UIStyle::PRIMARY, "Yes");
    view.No =
        &UIBuilder::CreateButton(root.GetTransform(), "No", Layout::Centre({300.0F, 120.0F}, {-200.0F, 0.0F}),
                                 Platform::UI::UIStyle::SECONDARY, "No");
    // A button on a page that is not showing yet.
    Platform::GameObject& hidden = UIBuilder::CreateWidget(root.GetTransform(), "Hidden", Layout::Fill());
    UIBuilder::CreateButton(hidden.GetTransform(), "Later", Layout::Centre({100.0F, 100.0F}),
                            Platform::UI::UIStyle::PRIMARY, "");
    hidden.SetActive(false);
    return view;
}

class GUIFactoryTest : public ::testing::Test {
protected:
    Platform::Engine engine;
    Platform::GameObject* canvas = nullptr;
    // Names of the buttons passed to the setup callback, in order of arrival.
    std::vector<std::string> setUp;

    void SetUp() override {
        // The scene's own builder is empty, so the canvas is added by hand once the scene is
        // loaded.
        engine.Scenes().Register(1, "test", [](Platform::Scene&) {});
        engine.Scenes().LoadScene(1);
        canvas = &UIBuilder::CreateCanvas("Canvas", 0);
    }

    // The callback captures the fixture, so a factory made here must not outlive the test.
    GUIFactory Make(std::vector<ViewTemplate> templates) {
        return GUIFactory(std::move(templates), *canvas->GetComponent<Platform::UI::RectTransform>(),
                          [this](Platform::UI::Button& button) { setUp.push_back(button.Owner().Name()); });
    }
};

}  // namespace

TEST_F(GUIFactoryTest, CreatesTheViewUnderTheCanvasWithEveryVisibleButtonSetUp) {
    GUIFactory factory = Make({ViewTemplate::Of<YesNoPopup>(BuildPopup)});
    YesNoPopup& popup = factory.CreateView<YesNoPopup>();
    EXPECT_EQ(popup.Owner().Parent(), canvas);
    EXPECT_EQ(setUp, (std::vector<std::string>{"Yes", "No"}));  // the inactive page's button is skipped

    std::vector<bool> answers;
    // The view model's callback receives the value bound to the pressed button: true for Yes,
    // false for No.
    popup.Initialize(std::make_shared<PopupViewModel>([&](bool yes) { answers.push_back(yes); }));
    popup.Yes->Press();
    popup.No->Press();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    Platform::GameObject& holder = UIBuilder::CreateWidget(canvas->GetTransform(), "Holder", Layout::Fill());
    // Given a parent, the factory puts the view there instead of under the canvas.
    YesNoPopup& nested = factory.CreateView<YesNoPopup>(*holder.GetComponent<Platform::UI::RectTransform>());
    EXPECT_EQ(nested.Owner().Parent(), &holder);
}

TEST_F(GUIFactoryTest, MissingOrDoubleTemplatesAreSetUpErrors) {
    GUIFactory factory = Make({ViewTemplate::Of<YesNoPopup>(BuildPopup)});
    // A missing template shows up only when the view is requested, while a duplicate is refused as
    // soon as the factory is constructed.
    EXPECT_THROW(factory.CreateView<OtherView>(), std::logic_error);
    EXPECT_THROW(Make({ViewTemplate::Of<YesNoPopup>(BuildPopup), ViewTemplate::Of<YesNoPopup>(BuildPopup)}),
                 std::logic_error);
}
