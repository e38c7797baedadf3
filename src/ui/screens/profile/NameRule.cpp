/*
 * Turns typed text into a name fit to store. The work is done on decoded code points, so that the
 * length limit and the blank checks see whole characters rather than UTF-8 bytes.
 */
#include "ui/screens/profile/NameRule.h"

#include <algorithm>
#include <cstddef>

#include "meta/record/Storage.h"
#include "platform/engine/Utf8.h"

namespace Swishfall::UI {

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// White space, and the invisible characters that would make a name look empty.
bool IsBlank(char32_t c) {
    switch (c) {
        case U' ':
        case 0x00A0:
        case 0x1680:
        case 0x180E:
        case 0x200B:
        case 0x200C:
        case 0x200D:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x2060:
        case 0x3000:
        case 0xFEFF:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

void Trim(std::u32string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    text.erase(text.begin(), first);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank);
    // base() is the position just after the last character kept; text that was all blank is
    // already empty here.
    text.erase(last.base(), text.end());
}

}  // namespace

std::string NameRule::Normalize(std::string_view edited) {
    std::u32string name = Platform::DecodeUtf8(edited);
    // Goes before the trim, because a control character is not blank and would shield the spaces
    // behind it.
    std::erase_if(name, IsControl);
    Trim(name);
    if (name.size() > static_cast<std::size_t>(CHARACTER_LIMIT)) {
        name.resize(static_cast<std::size_t>(CHARACTER_LIMIT));
        // The cut can leave a blank at the end: eleven letters, a space and a letter are cut to
        // twelve characters, then trimmed to eleven.
        Trim(name);
    }
    if (name.empty()) {
        return DEFAULT_NAME;
    }
    return Platform::EncodeUtf8(name);
}

void NameRule::Apply(Services::Storage& storage, std::string_view edited) {
    storage.Username.SetValue(Normalize(edited));
}

}  // namespace Swishfall::UI
