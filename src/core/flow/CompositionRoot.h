#pragma once

#include <memory>

#include "core/match/audio/SoundPlayer.h"
#include "core/match/services/VibrationService.h"
#include "meta/gui/GUIFactory.h"
#include "meta/missions/MissionsService.h"
#include "meta/record/StorageHelper.h"
#include "ui/screens/helpers/GUIHelper.h"

namespace Platform {
class Camera;
class Engine;
class Haptics;
class IAudioOutput;
class IUIEventSystem;
class RandomGenerator;
}  // namespace Platform

namespace Platform::UI {
class RectTransform;
}

namespace DevUtilities::Services {
class CoroutineRunner;
class ICoroutineRunner;
}  // namespace DevUtilities::Services

namespace Swishfall::AudioSystem {
class SoundList;
}

namespace Swishfall::Services {
class GameConfig;
class IScreenFader;
class ScreenFader;
class SDK;
class Storage;
}  // namespace Swishfall::Services

namespace Swishfall::Meta::Missions {
class MissionsList;
}

namespace Swishfall::Meta::Skins {
class SkinsConfig;
}

namespace Swishfall::Flow {

// What the shell has already made: the engine with its UI event system and audio output, the loaded data
// and the started SDK facade. All of it must outlive the root.
struct CompositionRootInputs {
    Platform::Engine* Engine = nullptr;
    const AudioSystem::SoundList* SoundList = nullptr;
    const Services::GameConfig* GameConfig = nullptr;
    Services::Storage* Storage = nullptr;
    Platform::IUIEventSystem* EventSystem = nullptr;
    Platform::IAudioOutput* SoundsSource = nullptr;
    Meta::Missions::MissionsList* MissionsList = nullptr;
    const Meta::Skins::SkinsConfig* SkinsConfig = nullptr;
    Services::SDK* Sdk = nullptr;
    Platform::Haptics* Haptics = nullptr;
    Platform::RandomGenerator* Random = nullptr;
};

// The shared services of the whole run, each made once, in an order that satisfies every constructor. The
// scene objects among them (camera, canvas, task runner, fader) survive scene loads. The services that read
// the wall clock hold the engine's own, which a later SetWallClock redirects rather than replaces.
class CompositionRoot {
public:
    explicit CompositionRoot(const CompositionRootInputs& inputs);
    ~CompositionRoot();
    CompositionRoot(const CompositionRoot&) = delete;
    CompositionRoot& operator=(const CompositionRoot&) = delete;

    Platform::Engine& Engine() const { return *_inputs.Engine; }
    const AudioSystem::SoundList& SoundList() const { return *_inputs.SoundList; }
    const Services::GameConfig& GameConfig() const { return *_inputs.GameConfig; }
    Services::Storage& Storage() const { return *_inputs.Storage; }
    Platform::Camera& Camera() const { return *_camera; }
    Platform::UI::RectTransform& Canvas() const { return *_canvas; }
    Platform::IUIEventSystem& EventSystem() const { return *_inputs.EventSystem; }
    Services::IScreenFader& ScreenFader() const;
    Services::ScreenFader& Fader() const { return *_screenFader; }
    DevUtilities::Services::ICoroutineRunner& CoroutineRunner() const;
    Services::GUIFactory& GUIFactory() const { return *_guiFactory; }
    Services::SDK& Sdk() const { return *_inputs.Sdk; }
    AudioSystem::ISoundPlayer& SoundPlayer() const { return *_soundPlayer; }
    Platform::IAudioOutput& SoundsSource() const { return *_inputs.SoundsSource; }
    const Meta::Skins::SkinsConfig& SkinsConfig() const { return *_inputs.SkinsConfig; }
    Helpers::StorageHelper& StorageHelper() const { return *_storageHelper; }
    Helpers::MissionsService& MissionsService() const { return *_missionsService; }
    Services::VibrationService& VibrationService() const { return *_vibrationService; }
    Platform::RandomGenerator& Random() const { return *_inputs.Random; }
    Helpers::GUIHelper& GUIHelper() const { return *_guiHelper; }

private:
    CompositionRootInputs _inputs;
    Platform::Camera* _camera = nullptr;
    Platform::UI::RectTransform* _canvas = nullptr;
    Services::ScreenFader* _screenFader = nullptr;
    DevUtilities::Services::CoroutineRunner* _coroutineRunner = nullptr;
    std::unique_ptr<AudioSystem::SoundPlayer> _soundPlayer;
    std::unique_ptr<Services::GUIFactory> _guiFactory;
    std::unique_ptr<Helpers::StorageHelper> _storageHelper;
    std::unique_ptr<Helpers::MissionsService> _missionsService;
    std::unique_ptr<Services::VibrationService> _vibrationService;
    std::unique_ptr<Helpers::GUIHelper> _guiHelper;
};

}  // namespace Swishfall::Flow
