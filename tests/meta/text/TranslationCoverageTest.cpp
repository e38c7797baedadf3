// Every text the player can read has its English, and the English folder holds nothing else: a new
// screen's Tr("…") without an entry, or an entry whose text the code no longer writes, fails here by
// name, at the merge that brings it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "meta/text/StringTable.h"
#include "platform/engine/DataNode.h"

namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = SWISHFALL_SOURCE_ASSETS;
const fs::path SOURCE_ROOT = ASSETS.parent_path();
const char* const ENGLISH = "strings/en";

// The literal first arguments of the calls to `call` in a source text, as written between the quotes, with
// the line each starts on.
std::vector<std::pair<std::string, int>> CallLiterals(const std::string& text, const std::string& call) {
    std::vector<std::pair<std::string, int>> found;
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + call.size())) {
        const bool partOfAName =
            at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) != 0 || text[at - 1] == '_');
        const std::size_t quote = text.find_first_not_of(" \t\n", at + call.size());
        if (partOfAName || quote == std::string::npos || text[quote] != '"') {
            continue;
        }
        std::string literal;
        for (std::size_t i = quote + 1; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) {
                literal += text[i++];
            }
            literal += text[i];
        }
        found.emplace_back(literal,
                           1 + static_cast<int>(std::count(
                                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(quote), '\n')));
    }
    return found;
}

// What Tr shows and what TrKey marks for it to show later.
std::vector<std::pair<std::string, int>> TrLiterals(const std::string& text) {
    std::vector<std::pair<std::string, int>> found = CallLiterals(text, "Tr(");
    std::ranges::move(CallLiterals(text, "TrKey("), std::back_inserter(found));
    return found;
}

// A C++ string literal's text.
std::string Unescaped(const std::string& literal) {
    std::string text;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 1 < literal.size()) {
            const char next = literal[++i];
            text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            text += literal[i];
        }
    }
    return text;
}

// Each text the game shows through the table, with where it is written ("src/...cpp:12", "missions.json").
std::multimap<std::string, std::string> ShownTexts() {
    std::multimap<std::string, std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE_ROOT / "src")) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) {
            continue;
        }
        std::ifstream in(path);
        std::string source;
        // Comments show how to call it; they are not texts. Blanked, so the line numbers stay.
        for (std::string line; std::getline(in, line);) {
            const auto start = line.find_first_not_of(" \t");
            source += (start != std::string::npos && line.compare(start, 2, "//") == 0 ? "" : line) + "\n";
        }
        for (const auto& [literal, number] : TrLiterals(source)) {
            texts.emplace(Unescaped(literal),
                          fs::relative(path, SOURCE_ROOT).string() + ":" + std::to_string(number));
        }
    }
    // The texts that come from the data files.
    const Platform::DataNode missions = Platform::LoadDataFile(ASSETS / "missions.json");
    for (const Platform::DataNode& mission : missions.Array("missions")) {
        texts.emplace(mission.String("description"), mission.Where() + ".description");
    }
    const Platform::DataNode offers = Platform::LoadDataFile(ASSETS / "offers.json");
    for (const Platform::DataNode& offer : offers.Array("offers")) {
        texts.emplace(offer.String("title"), offer.Where() + ".title");
        texts.emplace(offer.String("description"), offer.Where() + ".description");
    }
    // The first-run name, until the player gives another.
    const Platform::DataNode record = Platform::LoadDataFile(ASSETS / "record.json");
    texts.emplace(record.Child("Username").String("default"), "record.json: Username.default");
    return texts;
}

}  // namespace

TEST(TranslationCoverageTest, EveryShownTextHasItsEnglishAndEveryEnglishTextIsShown) {
    const Swishfall::Meta::Text::StringTable english =
        Swishfall::Meta::Text::StringTable::LoadFolder(ASSETS / ENGLISH, std::string("assets/") + ENGLISH);
    const std::multimap<std::string, std::string> shown = ShownTexts();
    ASSERT_GT(shown.size(), 20U)
        << "the scan of src found almost no Tr(\"...\"): is it reading the right tree?";
    for (const auto& [text, where] : shown) {
        EXPECT_NE(english.Find(text), nullptr)
            << where << ": \"" << text << "\" has no English: add \"" << text
            << "\": \"...\" to the file of its area in assets/" << ENGLISH << "/ (see the README there)";
    }
    for (const auto& [text, entry] : english.Entries()) {
        EXPECT_TRUE(shown.contains(text))
            << entry.Where << ": \"" << text
            << "\" is not shown anywhere (no Tr(\"...\") in src and no mission, offer or first-run name "
               "writes it): remove the entry, or make its key the exact text the code writes";
    }
}
