#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/DataNode.h"

// Player-visible texts are written in code as their Chinese original, which is also the key into the
// other languages' tables: the Chinese screen shows the code's own texts exactly, and a text with no
// translation still shows something a player can read.
namespace Swishfall::Meta::Text {

enum class Language : int { Chinese, English };

class StringTable {
public:
    // Merges one file's object of "原文": "translation" pairs. Throws Platform::DataError naming the file
    // and key when a value is not a non-empty string, or when another file already gave the key another
    // translation.
    void Add(const Platform::DataNode& file);

    // The translation of `original`, or nullptr when the table has none.
    const std::string* Find(std::string_view original) const;
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::string Translation;
        std::string Where;
    };
    std::map<std::string, Entry, std::less<>> _entries;
};

// The table that Tr reads; nullptr (the default) shows the originals. The table must outlive its use.
void SetActiveTable(Language language, const StringTable* table);
Language ActiveLanguage();

// `original` in the active language.
const std::string& Tr(const std::string& original);
std::string Tr(const char* original);

}  // namespace Swishfall::Meta::Text
