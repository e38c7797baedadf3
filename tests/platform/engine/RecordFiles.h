#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/SqliteKeyValueStore.h"

// Record files made and taken apart below the store, for the tests that damage them on purpose.
namespace PlatformTests {

// Opens the store, failing the test (with the store's reason) when it cannot.
inline std::unique_ptr<Platform::SqliteKeyValueStore> OpenOrFail(const std::filesystem::path& file) {
    std::string error;
    auto store = Platform::SqliteKeyValueStore::Open(file, error);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_EQ(error, "");
    return store;
}

// The names in a folder, sorted: what a refused or damaged record left beside it.
inline std::vector<std::string> FileNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every row of the entries table as "key|kind|type|hex of the value", sorted by key, read with a plain
// connection that changes nothing (immutable: no lock, no log).
inline std::vector<std::string> RawRows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot read " + file.string());
    }
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), hex(value) FROM entries ORDER BY key", -1,
                       &statement, nullptr);
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < 4; ++column) {
            const auto* text = sqlite3_column_text(statement, column);
            row += (column > 0 ? "|" : "") +
                   std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Runs SQL on a closed record (or a new file) with a plain connection, as another tool would.
inline void RawExec(const std::filesystem::path& file, const std::string& sql, bool create = false) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string error = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (code != SQLITE_OK) {
        throw std::runtime_error("SQL failed: " + error);
    }
}

// Runs `writes` on the store in a child that is then killed, so the write-ahead log stays beside the
// file with every write in it (a clean close would checkpoint and remove it).
inline void LeaveLog(const std::filesystem::path& file,
                     const std::function<void(Platform::SqliteKeyValueStore&)>& writes) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        std::string error;
        auto store = Platform::SqliteKeyValueStore::Open(file, error);
        if (store) {
            writes(*store);
            kill(getpid(), SIGKILL);
        }
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSIGNALED(status)) {
        throw std::runtime_error("the child writing the log was not killed");
    }
}

}  // namespace PlatformTests
