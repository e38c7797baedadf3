/*
 * Holds configuration text in three maps: defaults, fetched values and active values. A fetch
 * fills the fetched map from a JSON file, activation copies that map over the active one, and
 * GetValue looks in the active map and then in the defaults, so a fetched value stays invisible
 * until it is activated. Work asked for from outside passes through Later, which moves it to the
 * dispatcher and drops it if the service has been destroyed. ConfigValue converts the text to a
 * number or a boolean only when it is read.
 */
#include "platform/sdk/CloudConfigService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/engine/DataNode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Platform::Sdk {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<std::int64_t> ConfigValue::LongValue() const {
    std::int64_t value = 0;
    const char* begin = Text.data();
    const char* end = Text.data() + Text.size();
    // std::from_chars does not take a leading plus, so it is stepped over here: "+45" reads as 45.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    auto [at, error] = std::from_chars(begin, end, value);
    // Parsing must reach the end of the text, so "45s" and "4.5" give nullopt instead of 45 and 4;
    // a number beyond 64 bits sets the error.
    if (error != std::errc{} || at != end || begin == end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ConfigValue::DoubleValue() const {
    double value = 0.0;
    const char* begin = Text.data();
    const char* end = Text.data() + Text.size();
    auto [at, error] = std::from_chars(begin, end, value);
    // std::from_chars also accepts "inf" and "nan", which the isfinite test turns away; "1.5e3"
    // reads as 1500.
    if (error != std::errc{} || at != end || begin == end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ConfigValue::BooleanValue() const {
    const std::string lower = Lower(Text);
    if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") {
        return true;
    }
    if (lower == "false" || lower == "0" || lower == "no" || lower == "off") {
        return false;
    }
    return std::nullopt;
}

CloudConfigService::CloudConfigService(SdkDispatcher& dispatcher, std::filesystem::path file,
                                       CloudFetchMode mode, double fetchDelaySeconds)
    : _dispatcher(dispatcher), _file(std::move(file)), _mode(mode), _fetchDelaySeconds(fetchDelaySeconds) {}

CloudConfigService::~CloudConfigService() = default;

void CloudConfigService::Later(std::function<void()> action) {
    // Only a weak reference travels with the action. The service owns the one lasting strong
    // reference, so the token expires with it and the action is skipped instead of touching a
    // destroyed object.
    std::weak_ptr<int> alive = _alive;
    _dispatcher.Post([alive, action = std::move(action)] {
        if (!alive.expired()) {
            action();
        }
    });
}

void CloudConfigService::SetDefaults(const std::map<std::string, std::string>& defaults) {
    // The new set replaces the old one as a whole. It is inserted rather than assigned because the
    // two maps have different comparator types.
    _defaults.clear();
    _defaults.insert(defaults.begin(), defaults.end());
}

void CloudConfigService::FetchAsync(TimeSpan cacheExpiration,
                                    std::function<void(FetchTaskStatus)> onMainThread) {
    // From the worker too: the fetch itself starts on the main thread.
    Later([this, cacheExpiration, done = std::move(onMainThread)] {
        // The service can also go away during the delay, after the check in Later has passed, so
        // the timer carries its own token.
        std::weak_ptr<int> alive = _alive;
        _dispatcher.After(_fetchDelaySeconds, [this, alive, cacheExpiration, done] {
            if (!alive.expired()) {
                Fetch(cacheExpiration, done);
            }
        });
    });
}

void CloudConfigService::Fetch(TimeSpan cacheExpiration, const std::function<void(FetchTaskStatus)>& done) {
    const DateTime now = _dispatcher.GetEngine().WallClock().Now();
    auto finish = [&done](FetchTaskStatus status) {
        if (done) {
            done(status);
        }
    };
    // With an expiration of one hour, a success 20 minutes old completes at once without reading
    // the file, and one exactly an hour old is fetched again. A failure since then changes
    // LastStatus and so also forces a new fetch.
    if (cacheExpiration.Ticks > 0 && _hasFetched && _info.LastStatus == LastFetchStatus::Success &&
        now - _info.FetchTime < cacheExpiration) {
        finish(FetchTaskStatus::RanToCompletion);
        return;
    }
    // Touches only the status fields; values from an earlier successful fetch stay in place and
    // can still be activated.
    auto fail = [this, &finish](FetchFailureReason reason) {
        _info.LastStatus = LastFetchStatus::Failure;
        _info.Reason = reason;
        finish(FetchTaskStatus::Faulted);
    };
    switch (_mode) {
        case CloudFetchMode::Offline:
            fail(FetchFailureReason::Error);
            return;
        case CloudFetchMode::Throttled:
            _info.ThrottledEndTime = now.AddSeconds(THROTTLE_SECONDS);
            fail(FetchFailureReason::Throttled);
            return;
        case CloudFetchMode::Canceled:
            // Unlike a failure, a cancelled fetch leaves the fetch info as it was.
            finish(FetchTaskStatus::Canceled);
            return;
        case CloudFetchMode::FromFile:
            break;
    }

    // Values are gathered locally and moved into place only at the end, so a fetch that fails
    // midway changes none of the stored ones. A missing file leaves this map empty and still
    // counts as success.
    std::map<std::string, std::string, std::less<>> values;
    std::error_code error;
    if (std::filesystem::exists(_file, error)) {
        const std::string name = _file.filename().string();
        std::string content;
        try {
            content = ReadDataFileText(_file, name, MAX_FILE_BYTES);
        } catch (const DataError& e) {
            Log::Warning("Cloud remote configuration " + std::string(e.what()));
            fail(FetchFailureReason::Error);
            return;
        }
        // The parser would take a NUL byte for the end of the text and accept whatever follows.
        const nlohmann::json document = content.find('\0') == std::string::npos
                                            ? nlohmann::json::parse(content, nullptr, false)
                                            : nlohmann::json(nlohmann::json::value_t::discarded);
        if (document.is_discarded() || !document.is_object()) {
            Log::Warning("Cloud remote configuration " + name + " is not a JSON object");
            fail(FetchFailureReason::Error);
            return;
        }
        for (const auto& [key, value] : document.items()) {
            // Strings are stored without their JSON quotes; other values keep their JSON text, so
            // 5 becomes "5" and a nested object becomes its serialised form.
            values[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    _fetched = std::move(values);
    _hasFetched = true;
    _info.LastStatus = LastFetchStatus::Success;
    _info.Reason = FetchFailureReason::Invalid;
    _info.FetchTime = now;
    finish(FetchTaskStatus::RanToCompletion);
}

void CloudConfigService::ActivateAsync(std::function<void(bool activated)> onMainThread) {
    Later([this, done = std::move(onMainThread)] {
        // The comparison must come before the assignment, which makes the maps equal. Without a
        // successful fetch, or on a second activation of the same values, the result is false.
        const bool changed = _hasFetched && _fetched != _active;
        if (_hasFetched) {
            _active = _fetched;
        }
        if (done) {
            done(changed);
        }
    });
}

ConfigValue CloudConfigService::GetValue(std::string_view key) const {
    // A remote value wins even when its text is empty; the default is used only when the active
    // map lacks the key.
    if (auto it = _active.find(key); it != _active.end()) {
        return {ValueSource::RemoteValue, it->second};
    }
    if (auto it = _defaults.find(key); it != _defaults.end()) {
        return {ValueSource::DefaultValue, it->second};
    }
    return {};
}

}  // namespace Platform::Sdk
