#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/KeyValueStore.h"
#include "platform/engine/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// The player's record on disk: one SQLite file in write-ahead-log mode with one table,
// entries(key TEXT PRIMARY KEY, kind INTEGER, value), written through statements prepared at open.
//
// Durability: by default synchronous=NORMAL in WAL mode: each Set's commit is written to the log before it
// returns, so a killed process loses nothing already written (the game's promise), at a fraction of a device
// flush per write (see bench_store). SyncEveryCommit=true selects synchronous=FULL, which also survives a
// power loss, at one device flush per write.
//
// One owner: the file is opened with locking_mode=EXCLUSIVE and an exclusive lock is taken at open and
// held until the store is destroyed, so a second opener, in this process or another, waits BusyTimeout
// and fails with "... is in use by another running instance".
//
// Open never deletes, truncates or rewrites a file it cannot use (not a database, corrupt, another
// program's database, newer schema): it fails with an error naming the file. Reads are served from a
// mirror loaded at open. A write that fails (disk full, I/O error) is logged as an error naming the key
// and the file, and the mirror keeps the value that is really stored. Main thread only.
class SqliteKeyValueStore final : public IKeyValueStore {
public:
    static constexpr std::chrono::milliseconds DEFAULT_BUSY_TIMEOUT{1000};

    struct OpenOptions {
        // How long to wait for another owner of the file to let go before failing.
        std::chrono::milliseconds BusyTimeout = DEFAULT_BUSY_TIMEOUT;
        // FULL (true) or NORMAL (false) synchronous mode; see above.
        bool SyncEveryCommit = false;
    };

    // Creates missing parent directories and a new store if the file does not exist. On failure returns
    // nullptr and sets `error`.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file, std::string& error,
                                                     const OpenOptions& options);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0F) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    std::vector<std::string> Keys() const override { return _mirror.Keys(); }
    std::optional<StoredKind> KindOf(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    const std::filesystem::path& File() const { return _file; }

private:
    SqliteKeyValueStore(std::filesystem::path file, sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* erase);
    static std::unique_ptr<SqliteKeyValueStore> TryOpen(const std::filesystem::path& file, std::string& error,
                                                        const OpenOptions& options);

    template <class BindValue>
    bool Upsert(std::string_view key, StoredKind kind, BindValue bindValue);
    void ReportFailure(std::string_view action, std::string_view key, int code);

    std::filesystem::path _file;
    sqlite3* _db;
    sqlite3_stmt* _upsert;
    sqlite3_stmt* _erase;
    MemoryKeyValueStore _mirror;
};

}  // namespace Platform
