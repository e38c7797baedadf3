/*
 * Checks that window settings survive a trip through their file, and that a file with bad content
 * is refused with a message. Both tests write into a temporary directory. The first goes through
 * WriteWindowSettings and ReadWindowSettings, while the second puts raw text on disk so that only
 * the reader is under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/WindowSettingsFile.h"
#include "platform/engine/TempDirectory.h"

using namespace Swishfall::App;

TEST(WindowSettingsFileTest, WhatIsWrittenIsReadBack) {
    PlatformTests::TempDirectory dir;
    const std::filesystem::path file = dir.Path() / WINDOW_SETTINGS_FILE;
    std::string problem;
    EXPECT_FALSE(ReadWindowSettings(file, problem));
    EXPECT_EQ(problem, "");  // no file yet is no problem

    // The second round overwrites the first, so a position of -300, 40 left in the file would show
    // up as a wrong X and Y.
    for (const Platform::WindowSettings& written : {Platform::WindowSettings{720, 1280, true, -300, 40},
                                                    Platform::WindowSettings{540, 960, false, {}, {}}}) {
        std::string error;
        ASSERT_TRUE(WriteWindowSettings(file, written, error)) << error;
        const auto read = ReadWindowSettings(file, problem);
        ASSERT_TRUE(read) << problem;
        EXPECT_EQ(read->Width, written.Width);
        EXPECT_EQ(read->Height, written.Height);
        EXPECT_EQ(read->Fullscreen, written.Fullscreen);
        EXPECT_EQ(read->X, written.X);
        EXPECT_EQ(read->Y, written.Y);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

TEST(WindowSettingsFileTest, AFileThatCannotBeUsedIsNamedAndIgnored) {
    struct Case {
        const char* Text;
        const char* Problem;
    };
    const Case cases[] = {
        {"{\"width\": 100, \"height\": 960}", "width"},
        {"{\"width\": 540, \"height\": 99999}", "height"},
        {"{\"width\": 540}", "height"},
        {"{\"width\": 540, \"height\": 960, \"x\": 10}", "x and y go together"},
        {"{\"width\": 540, \"height\": 960, \"zoom\": 2}", "zoom"},
        {"{\"width\": 540, \"height\": 960, \"fullscreen\": \"yes\"}", "fullscreen"},
        {"[1, 2]", "expected an object"},
        {"{\"width\": 5", "window.json"},
    };
    PlatformTests::TempDirectory dir;
    const std::filesystem::path file = dir.Path() / WINDOW_SETTINGS_FILE;
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the read below.
        std::ofstream(file, std::ios::trunc) << c.Text;
        std::string problem;
        EXPECT_FALSE(ReadWindowSettings(file, problem)) << c.Text;
        EXPECT_NE(problem.find(c.Problem), std::string::npos) << c.Text << " -> " << problem;
        // The message has to name the file as well as the bad key; for the cut-off text the file
        // name is all that is asked.
        EXPECT_NE(problem.find("window.json"), std::string::npos) << problem;
    }
}
