/*
 * Checks the given inputs, then builds the objects that last the whole run on top of them. The
 * scene objects come first, because the GUI factory needs the canvas; the plain services follow,
 * each after what it takes. The accessors hand out references to these objects, so they hold only
 * while the root lives.
 */
#include "core/flow/CompositionRoot.h"

#include <stdexcept>

#include "core/match/audio/ButtonSoundBinder.h"
#include "core/match/audio/SoundList.h"
#include "devutilities/services/CoroutineRunner.h"
#include "meta/gui/ScreenFader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "ui/screens/ScreenTemplates.h"

namespace Swishfall::Flow {

namespace {

constexpr int SCREENS_SORTING_ORDER = 100;

}  // namespace

CompositionRoot::CompositionRoot(const CompositionRootInputs& inputs) : _inputs(inputs) {
    // Checked before the first dereference, so a missing input ends construction with an exception
    // and no scene object has been made yet.
    if (!inputs.Engine || !inputs.SoundList || !inputs.GameConfig || !inputs.Storage || !inputs.EventSystem ||
        !inputs.SoundsSource || !inputs.MissionsList || !inputs.SkinsConfig || !inputs.Sdk ||
        !inputs.Haptics || !inputs.Random) {
        throw std::invalid_argument("CompositionRoot: every input must be given");
    }
    Platform::Engine& engine = *inputs.Engine;

    Platform::GameObject& cameraObject = engine.Scenes().GetActiveScene().CreateGameObject("Main Camera");
    Platform::GameObject::DontDestroyOnLoad(cameraObject);
    // The component belongs to its game object; the root keeps a plain pointer and never deletes
    // it. The same goes for the coroutine runner below.
    _camera = &cameraObject.AddComponent<Platform::Camera>();
    cameraObject.AddComponent<Platform::CameraBrain>();

    Platform::GameObject& canvas = Platform::UI::UIBuilder::CreateCanvas("Screens", SCREENS_SORTING_ORDER);
    Platform::GameObject::DontDestroyOnLoad(canvas);
    _canvas = canvas.GetComponent<Platform::UI::RectTransform>();

    _screenFader = &Services::ScreenFader::Create();

    Platform::GameObject& runner = engine.Scenes().GetActiveScene().CreateGameObject("CoroutineRunner");
    Platform::GameObject::DontDestroyOnLoad(runner);
    _coroutineRunner = &runner.AddComponent<DevUtilities::Services::CoroutineRunner>();

    // Must come before the GUI factory, whose button sound binder is set up with this player.
    _soundPlayer = std::make_unique<AudioSystem::SoundPlayer>(*inputs.SoundsSource);
    _guiFactory = std::make_unique<Services::GUIFactory>(
        UI::Views::ScreenTemplates(*inputs.Storage, *inputs.Sdk), *_canvas,
        AudioSystem::ButtonSoundBinder::SetupFor(*_soundPlayer, inputs.SoundList->UIClick()));
    _storageHelper = std::make_unique<Helpers::StorageHelper>(
        *inputs.Storage, *inputs.GameConfig, *inputs.SkinsConfig, engine.WallClock(), *inputs.Random);
    _missionsService = std::make_unique<Helpers::MissionsService>(
        *inputs.MissionsList, *inputs.Storage, *inputs.GameConfig, engine.WallClock(), *inputs.Random);
    _vibrationService = std::make_unique<Services::VibrationService>(*inputs.Storage, *inputs.Haptics);
    _guiHelper =
        std::make_unique<Helpers::GUIHelper>(*_guiFactory, *inputs.SkinsConfig, *inputs.Storage, *inputs.Sdk);
}

// The unique_ptr members go in reverse order of declaration: the GUI helper before the GUI factory
// it uses, the sound player last.
CompositionRoot::~CompositionRoot() = default;

// Defined here and not in the header, where the concrete class is only forward declared: turning
// it into its interface needs the full type.
Services::IScreenFader& CompositionRoot::ScreenFader() const {
    return *_screenFader;
}

DevUtilities::Services::ICoroutineRunner& CompositionRoot::CoroutineRunner() const {
    return *_coroutineRunner;
}

}  // namespace Swishfall::Flow
