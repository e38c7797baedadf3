/*
 * Loads translations from .json files, checks each against its original, and serves them at run
 * time. The original text is itself the key, so a text without a translation is shown as written.
 * LoadFolder fills a table through Add, SetActiveTable makes it current, and Tr reads it from
 * state shared by the whole program. That state only points at the table, so its owner must
 * replace it before destroying the table.
 */
#include "meta/text/StringTable.h"

#include <algorithm>
#include <system_error>

namespace Swishfall::Meta::Text {

const char* LanguageCode(Language language) {
    return language == Language::English ? "en" : "zh";
}

// The match is exact: "EN" or "en-US" gives no language, and the caller chooses the fallback.
std::optional<Language> ParseLanguage(std::string_view code) {
    if (code == "zh") {
        return Language::Chinese;
    }
    if (code == "en") {
        return Language::English;
    }
    return std::nullopt;
}

namespace {

constexpr std::string_view MISSION_VALUE = "$value";

// The digit of a {N} starting at `at`, or -1.
int PlaceholderAt(std::string_view pattern, std::size_t at) {
    // The size test keeps all three characters inside the pattern. Only one digit is recognised:
    // "{1}" gives 1, while "{12}" gives -1 and stays plain text.
    if (at + 2 < pattern.size() && pattern[at] == '{' && pattern[at + 1] >= '0' && pattern[at + 1] <= '9' &&
        pattern[at + 2] == '}') {
        return pattern[at + 1] - '0';
    }
    return -1;
}

std::string Listed(const std::vector<int>& placeholders) {
    if (placeholders.empty()) {
        return "none";
    }
    std::string text;
    for (const int index : placeholders) {
        // The indices 0 and 2 are listed as "{0}, {2}".
        text += (text.empty() ? "{" : ", {") + std::to_string(index) + "}";
    }
    return text;
}

}  // namespace

std::vector<int> Placeholders(std::string_view pattern) {
    std::vector<int> found;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (const int index = PlaceholderAt(pattern, at); index >= 0) {
            found.push_back(index);
        }
    }
    // Sorted and without repeats, so a translation may reorder or repeat placeholders: "{1} of
    // {0}, {1}" and "{0}/{1}" both give 0 and 1.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::string Format(std::string_view pattern, std::span<const std::string> args) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const int index = PlaceholderAt(pattern, at);
        // A placeholder without an argument stays visible: "{0}-{1}" with the single argument "A"
        // becomes "A-{1}". Inserted text is not scanned again, so braces inside an argument are
        // kept.
        if (index >= 0 && static_cast<std::size_t>(index) < args.size()) {
            text += args[static_cast<std::size_t>(index)];
            // The loop's own step adds the third character of the placeholder.
            at += 2;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

// Entries go in one by one, so a throw leaves the earlier ones in this table; LoadFolder then
// discards its whole table.
void StringTable::Add(const Platform::DataNode& file) {
    for (const std::string& key : file.Keys()) {
        const Platform::DataNode value = file.Child(key);
        if (key.empty()) {
            throw Platform::DataError(value.Where() + ": the original text is empty");
        }
        const std::string translation = value.AsString();
        if (translation.empty()) {
            throw Platform::DataError(value.Where() + ": the translation is empty");
        }
        const std::vector<int> wanted = Placeholders(key);
        if (const std::vector<int> given = Placeholders(translation); given != wanted) {
            throw Platform::DataError(value.Where() + ": the translation has the placeholders " +
                                      Listed(given) + ", the original " + Listed(wanted));
        }
        // The missions' templates fill in their target where "$value" stands.
        const bool originalHasValue = key.find(MISSION_VALUE) != std::string::npos;
        if (originalHasValue != (translation.find(MISSION_VALUE) != std::string::npos)) {
            throw Platform::DataError(
                value.Where() +
                (originalHasValue ? ": the translation lacks the original's " : ": the translation has a ") +
                "\"$value\"" + (originalHasValue ? "" : " the original has not"));
        }
        // try_emplace keeps the first entry. A repeat with the same translation is accepted; a
        // different one is an error that names the first place.
        const auto [it, added] = _entries.try_emplace(key, Entry{translation, value.Where()});
        if (!added && it->second.Translation != translation) {
            throw Platform::DataError(value.Where() + ": " + Platform::QuoteValue(key) +
                                      " is already translated differently at " + it->second.Where);
        }
    }
}

StringTable StringTable::LoadFolder(const std::filesystem::path& folder, const std::string& shownAs) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        throw Platform::DataError(shownAs + ": folder not found");
    }
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // The loop also stops on an error, so without this check a partly read folder would pass as
    // complete.
    if (error) {
        throw Platform::DataError(shownAs + ": cannot be read (" + error.message() + ")");
    }
    // Directory order is unspecified; sorting makes a conflict between files report the same
    // places on every run.
    std::sort(files.begin(), files.end());
    StringTable table;
    for (const std::filesystem::path& file : files) {
        table.Add(Platform::LoadDataFile(file, shownAs + "/" + file.filename().string()));
    }
    return table;
}

const std::string* StringTable::Find(std::string_view original) const {
    const auto it = _entries.find(original);
    return it == _entries.end() ? nullptr : &it->second.Translation;
}

namespace {
// Read on every frame's text updates and set once by the settings; the game runs on one thread.
Language activeLanguage = Language::Chinese;
const StringTable* activeTable = nullptr;
}  // namespace

void SetActiveTable(Language language, const StringTable* table) {
    const bool changed = language != activeLanguage || table != activeTable;
    activeLanguage = language;
    activeTable = table;
    // Handlers run after both values are set, so a Tr call inside one already gives the new
    // language. Setting the same state again raises nothing.
    if (changed) {
        LanguageChanged().Invoke();
    }
}

Language ActiveLanguage() {
    return activeLanguage;
}

DevUtilities::Event<>& LanguageChanged() {
    static DevUtilities::Event<> event;
    return event;
}

// The result may be the argument itself, so it must not outlive the string passed in.
const std::string& Tr(const std::string& original) {
    if (activeTable == nullptr) {
        return original;
    }
    const std::string* translation = activeTable->Find(original);
    return translation != nullptr ? *translation : original;
}

// Returns a copy, because the temporary string made here may be what the other overload returns by
// reference.
std::string Tr(const char* original) {
    return Tr(std::string(original));
}

}  // namespace Swishfall::Meta::Text
