#include "meta/text/StringTable.h"

namespace Swishfall::Meta::Text {

void StringTable::Add(const Platform::DataNode& file) {
    for (const std::string& key : file.Keys()) {
        const Platform::DataNode value = file.Child(key);
        const std::string translation = value.AsString();
        if (translation.empty()) {
            throw Platform::DataError(value.Where() + ": the translation is empty");
        }
        const auto [it, added] = _entries.try_emplace(key, Entry{translation, value.Where()});
        if (!added && it->second.Translation != translation) {
            throw Platform::DataError(value.Where() + ": \"" + key +
                                      "\" is already translated differently at " + it->second.Where);
        }
    }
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
    activeLanguage = language;
    activeTable = table;
}

Language ActiveLanguage() {
    return activeLanguage;
}

const std::string& Tr(const std::string& original) {
    if (activeTable == nullptr) {
        return original;
    }
    const std::string* translation = activeTable->Find(original);
    return translation != nullptr ? *translation : original;
}

std::string Tr(const char* original) {
    return Tr(std::string(original));
}

}  // namespace Swishfall::Meta::Text
