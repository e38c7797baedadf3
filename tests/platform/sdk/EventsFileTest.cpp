#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/DataNode.h"
#include "platform/engine/Log.h"
#include "platform/sdk/EventsFile.h"
#include "platform/sdk/SecretRegistry.h"

using namespace Platform;
using namespace Platform::Sdk;

namespace {

std::filesystem::path TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "swishfall-events-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(EventsFileTest, AppendsOneOrderedJsonObjectPerLineWithSecretsRedacted) {
    const auto dir = TempDirectory();
    SecretRegistry secrets;
    secrets.Register("unit-abcdef");
    secrets.Register("abc");  // too short to be taken
    const DateTime when = *DateTime::FromParts(2026, 12, 23, 14, 5, 9);
    EventsFile file(
        dir / "sub" / "events.jsonl", [when] { return when; }, secrets);

    ASSERT_TRUE(file.Append({"attribution",
                             "ad_revenue",
                             "ad_revenue",
                             {{"currency", std::string("USD")}, {"revenue", 0.5}},
                             {{"ad_unit", std::string("unit-abcdef")}, {"zeta", 1}, {"alpha", true}}}));
    ASSERT_TRUE(file.Append({"analytics", "design", "shop", {}, {}}));

    const auto lines = Lines(file.Path());
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(
        lines[0],
        R"({"time":"2026-12-23T14:05:09","source":"attribution","type":"ad_revenue","name":"ad_revenue",)"
        R"("currency":"USD","revenue":0.5,"fields":{"ad_unit":"[redacted]","zeta":1,"alpha":true}})");
    const DataNode second = ParseData(lines[1], "events");
    EXPECT_EQ(second.String("source"), "analytics");
    EXPECT_TRUE(second.Child("fields").Keys().empty());
    std::filesystem::remove_all(dir);
}

TEST(EventsFileTest, AFileThatCannotBeWrittenIsReportedOnceAndTheEventsDropped) {
    const auto dir = TempDirectory();
    SecretRegistry secrets;
    // A directory where the file should be.
    std::filesystem::create_directories(dir / "events.jsonl");
    EventsFile file(dir / "events.jsonl", nullptr, secrets);
    LogCapture log;
    EXPECT_FALSE(file.Append({"analytics", "design", "a", {}, {}}));
    EXPECT_FALSE(file.Append({"analytics", "design", "b", {}, {}}));
    int reports = 0;
    for (const auto& line : log.Lines()) {
        reports += line.Text.find("cannot be written") != std::string::npos ? 1 : 0;
        EXPECT_NE(line.Text.find("(it is a directory)"), std::string::npos) << line.Text;
    }
    EXPECT_EQ(reports, 1);
    std::filesystem::remove_all(dir);
}

TEST(EventsFileTest, TheFileRotatesAtItsLimitKeepingOnePreviousFile) {
    const auto dir = TempDirectory();
    SecretRegistry secrets;
    constexpr std::uintmax_t LIMIT = 1000;
    EventsFile file(dir / "events.jsonl", nullptr, secrets, LIMIT);
    EXPECT_EQ(file.PreviousPath(), dir / "events.jsonl.1");
    constexpr int EVENTS = 100;
    for (int i = 0; i < EVENTS; ++i) {
        ASSERT_TRUE(file.Append({"analytics", "design", "event_" + std::to_string(i), {}, {}}));
        EXPECT_LE(std::filesystem::file_size(file.Path()), LIMIT) << i;
    }
    // One previous file only, both under the limit, and between them the latest events in order.
    EXPECT_LE(std::filesystem::file_size(file.PreviousPath()), LIMIT);
    EXPECT_FALSE(std::filesystem::exists(dir / "events.jsonl.2"));
    std::vector<std::string> lines = Lines(file.PreviousPath());
    const std::vector<std::string> current = Lines(file.Path());
    lines.insert(lines.end(), current.begin(), current.end());
    ASSERT_GE(lines.size(), 2U);
    const int first = EVENTS - static_cast<int>(lines.size());
    EXPECT_GT(first, 0) << "older events were rotated away";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(ParseData(lines[i], "events").String("name"),
                  "event_" + std::to_string(first + static_cast<int>(i)));
    }
    std::filesystem::remove_all(dir);
}

TEST(EventsFileTest, AFileLeftOverTheLimitByAnEarlierRunRotatesBeforeItsFirstNewLine) {
    const auto dir = TempDirectory();
    SecretRegistry secrets;
    const std::string old(5000, 'x');
    std::ofstream(dir / "events.jsonl") << old << '\n';
    EventsFile file(dir / "events.jsonl", nullptr, secrets, 1000);
    ASSERT_TRUE(file.Append({"analytics", "design", "new", {}, {}}));
    EXPECT_EQ(Lines(file.PreviousPath()), std::vector<std::string>{old});
    ASSERT_EQ(Lines(file.Path()).size(), 1U);
    // A line longer than the whole limit still goes out, into a file of its own.
    ASSERT_TRUE(file.Append({"analytics", "design", std::string(2000, 'n'), {}, {}}));
    EXPECT_EQ(Lines(file.Path()).size(), 1U);
    EXPECT_EQ(ParseData(Lines(file.PreviousPath()).at(0), "events").String("name"), "new");
    std::filesystem::remove_all(dir);
}

TEST(EventsFileTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
    const auto dir = TempDirectory();
    SecretRegistry secrets;
    ASSERT_EQ(::mkfifo((dir / "events.jsonl").c_str(), 0600), 0);
    EventsFile file(dir / "events.jsonl", nullptr, secrets);
    LogCapture log;
    EXPECT_FALSE(file.Append({"analytics", "design", "a", {}, {}}));
    EXPECT_FALSE(file.Append({"analytics", "design", "b", {}, {}}));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1U) << log.Joined();
    EXPECT_NE(lines[0].Text.find("cannot be written to " + file.Path().string() + " (it is a fifo)"),
              std::string::npos)
        << lines[0].Text;
    std::filesystem::remove_all(dir);
}

TEST(EventsFileTest, ALineIsValidJsonWhateverTheCallerSent) {
    const auto dir = TempDirectory();
    SecretRegistry secrets;
    EventsFile file(dir / "events.jsonl", nullptr, secrets);
    // A field named like a member replaces that member's value where it stands, as a JSON object can hold
    // one member of a name; text that is not UTF-8 is written with U+FFFD.
    ASSERT_TRUE(file.Append({"analytics",
                             "design",
                             "bad\xFF",
                             {{"type", std::string("mine")}, {"fields", 1}},
                             {{"a", std::string("\xC3")}, {"a", 2.5}}}));
    const auto lines = Lines(file.Path());
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0],
              "{\"time\":\"\",\"source\":\"analytics\",\"type\":\"mine\",\"name\":\"bad\xEF\xBF\xBD\","
              "\"fields\":{\"a\":2.5}}");
    EXPECT_NO_THROW(ParseData(lines[0], "events"));
    std::filesystem::remove_all(dir);
}
