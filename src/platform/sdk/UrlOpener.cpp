/*
 * Checks an address strictly before handing it to SDL to open. Open passes on only what
 * IsOpenableUrl accepts, and logs both a refusal and an SDL failure.
 */
#include "platform/sdk/UrlOpener.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"

namespace Platform::Sdk {

namespace {

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > MAX_URL_LENGTH) {
        return false;
    }
    for (char c : url) {
        // Control characters, spaces, DEL and non-ASCII bytes are refused. That includes a zero
        // byte, which would cut the address short at the C string handed to SDL.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            return false;
        }
    }
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string_view authority = url.substr(
        hostStart, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - hostStart);
    // A host is required; credentials in the address are refused.
    return !authority.empty() && authority.find('@') == std::string_view::npos && authority.front() != ':';
}

bool DesktopUrlOpener::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open an address that is not a plain http or https URL");
        return false;
    }
    // A string_view need not end in a zero byte, which the C call requires.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("Cannot open the address: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace Platform::Sdk
