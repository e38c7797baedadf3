#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
// What open keeps safe:
// - Only a file this class made is adopted. A new record is built under a temporary name and linked into
//   place whole, so a file at the record's name that does not begin with an SQLite header carrying our
//   application id (an empty file, one of a few bytes, a flipped header, another program's database) is
//   refused, whatever its size, and so are corrupt files and newer schemas: open fails with an error naming
//   the file and never deletes, truncates or rewrites it.
// - A write-ahead log beside the file that holds frames SQLite will not replay (a damaged header or a frame
//   of the current log whose checksum fails) is copied aside to "<file>-wal.damaged-<UTC time>" and
//   reported in one error line before anything is written; the record then goes on from what SQLite reads.
// - Entries this version cannot read (an unknown kind, a value of the wrong type, a NULL) are reported in
//   one warning each, read as the caller's default and held: a write to a held key changes only what this
//   session reads, until NotePlayerAction() says the player has acted; from then on a write replaces it.
// - Before the first write of a session to a record that existed before this open, one backup copy of the
//   record as opened is made with SQLite's backup API and moved over "<file>.backup" (BackupFileFor).
//
// Reads are served from a mirror loaded at open. A write that fails (disk full, I/O error) is logged as an
// error naming the key and the file, once per key; the mirror keeps the value that is really stored, and
// the failure is counted and passed to the failure listener. Main thread only.
class SqliteKeyValueStore final : public IKeyValueStore {
public:
    static constexpr std::chrono::milliseconds DEFAULT_BUSY_TIMEOUT{1000};

    struct OpenOptions {
        // How long to wait for another owner of the file to let go before failing.
        std::chrono::milliseconds BusyTimeout = DEFAULT_BUSY_TIMEOUT;
        // FULL (true) or NORMAL (false) synchronous mode; see above.
        bool SyncEveryCommit = false;
        // Keep "<file>.backup" before the first write of the session.
        bool KeepBackup = true;
    };

    // One write that did not reach the file.
    struct WriteFailure {
        std::string Key;
        // SQLite's extended result code.
        int Code = 0;
        // The device or file system is full (SQLITE_FULL).
        bool DiskFull = false;
    };
    using FailureListener = std::function<void(const WriteFailure&)>;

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
    // One SQLite transaction, committed by the outermost end. A write that fails inside it rolls back the
    // whole, mirror included, and the writes after it until the end are dropped and counted as failed.
    void BeginTransaction() override;
    void EndTransaction(bool commit) override;

    const std::filesystem::path& File() const { return _file; }
    // Where the backup copy of `file` is kept.
    static std::filesystem::path BackupFileFor(const std::filesystem::path& file);

    // The copy of a damaged write-ahead log kept aside at open; empty when there was none.
    const std::filesystem::path& DamagedLogCopy() const { return _damagedLogCopy; }
    // Keys of the entries held at open because they cannot be read, sorted.
    std::vector<std::string> HeldKeys() const;
    // The player has acted in this session: writes to held keys replace them from now on.
    void NotePlayerAction() { _playerActed = true; }

    // Writes (and deletes) that failed in this session.
    std::size_t FailedWrites() const { return _failedWrites; }
    // The first failure of the session, if any.
    const std::optional<WriteFailure>& FirstFailure() const { return _firstFailure; }
    // Called after every failed write, after it was logged.
    void SetFailureListener(FailureListener listener) { _failureListener = std::move(listener); }

private:
    SqliteKeyValueStore(std::filesystem::path file, sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* erase);
    static std::unique_ptr<SqliteKeyValueStore> TryOpen(const std::filesystem::path& file, std::string& error,
                                                        const OpenOptions& options);

    // True when a write to `key` may reach the file now; false for a held key before the player acted.
    bool Writable(std::string_view key) const;
    // Before the first write of the session: the backup copy, once.
    void KeepBackupOnce();
    template <class BindValue>
    bool Upsert(std::string_view key, StoredKind kind, BindValue bindValue);
    // `entry` false: a transaction's own step, which names no entry.
    void ReportFailure(std::string_view action, std::string_view key, int code, bool entry = true);
    // After a write that did not reach the file: no transaction is left open, and an enclosing one of ours
    // is undone in the mirror too.
    void RollBackAfterFailure();
    // A write inside a transaction that already failed: not made, counted and logged. True when dropped.
    bool DroppedByFailedTransaction(std::string_view key);

    std::filesystem::path _file;
    sqlite3* _db;
    sqlite3_stmt* _upsert;
    sqlite3_stmt* _erase;
    MemoryKeyValueStore _mirror;
    std::set<std::string, std::less<>> _held;
    bool _playerActed = false;
    // Whether a backup is still due before the next write.
    bool _backupDue = false;
    std::filesystem::path _damagedLogCopy;
    std::set<std::string, std::less<>> _failedKeys;
    std::size_t _failedWrites = 0;
    std::optional<WriteFailure> _firstFailure;
    FailureListener _failureListener;
    int _transactionDepth = 0;
    bool _transactionAbandoned = false;
    bool _transactionFailed = false;
    std::set<std::string, std::less<>> _heldBeforeTransaction;
};

}  // namespace Platform
