#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/DesktopControls.h"
#include "app/GameSession.h"
#include "app/automation/AutomationContext.h"
#include "platform/engine/DateTime.h"

namespace Platform {
class Engine;
class FrameWallClock;
class IAudioOutput;
class DeferredAudioOutput;
class Haptics;
class IKeyValueStore;
class SqliteKeyValueStore;
namespace Sdk {
class SdkServices;
}
namespace UI {
class Frontend;
class BannerPresenter;
class NoticePresenter;
}  // namespace UI
}  // namespace Platform

namespace Tarvo::TarvoToolKit::Runtime {
class ToolkitSession;
}

namespace Swishfall::Meta {
class AssetCatalog;
}

namespace Swishfall::Meta::Text {
class LanguageSetting;
class StringTable;
}  // namespace Swishfall::Meta::Text

namespace Swishfall::AudioSystem {
class SoundList;
}

namespace Swishfall::App {

struct GameHostOptions {
    std::filesystem::path AssetsDirectory;
    std::filesystem::path DataDirectory;
    bool Headless = true;
    std::string Version;
    // Marks the tutorial done in the record before the game starts.
    bool SkipTutorial = false;
    // "zh" or "en": stored as the player's choice before anything shows; empty keeps the stored one.
    std::string Language;
    // Headless, the wall clock starts here (else at the system's time) and then moves with the frames
    // only; the window reads the system's clock.
    std::optional<Platform::DateTime> ClockStart;
    // Marks the player's name asked in the record before the game starts.
    bool SkipNamePopup = false;
    // The window too runs as a headless run does, for a recording: the wall clock starts at ClockStart and
    // moves with the frames, and the cloud check runs on the main thread.
    bool FrameClock = false;
};

// What a host may be handed instead of making it itself.
struct GameHostParts {
    std::unique_ptr<Platform::IKeyValueStore> Record;
    std::shared_ptr<const AudioSystem::SoundList> Sounds;
};

// One running game with everything it stands on, built in the order the parts need and torn down in the
// reverse: the stored record and the data, sound and haptics, the engine, the frontend, the service
// stand-ins and the toolkit, and the game session entered at boot. The shell, the benchmarks and the
// end-to-end tests all start the game through it.
class GameHost {
public:
    // Nullptr with `error` set (one line naming the file, key or value at fault) when the game cannot start.
    static std::unique_ptr<GameHost> Start(const GameHostOptions& options, std::string& error);
    // The player record kept in `dataDirectory`, made if there is none; nullptr with `error` set.
    static std::unique_ptr<Platform::IKeyValueStore> OpenRecord(const std::filesystem::path& dataDirectory,
                                                                std::string& error);
    // Plays on `parts.Record` (one made in memory, say) instead of the one in the data directory; the
    // service stand-ins still write into that directory. A sound list given is shared rather than read.
    static std::unique_ptr<GameHost> Start(const GameHostOptions& options, GameHostParts parts,
                                           std::string& error);
    // The data files' sound list with its clips synthesized: most of a start-up, so that many short runs of
    // one process can share it. Nullptr with `error` naming the file and field at fault.
    static std::shared_ptr<const AudioSystem::SoundList> ReadSoundList(
        const std::filesystem::path& assetsDirectory, std::string& error);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Platform::Engine& Engine() { return *_engine; }
    GameSession& Session() { return *_session; }
    Platform::UI::Frontend& Frontend() { return *_frontend; }
    Platform::Sdk::SdkServices& Services() { return *_services; }
    // What the automation driver reads: state, level, coins, tickets and goals.
    const AutomationContext& Automation() const { return _automation; }
    // The notice the player sees when the record cannot be written or read in full.
    Platform::UI::NoticePresenter& Notice() { return *_notice; }
    // The desktop keys and the background pause.
    DesktopControls& Desktop() { return *_desktop; }

    // Starts opening the sound device on a worker thread; sounds before it is open are dropped. Call it
    // after the window opens, so that SDL's start-up never runs on two threads at once. Headless: nothing.
    void OpenAudioDevice();
    // Closes it, waiting for the worker if it is still opening; before the window closes.
    void CloseAudioDevice();

    // From now on the wall clock reads `start` plus the frames' time since, as a headless run's does: for a
    // run that turns headless after the start (no display for the window).
    void UseFrameClock(Platform::DateTime start);

    // Changes to the record that could not be stored in this session (disk full, I/O errors).
    std::size_t UnstoredChanges() const;
    // One line about them for the end of a run; empty when there were none.
    std::string UnstoredChangesSummary() const;

private:
    GameHost() = default;
    void StartDesktopControls(const std::filesystem::path& dataDirectory);
    void FillAutomation();
    void FillValues();
    // Tells the player, in the window, about a record that cannot be written or read in full.
    void WatchRecord();

    std::unique_ptr<Platform::IKeyValueStore> _store;
    // The same store when it is the record file, whose failures and damaged entries the player is told of.
    Platform::SqliteKeyValueStore* _recordFile = nullptr;
    std::unique_ptr<Meta::AssetCatalog> _catalog;
    std::shared_ptr<const Meta::Text::StringTable> _english;
    std::unique_ptr<Meta::Text::LanguageSetting> _language;
    std::shared_ptr<const AudioSystem::SoundList> _sounds;
    // Screens still hold the player and haptics while the engine tears down, so these come first.
    std::unique_ptr<Platform::IAudioOutput> _audio;
    // The same output in the window, until its device is asked to open.
    Platform::DeferredAudioOutput* _deferredAudio = nullptr;
    std::unique_ptr<Platform::Haptics> _haptics;
    std::unique_ptr<Platform::Engine> _engine;
    // Headless only: the engine's wall clock, which the automation's `clock` moves.
    std::shared_ptr<Platform::FrameWallClock> _frameClock;
    // What the player sees and touches comes before the service stand-ins, whose screens draw on it.
    std::unique_ptr<Platform::UI::Frontend> _frontend;
    std::unique_ptr<Platform::Sdk::SdkServices> _services;
    std::unique_ptr<Platform::UI::BannerPresenter> _banner;
    std::unique_ptr<Platform::UI::NoticePresenter> _notice;
    // Real time when the write-failure notice last appeared.
    std::optional<double> _failureNoticeShown;
    std::unique_ptr<Tarvo::TarvoToolKit::Runtime::ToolkitSession> _toolkit;
    std::unique_ptr<Services::SDK> _sdk;
    std::unique_ptr<GameSession> _session;
    // Its popup and its listener go before the session and the frontend they use.
    std::unique_ptr<DesktopControls> _desktop;
    AutomationContext _automation;
};

}  // namespace Swishfall::App
