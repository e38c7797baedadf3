/*
 * Keeps a list of distinct strings, longest first, and replaces their occurrences in a text with a
 * fixed marker. Both sides share the list under one mutex, so a secret affects only the texts
 * redacted after it was registered.
 */
#include "platform/sdk/SecretRegistry.h"

#include <algorithm>

namespace Platform::Sdk {

void SecretRegistry::Register(std::string_view secret) {
    if (secret.size() < MIN_SECRET_LENGTH) {
        return;
    }
    std::lock_guard lock(_mutex);
    if (std::find(_secrets.begin(), _secrets.end(), secret) != _secrets.end()) {
        return;
    }
    _secrets.emplace_back(secret);
    // Longest first, so a secret that contains another is replaced whole.
    std::sort(_secrets.begin(), _secrets.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string SecretRegistry::Redact(std::string_view text) const {
    std::string result(text);
    std::lock_guard lock(_mutex);
    for (const std::string& secret : _secrets) {
        std::size_t at = result.find(secret);
        while (at != std::string::npos) {
            result.replace(at, secret.size(), REDACTED);
            // The search resumes behind the marker: a secret such as "redacted", which the marker
            // itself contains, would otherwise match its own replacement forever.
            at = result.find(secret, at + REDACTED.size());
        }
    }
    return result;
}

bool SecretRegistry::IsEmpty() const {
    std::lock_guard lock(_mutex);
    return _secrets.empty();
}

}  // namespace Platform::Sdk
