// Every text the player can read has its English, and the English folder holds nothing else: a new
// screen's Tr("…") without an entry, or an entry whose text the code no longer writes, fails here by
// name, at the merge that brings it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "meta/text/StringTable.h"
#include "platform/engine/DataNode.h"

namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = SWISHFALL_SOURCE_ASSETS;
const fs::path SOURCE_ROOT = ASSETS.parent_path();
const char* const ENGLISH = "strings/en";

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
    const std::regex call(R"re(\bTr\(\s*"((?:[^"\\]|\\.)*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE_ROOT / "src")) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) {
            continue;
        }
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // Comments show how to call it; they are not texts.
            if (const auto start = line.find_first_not_of(" \t");
                start != std::string::npos && line.compare(start, 2, "//") == 0) {
                continue;
            }
            for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it) {
                texts.emplace(Unescaped((*it)[1]),
                              fs::relative(path, SOURCE_ROOT).string() + ":" + std::to_string(number));
            }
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
