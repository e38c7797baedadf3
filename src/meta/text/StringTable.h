#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "devutilities/Event.h"
#include "platform/engine/DataNode.h"

// Player-visible texts are written in code as their Chinese original, which is also the key into the
// other languages' tables: the Chinese screen shows the code's own texts exactly, and a text with no
// translation still shows something a player can read.
namespace Swishfall::Meta::Text {

enum class Language : int { Chinese, English };

// "zh" and "en", as the record stores them.
const char* LanguageCode(Language language);
std::optional<Language> ParseLanguage(std::string_view code);

class StringTable {
public:
    struct Entry {
        std::string Translation;
        // The file and key that gave it, for messages.
        std::string Where;
    };

    // Merges one file's object of "原文": "translation" pairs. Throws Platform::DataError naming the file
    // and key when a value is not a non-empty string, when its placeholders ({0}, {1}, ...) are not
    // those of the original, or when another file already gave the key another translation.
    void Add(const Platform::DataNode& file);

    // Every *.json file of `folder` in name order, each named in messages as `shownAs`/<file name>
    // (other files, such as a README, are not read). Throws Platform::DataError.
    static StringTable LoadFolder(const std::filesystem::path& folder, const std::string& shownAs);

    // The translation of `original`, or nullptr when the table has none.
    const std::string* Find(std::string_view original) const;
    std::size_t Size() const { return _entries.size(); }
    const std::map<std::string, Entry, std::less<>>& Entries() const { return _entries; }

private:
    std::map<std::string, Entry, std::less<>> _entries;
};

// The placeholders {0} ... {9} of `pattern`, sorted, each once: what an original and its translation
// must agree on.
std::vector<int> Placeholders(std::string_view pattern);

// `pattern` with every {N} replaced by args[N]; a {N} without an argument stays as it is, so a fault in a
// table shows on the screen instead of crashing it.
std::string Format(std::string_view pattern, std::span<const std::string> args);

// The table that Tr reads; nullptr (as for Chinese, the default) shows the originals. The table must
// outlive its use: whoever sets it clears it before letting it go.
void SetActiveTable(Language language, const StringTable* table);
Language ActiveLanguage();
// Raised after SetActiveTable changed the language, so the screens on display can take their new texts.
DevUtilities::Event<>& LanguageChanged();

// `original` in the active language.
const std::string& Tr(const std::string& original);
// Marks a text kept in a constant or a table and shown later through Tr, so that the check that every shown
// text has its English finds it where it is written.
constexpr const char* TrKey(const char* original) {
    return original;
}
std::string Tr(const char* original);

namespace Detail {
inline std::string Argument(const std::string& value) {
    return value;
}
inline std::string Argument(std::string_view value) {
    return std::string(value);
}
inline std::string Argument(const char* value) {
    return value;
}
template <typename T>
requires std::is_arithmetic_v<T> std::string Argument(T value) {
    return std::to_string(value);
}
}  // namespace Detail

// A formatted text: Tr("关卡 {0}", level) translates the whole pattern, then fills it in, so that a
// language can put the number where its grammar wants it.
template <typename First, typename... Rest>
std::string Tr(const char* original, const First& first, const Rest&... rest) {
    const std::string values[] = {Detail::Argument(first), Detail::Argument(rest)...};
    return Format(Tr(std::string(original)), values);
}

}  // namespace Swishfall::Meta::Text
