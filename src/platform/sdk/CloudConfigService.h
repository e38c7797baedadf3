#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/DateTime.h"
#include "platform/sdk/SdkDispatcher.h"

namespace Platform::Sdk {

// How a fetch task ended.
enum class FetchTaskStatus : int { RanToCompletion, Faulted, Canceled };
enum class LastFetchStatus : int { Success, Failure, Pending };
enum class FetchFailureReason : int { Invalid, Throttled, Error };

struct FetchInfo {
    LastFetchStatus LastStatus = LastFetchStatus::Pending;
    FetchFailureReason Reason = FetchFailureReason::Invalid;
    DateTime FetchTime;
    DateTime ThrottledEndTime;
};

// What the "server" does with a fetch: serve the file, or fail in one of the ways a real one can.
enum class CloudFetchMode : int { FromFile, Offline, Throttled, Canceled };

enum class ValueSource : int { StaticValue, DefaultValue, RemoteValue };

// One configuration value. The service keeps every value as text; the typed readings convert it and are
// nullopt when the text does not convert. A key the service knows nothing of is a static value with
// empty text.
struct ConfigValue {
    ValueSource Source = ValueSource::StaticValue;
    std::string Text;

    // A whole decimal number in the 64-bit range, nothing else around it.
    std::optional<std::int64_t> LongValue() const;
    // A finite decimal number.
    std::optional<double> DoubleValue() const;
    // "true", "1", "yes", "on" or "false", "0", "no", "off", in any case.
    std::optional<bool> BooleanValue() const;
    const std::string& StringValue() const { return Text; }
};

// The cloud suite's remote configuration, on this machine. A fetch reads the JSON object in its file
// ({"test_1": 5, "test_3": "text", ...}; numbers and booleans keep their JSON text) a little later on the
// main thread; a missing file is a server without values. Fetched values take effect on activation.
// FetchAsync and ActivateAsync may be called from any thread and complete on the main thread; everything
// else is main thread only.
class CloudConfigService {
public:
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1U << 20U;
    static constexpr double THROTTLE_SECONDS = 3600.0;

    CloudConfigService(SdkDispatcher& dispatcher, std::filesystem::path file, CloudFetchMode mode,
                       double fetchDelaySeconds);
    ~CloudConfigService();
    CloudConfigService(const CloudConfigService&) = delete;
    CloudConfigService& operator=(const CloudConfigService&) = delete;

    void SetDefaults(const std::map<std::string, std::string>& defaults);
    // A cache expiration above zero serves the last successful fetch while it is younger than that.
    void FetchAsync(TimeSpan cacheExpiration, std::function<void(FetchTaskStatus)> onMainThread);
    // Reports whether the fetched values differed from the active ones.
    void ActivateAsync(std::function<void(bool activated)> onMainThread);

    FetchInfo Info() const { return _info; }
    ConfigValue GetValue(std::string_view key) const;
    const std::filesystem::path& File() const { return _file; }

private:
    void Fetch(TimeSpan cacheExpiration, const std::function<void(FetchTaskStatus)>& done);
    // Runs `action` on the main thread in a later pass, unless this object has gone by then.
    void Later(std::function<void()> action);

    SdkDispatcher& _dispatcher;
    std::filesystem::path _file;
    CloudFetchMode _mode;
    double _fetchDelaySeconds;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    FetchInfo _info;
    bool _hasFetched = false;
    std::map<std::string, std::string, std::less<>> _defaults;
    std::map<std::string, std::string, std::less<>> _fetched;
    std::map<std::string, std::string, std::less<>> _active;
};

}  // namespace Platform::Sdk
