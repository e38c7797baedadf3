#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Sdk {

// The keys the services were handed (SDK keys, ad-unit ids, game and secret keys). Whatever the services
// write to disk passes through Redact first, so a key that travels as an event parameter (an ad-unit id
// in a revenue event, say) is never stored in the clear. Thread-safe.
class SecretRegistry {
public:
    // Texts shorter than this are not taken: redacting them would mangle ordinary words and numbers.
    static constexpr std::size_t MIN_SECRET_LENGTH = 6;

    void Register(std::string_view secret);
    // Every occurrence of a registered secret replaced by REDACTED.
    std::string Redact(std::string_view text) const;
    bool IsEmpty() const;

    static constexpr std::string_view REDACTED = "[redacted]";

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _secrets;
};

}  // namespace Platform::Sdk
