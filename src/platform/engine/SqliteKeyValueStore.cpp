/*
 * Keeps typed key-value entries in a SQLite file and answers reads from an in-memory mirror filled
 * when the store opens. A write goes to the database first and reaches the mirror only if the
 * database took it; held keys are the exception, as their writes stay in the mirror until
 * _playerActed is set. Transactions span both sides: undoing one restores the mirror and the set
 * of held keys as well. Opening locks the file and checks it before adopting it, and a backup that
 * is due is made once, ahead of the first change.
 */
#include "platform/engine/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/StoreFileChecks.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

// Marks the file as ours in the database header, so a foreign database is never adopted.
constexpr int APPLICATION_ID = 0x53574653;
// Written to user_version of a new record; opening refuses a file with a higher number.
constexpr int SCHEMA_VERSION = 1;
constexpr std::size_t MAX_LOGGED_KEY_BYTES = 80;
// A log no longer than its header holds no frames, so opening skips the damage check for it.
constexpr std::size_t LOG_HEADER_SIZE = 32;

// The value column has no declared type, so SQLite stores what was bound without converting it.
// LoadEntries relies on that when it compares the stored type with the kind.
const char* const CREATE_SCHEMA =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
const char* const UPSERT_SQL =
    "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
const char* const DELETE_SQL = "DELETE FROM entries WHERE key = ?1";
const char* const SELECT_ALL_SQL = "SELECT key, kind, value FROM entries";

// sqlite3_close_v2 accepts a connection whose statements are still open and puts off the real
// close until they are finalized, so the order in which handles go away does not matter.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Connections here report extended codes. The low byte holds the primary one, so variants such as
// SQLITE_BUSY_SNAPSHOT count as busy as well.
bool IsBusy(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Takes the text from the connection's last error, so it must run before that connection is closed
// or used again. Only without a connection does the text come from the code.
std::string Describe(sqlite3* db, int code) {
    std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    switch (code & 0xFF) {
        case SQLITE_NOTADB:
            return "it is not a database (" + detail + ")";
        case SQLITE_CORRUPT:
            return "it is corrupt (" + detail + ")";
        case SQLITE_READONLY:
            return "it cannot be written (" + detail + ")";
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "it cannot be opened for writing (" + detail +
                   "); check the permissions of the file and its directory";
        default:
            return detail;
    }
}

// A key as it appears in a log line: bounded, with bytes outside printable ASCII escaped.
std::string Printable(std::string_view key) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text = "\"";
    for (std::size_t i = 0; i < key.size() && i < MAX_LOGGED_KEY_BYTES; ++i) {
        // Unsigned, so bytes from 0x80 up do not turn negative and index HEX out of bounds.
        const auto byte = static_cast<unsigned char>(key[i]);
        // Quote and backslash are escaped too, which keeps the logged text unambiguous: a newline
        // becomes \x0a and a quote \x22.
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            text += static_cast<char>(byte);
        } else {
            text += "\\x";
            text += HEX[byte >> 4];
            text += HEX[byte & 0xF];
        }
    }
    text += '"';
    if (key.size() > MAX_LOGGED_KEY_BYTES) {
        text += "... (" + std::to_string(key.size()) + " bytes)";
    }
    return text;
}

// What the player can do about a refused file, which is always left as it is.
std::string KeptFileHint(const fs::path& file) {
    std::string hint = "; it is left as it is: move it away to start a new record";
    std::error_code fsError;
    const fs::path backup = SqliteKeyValueStore::BackupFileFor(file);
    if (fs::is_regular_file(backup, fsError)) {
        hint += ", or copy \"" + backup.string() + "\" over it to go back to the last backup";
    }
    return hint;
}

// SQLite treats a null pointer as SQL NULL, so empty texts must point somewhere.
const char* NonNull(std::string_view text) {
    return text.empty() ? "" : text.data();
}

std::string_view ColumnBytes(sqlite3_stmt* statement, int column) {
    // The pointer is fetched before the size, the order SQLite recommends. The view lasts only
    // until the statement is stepped, reset or finalized, so QuickCheck and QueryText copy it.
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    // SQLite gives a null pointer for NULL and for a zero-length blob, so both come back as an
    // empty view.
    return data == nullptr ? std::string_view{} : std::string_view(static_cast<const char*>(data), size);
}

// Runs a statement that yields at most one integer.
int QueryInt(sqlite3* db, const char* sql, int& value) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const StatementHandle statement(raw);
    if (code != SQLITE_OK) {
        return code;
    }
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
        value = sqlite3_column_int(raw, 0);
        return SQLITE_OK;
    }
    // No row is no error: value keeps what the caller put in, which is 0 for both uses in TryOpen.
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// The first line of quick_check is "ok" for a sound file, else the first problem found.
int QuickCheck(sqlite3* db, std::string& firstLine) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &raw, nullptr);
    const StatementHandle statement(raw);
    if (code != SQLITE_OK) {
        return code;
    }
    code = sqlite3_step(raw);
    // Unlike in the other query helpers, a missing row is not success here: SQLITE_DONE goes back
    // as it is, and TryOpen treats it as a failure, so a check without a verdict does not pass.
    if (code != SQLITE_ROW) {
        return code;
    }
    firstLine = std::string(ColumnBytes(raw, 0));
    return SQLITE_OK;
}

int QueryText(sqlite3* db, const char* sql, std::string& value) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const StatementHandle statement(raw);
    if (code != SQLITE_OK) {
        return code;
    }
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
        value = std::string(ColumnBytes(raw, 0));
        return SQLITE_OK;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int Prepare(sqlite3* db, const char* sql, StatementHandle& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code;
}

// Makes a new file's directory entry durable too; SQLite syncs the directory for its log, not for the
// database file itself.
void SyncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

const char* SqliteTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "NULL";
    }
}

std::string KindName(int kind) {
    switch (kind) {
        case static_cast<int>(StoredKind::Int):
            return "an int entry";
        case static_cast<int>(StoredKind::Float):
            return "a float entry";
        case static_cast<int>(StoredKind::String):
            return "a string entry";
        default:
            return "an entry of unknown kind " + std::to_string(kind);
    }
}

// Loads every entry into the mirror. Rows that this version cannot read are reported once each, left in the
// file untouched and named in `held`.
int LoadEntries(sqlite3* db, const std::string& name, MemoryKeyValueStore& mirror,
                std::set<std::string, std::less<>>& held) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, SELECT_ALL_SQL, -1, &raw, nullptr);
    const StatementHandle statement(raw);
    if (code != SQLITE_OK) {
        return code;
    }
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const std::string_view key = ColumnBytes(raw, 0);
        const int kind = sqlite3_column_int(raw, 1);
        const int type = sqlite3_column_type(raw, 2);
        // The range is tested at 64 bits before narrowing. A value of 2147483648 under the Int
        // kind falls through to the last branch and is held, where a plain cast would make it
        // negative.
        if (kind == static_cast<int>(StoredKind::Int) && type == SQLITE_INTEGER &&
            sqlite3_column_int64(raw, 2) >= std::numeric_limits<std::int32_t>::min() &&
            sqlite3_column_int64(raw, 2) <= std::numeric_limits<std::int32_t>::max()) {
            mirror.SetInt(key, static_cast<std::int32_t>(sqlite3_column_int64(raw, 2)));
        } else if (kind == static_cast<int>(StoredKind::Float) &&
                   (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            // SetFloat binds a float widened to double, so narrowing gives back the same value. An
            // integer is accepted as a number too.
            mirror.SetFloat(key, static_cast<float>(sqlite3_column_double(raw, 2)));
        } else if (kind == static_cast<int>(StoredKind::Float) && type == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            mirror.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
        } else if (kind == static_cast<int>(StoredKind::String) &&
                   (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
            mirror.SetString(key, ColumnBytes(raw, 2));
        } else {
            std::string what = KindName(kind) + " holding " + SqliteTypeName(type);
            if (kind == static_cast<int>(StoredKind::Int) && type == SQLITE_INTEGER) {
                what =
                    "an int entry holding " + std::to_string(sqlite3_column_int64(raw, 2)) + ", out of range";
            }
            held.emplace(key);
            Log::Warning("The entry " + Printable(key) + " in " + name + " cannot be read (" + what +
                         "): it is kept as it is, and the game reads its default until the player's play "
                         "writes it");
        }
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Builds a new, empty record under a temporary name beside `path` and links it into place whole, so the
// record's name never shows a half-made file. Returns the reason it failed, or an empty string. A file that
// appeared at `path` meanwhile (another instance starting) stays and goes through the checks that follow.
std::string CreateRecord(const fs::path& path) {
    // mkstemp creates the file under a unique name in the target's own directory, because neither
    // link nor rename works across file systems. SQLite takes the empty file for a new, empty
    // database.
    std::string pattern = path.string() + ".new-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return "cannot create a new record beside it (" + std::string(std::strerror(errno)) + ")";
    }
    ::close(fd);
    const fs::path temp(pattern);
    // SQLite can leave a rollback journal beside the temporary file when a commit fails, so both
    // names are removed.
    const auto removeTemp = [&] {
        std::error_code ignored;
        fs::remove(temp, ignored);
        fs::remove(pattern + "-journal", ignored);
    };
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
    DatabaseHandle db(raw);
    // Identity, version and table are set in one transaction, so the temporary file gets all three
    // or none.
    const std::string init = "BEGIN; PRAGMA application_id=" + std::to_string(APPLICATION_ID) +
                             "; PRAGMA user_version=" + std::to_string(SCHEMA_VERSION) + "; " +
                             CREATE_SCHEMA + " COMMIT;";
    if (code == SQLITE_OK) {
        code = sqlite3_exec(raw, init.c_str(), nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        // Read before db.reset(), since Describe asks the connection for its message.
        std::string reason = Describe(raw, code);
        db.reset();
        removeTemp();
        return "cannot create a new record (" + reason + ")";
    }
    // Rollback-journal mode with synchronous=FULL: the commit above is on the device already.
    db.reset();
    // link refuses to overwrite, so a record that another instance put there first survives.
    // EEXIST then counts as success, and TryOpen checks that file like one that was there from the
    // start.
    if (::link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST) {
        // A file system without hard links: a rename, which could replace a file made in this instant.
        std::error_code fsError;
        if (!fs::exists(path, fsError)) {
            fs::rename(temp, path, fsError);
        }
        if (fsError) {
            removeTemp();
            return "cannot put a new record in place (" + fsError.message() + ")";
        }
    }
    // After a link the temporary name is just a second name for the record, and after a rename it
    // is gone already; removing it suits both cases.
    removeTemp();
    SyncDirectory(path.parent_path());
    return {};
}

}  // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const fs::path& file, std::string& error) {
    return Open(file, error, OpenOptions{});
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const fs::path& file, std::string& error,
                                                               const OpenOptions& options) {
    error.clear();
    fs::path log = file;
    log += "-wal";
    std::error_code fsError;
    // Asked before TryOpen runs, since only a log that this attempt created may be taken away
    // afterwards.
    const bool logExisted = fs::exists(log, fsError);
    auto store = TryOpen(file, error, options);
    // Reading a file in WAL mode creates an empty log beside it; a failed attempt takes back only that.
    if (!store && !logExisted && fs::is_regular_file(log, fsError) && fs::file_size(log, fsError) == 0) {
        fs::remove(log, fsError);
    }
    return store;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::TryOpen(const fs::path& file, std::string& error,
                                                                  const OpenOptions& options) {
    const std::chrono::milliseconds busyTimeout = options.BusyTimeout;
    std::error_code fsError;
    // Absolute, so SQLite never reads a name like "file:..." as a URI.
    const fs::path path = file.empty() ? file : fs::absolute(file, fsError);
    const std::string name = "\"" + path.string() + "\"";
    // Fills in error and returns a null pointer constant, which converts to the unique_ptr result,
    // so each failure below is a single return.
    const auto fail = [&](const std::string& reason) {
        error = "Cannot open the store " + name + ": " + reason;
        return nullptr;
    };
    if (file.empty()) {
        return fail("no file name given");
    }
    if (fsError) {
        return fail(fsError.message());
    }
    const fs::path directory = path.parent_path();
    fs::create_directories(directory, fsError);
    if (fsError) {
        return fail("cannot create the directory \"" + directory.string() + "\" (" + fsError.message() + ")");
    }
    const fs::file_status status = fs::status(path, fsError);
    if (fs::is_directory(status)) {
        return fail("a directory is in the way");
    }
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        return fail("it is not a regular file");
    }
    if (!existed) {
        // Fails early, and without leaving anything behind, where nothing can be written.
        if (::access(directory.c_str(), W_OK) != 0) {
            return fail("it cannot be opened for writing (" + std::string(std::strerror(errno)) +
                        "); check the permissions of the file and its directory");
        }
        // A log without its record belongs to a record that is gone: SQLite would replay it onto the new one.
        fs::path orphan = path;
        orphan += "-wal";
        if (fs::is_regular_file(orphan, fsError) && fs::file_size(orphan, fsError) > 0) {
            fs::path base = orphan;
            base += ".orphaned";
            std::string moveError;
            const fs::path kept = MoveAside(orphan, base, moveError);
            if (kept.empty()) {
                return fail("its write-ahead log \"" + orphan.string() +
                            "\" is there without it and cannot be moved aside (" + moveError + ")");
            }
            Log::Error("The write-ahead log \"" + orphan.string() +
                       "\" was there without its record: a new record is started and the log is kept as \"" +
                       kept.string() + "\"");
        }
        if (const std::string reason = CreateRecord(path); !reason.empty()) {
            return fail(reason);
        }
    }
    if (const std::string reason = ForeignDatabaseReason(path, APPLICATION_ID); !reason.empty()) {
        return fail(reason + KeptFileHint(path));
    }

    sqlite3* rawDb = nullptr;
    // There is no CREATE flag: the record exists by now, and a file that vanished in the meantime
    // is reported instead of being replaced by an empty one.
    int code = sqlite3_open_v2(path.c_str(), &rawDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
    DatabaseHandle db(rawDb);
    if (code != SQLITE_OK) {
        return fail(Describe(rawDb, code));
    }
    // Until the file is known to be ours, closing must not checkpoint a log into it.
    sqlite3_db_config(rawDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(rawDb, static_cast<int>(busyTimeout.count()));
    // SQLite falls back to a read-only connection when it cannot open the file for writing, so a
    // successful open alone does not prove that writes will work.
    if (sqlite3_db_readonly(rawDb, "main") == 1) {
        return fail("it cannot be written (read-only file or directory)");
    }

    // Sorts a failure by its primary code: busy means another instance, not a database or corrupt
    // adds the hint about moving the file away, and the rest gets SQLite's own text.
    const auto failWith = [&](int failure) {
        if (IsBusy(failure)) {
            return fail("it is in use by another running instance (waited " +
                        std::to_string(busyTimeout.count()) + " ms)");
        }
        const int primary = failure & 0xFF;
        const bool unusable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
        return fail(Describe(rawDb, failure) + (unusable ? KeptFileHint(path) : std::string()));
    };
    // Exclusive locking mode keeps every lock taken from here on until the connection closes; set before the
    // first access, it also keeps the log index in memory rather than in a shared -shm file.
    code = sqlite3_exec(rawDb, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    // Another instance holding the record shows up here, as a busy code once the busy timeout has
    // run out.
    if (code == SQLITE_OK) {
        code = sqlite3_exec(rawDb, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        return failWith(code);
    }

    // The file is ours alone now, and SQLite has only read its log: frames it will not replay are copied
    // aside before the first write starts the log over them.
    fs::path log = path;
    log += "-wal";
    fs::path damagedLogCopy;
    if (fs::is_regular_file(log, fsError) && fs::file_size(log, fsError) > LOG_HEADER_SIZE) {
        std::string readError;
        const std::string bytes = ReadFileBytes(log, std::string::npos, readError);
        // A log that cannot be read stops the open, because its damage cannot be judged and later
        // writes could overwrite it.
        if (!readError.empty()) {
            return fail("its write-ahead log \"" + log.string() + "\" cannot be read (" + readError + ")");
        }
        // An empty result means no damage was found. Otherwise the copy must succeed before going
        // on: later writes reuse the log, and without a copy the frames SQLite skipped would be
        // lost.
        if (const std::string damage = WriteAheadLogDamage(bytes); !damage.empty()) {
            fs::path base = log;
            base += ".damaged";
            std::string copyError;
            damagedLogCopy = WriteNewCopy(base, bytes, copyError);
            if (damagedLogCopy.empty()) {
                return fail("its write-ahead log \"" + log.string() + "\" is damaged (" + damage +
                            ") and cannot be copied aside (" + copyError + "); nothing was changed");
            }
            SyncDirectory(directory);
            Log::Error("The write-ahead log \"" + log.string() + "\" of the record is damaged: " + damage +
                       ". The changes from there on cannot be read and the record goes on without them; the "
                       "log is kept as \"" +
                       damagedLogCopy.string() + "\"");
        }
    }

    std::string check;
    code = QuickCheck(rawDb, check);
    if (code != SQLITE_OK) {
        return failWith(code);
    }
    if (check != "ok") {
        return fail("it is corrupt (" + check + ")" + KeptFileHint(path));
    }
    int applicationId = 0;
    int version = 0;
    code = QueryInt(rawDb, "PRAGMA application_id", applicationId);
    if (code == SQLITE_OK) {
        code = QueryInt(rawDb, "PRAGMA user_version", version);
    }
    if (code != SQLITE_OK) {
        return failWith(code);
    }
    if (applicationId != APPLICATION_ID) {
        return fail("it is a database of another program" + KeptFileHint(path));
    }
    if (version > SCHEMA_VERSION) {
        return fail("it was written by a newer version (schema " + std::to_string(version) + ")");
    }
    // The journal mode cannot change inside a transaction, so the one that covered the checks ends
    // first. Exclusive locking mode keeps the lock past the commit.
    code = sqlite3_exec(rawDb, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return failWith(code);
    }

    std::string journalMode;
    code = QueryText(rawDb, "PRAGMA journal_mode=WAL", journalMode);
    if (code != SQLITE_OK) {
        return failWith(code);
    }
    if (journalMode != "wal") {
        return fail("it cannot use a write-ahead log (journal mode stays \"" + journalMode + "\")");
    }
    // In WAL mode FULL syncs the log at each commit, while NORMAL can lose the latest commits in a
    // power cut but does not corrupt the file.
    code =
        sqlite3_exec(rawDb, options.SyncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                     nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return failWith(code);
    }

    StatementHandle upsert;
    StatementHandle erase;
    // Preparing the statements also tests the schema: a missing table or column fails here rather
    // than at the first write.
    code = Prepare(rawDb, UPSERT_SQL, upsert);
    if (code == SQLITE_OK) {
        code = Prepare(rawDb, DELETE_SQL, erase);
    }
    if (code != SQLITE_OK) {
        return fail("it has no usable entries table (" + std::string(sqlite3_errmsg(rawDb)) + ")");
    }
    MemoryKeyValueStore mirror;
    std::set<std::string, std::less<>> held;
    code = LoadEntries(rawDb, name, mirror, held);
    if (code != SQLITE_OK) {
        return failWith(code);
    }
    // The file has passed its checks, so closing may fold the log into it again.
    sqlite3_db_config(rawDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::unique_ptr<SqliteKeyValueStore> store(
        new SqliteKeyValueStore(path, db.release(), upsert.release(), erase.release()));
    store->_mirror = std::move(mirror);
    store->_held = std::move(held);
    // A record made by this open has nothing worth a backup, and an older backup stays.
    store->_backupDue = options.KeepBackup && existed;
    store->_damagedLogCopy = std::move(damagedLogCopy);
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(fs::path file, sqlite3* db, sqlite3_stmt* upsert,
                                         sqlite3_stmt* erase)
    : _file(std::move(file)), _db(db), _upsert(upsert), _erase(erase) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // Statements go first, since sqlite3_close refuses a connection that still has unfinalized
    // ones.
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_erase);
    const int code = sqlite3_close(_db);
    if (code != SQLITE_OK) {
        Log::Error("Closing the store \"" + _file.string() + "\" failed: " + sqlite3_errstr(code));
        sqlite3_close_v2(_db);
    }
}

fs::path SqliteKeyValueStore::BackupFileFor(const fs::path& file) {
    fs::path backup = file;
    backup += ".backup";
    return backup;
}

std::vector<std::string> SqliteKeyValueStore::HeldKeys() const {
    return {_held.begin(), _held.end()};
}

bool SqliteKeyValueStore::Writable(std::string_view key) const {
    // A held key has a row in the file that could not be read. Until _playerActed is set, the
    // setters and DeleteKey change only the mirror for such a key, and the row stays as it was.
    return _playerActed || _held.find(key) == _held.end();
}

void SqliteKeyValueStore::KeepBackupOnce() {
    if (!_backupDue) {
        return;
    }
    // Cleared before the attempt, so a failed backup is logged once and not tried again at each
    // write.
    _backupDue = false;
    const fs::path backup = BackupFileFor(_file);
    fs::path temp = backup;
    temp += ".new";
    std::error_code ignored;
    // Removes what an interrupted run may have left, which would otherwise be opened as the
    // destination.
    fs::remove(temp, ignored);
    sqlite3* rawDestination = nullptr;
    int code = sqlite3_open_v2(temp.c_str(), &rawDestination,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    DatabaseHandle destination(rawDestination);
    if (code == SQLITE_OK) {
        // Copies through SQLite's backup interface, so changes still in the log are included; a
        // plain copy of the database file would miss them.
        sqlite3_backup* backupRun = sqlite3_backup_init(rawDestination, "main", _db, "main");
        if (backupRun == nullptr) {
            code = sqlite3_extended_errcode(rawDestination);
        } else {
            // -1 copies all remaining pages in one step, so success is SQLITE_DONE. The result of
            // finish counts only then; if the step itself failed, its own code is kept.
            code = sqlite3_backup_step(backupRun, -1);
            const int finished = sqlite3_backup_finish(backupRun);
            code = code == SQLITE_DONE ? finished : code;
        }
    }
    const std::string reason = Describe(rawDestination, code);
    // Rollback-journal mode with synchronous=FULL: the copy is on the device when the backup commits.
    const int closed = sqlite3_close(destination.release());
    // Working under a temporary name leaves the previous backup in place until the new one is
    // complete; rename then replaces it in a single step.
    if (code == SQLITE_OK && closed == SQLITE_OK) {
        fs::rename(temp, backup, ignored);
        if (!ignored) {
            SyncDirectory(backup.parent_path());
            return;
        }
    }
    fs::remove(temp, ignored);
    fs::path journal = temp;
    journal += "-journal";
    fs::remove(journal, ignored);
    Log::Warning("Cannot keep a backup of the record in \"" + backup.string() +
                 "\": " + (code != SQLITE_OK ? reason : std::string("it cannot be put in place")) +
                 "; the record itself is written as usual");
}

// Counts the failure, remembers the first one and logs an entry's failures once per key. It reads
// sqlite3_errmsg, so callers run it before they reset the statement or roll back.
void SqliteKeyValueStore::ReportFailure(std::string_view action, std::string_view key, int code, bool entry) {
    ++_failedWrites;
    WriteFailure failure{std::string(key), code, (code & 0xFF) == SQLITE_FULL};
    if (!_firstFailure) {
        _firstFailure = failure;
    }
    if (!entry) {
        Log::Error("Cannot " + std::string(action) + " in the store \"" + _file.string() + "\": " +
                   sqlite3_errmsg(_db) + " (code " + std::to_string(code) + "); none of its writes is kept");
    } else if (_failedKeys.emplace(key).second) {
        Log::Error("Cannot " + std::string(action) + " the entry " + Printable(key) + " in the store \"" +
                   _file.string() + "\": " + sqlite3_errmsg(_db) + " (code " + std::to_string(code) +
                   "); further failures of this entry are not logged");
    }
    // The listener also hears of failures whose log line was left out as a repeat. Writes turned
    // away by DroppedByFailedTransaction do not come through here.
    if (_failureListener) {
        _failureListener(failure);
    }
}

// Writes one row through the shared statement, with bindValue filling parameter 3. True means that
// the row was stored, which is the callers' signal to update the mirror. Once a transaction has
// failed, its later writes are turned away before they reach the database.
template <class BindValue>
bool SqliteKeyValueStore::Upsert(std::string_view key, StoredKind kind, BindValue bindValue) {
    if (DroppedByFailedTransaction(key)) {
        return false;
    }
    KeepBackupOnce();
    // SQLITE_STATIC avoids a copy: key and value outlive the step, and the bindings are cleared
    // before this method returns.
    int code = sqlite3_bind_text64(_upsert, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (code == SQLITE_OK) {
        code = sqlite3_bind_int(_upsert, 2, static_cast<int>(kind));
    }
    if (code == SQLITE_OK) {
        code = bindValue(_upsert);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_step(_upsert);
    }
    const bool stored = code == SQLITE_DONE;
    if (!stored) {
        ReportFailure("store", key, code);
    } else if (const auto held = _held.find(key); held != _held.end()) {
        _held.erase(held);
    }
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (!stored) {
        RollBackAfterFailure();
    }
    return stored;
}

std::int32_t SqliteKeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return _mirror.GetInt(key, defaultValue);
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return _mirror.GetFloat(key, defaultValue);
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _mirror.GetString(key, defaultValue);
}

void SqliteKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    // The order of the test matters: for a key that is not writable, Upsert does not run and the
    // mirror alone changes. For other keys the mirror follows only a stored row.
    if (!Writable(key) ||
        Upsert(key, StoredKind::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); })) {
        _mirror.SetInt(key, value);
    }
}

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
    const auto bind = [value](sqlite3_stmt* s) {
        // SQLite would turn a NaN into NULL in any case; LoadEntries reads a NULL in a float entry
        // back as NaN.
        return std::isnan(value) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, value);
    };
    if (!Writable(key) || Upsert(key, StoredKind::Float, bind)) {
        _mirror.SetFloat(key, value);
    }
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    // A blob, so any bytes come back exactly as written.
    const auto bind = [value](sqlite3_stmt* s) {
        return sqlite3_bind_blob64(s, 3, NonNull(value), value.size(), SQLITE_STATIC);
    };
    if (!Writable(key) || Upsert(key, StoredKind::String, bind)) {
        _mirror.SetString(key, value);
    }
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    return _mirror.HasKey(key);
}

std::optional<StoredKind> SqliteKeyValueStore::KindOf(std::string_view key) const {
    return _mirror.KindOf(key);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    const bool held = _held.find(key) != _held.end();
    // Loading leaves a held key out of the mirror although its row is in the file, so it has to
    // count as present here.
    if (!_mirror.HasKey(key) && !held) {
        return;
    }
    if (!Writable(key)) {
        _mirror.DeleteKey(key);
        return;
    }
    if (DroppedByFailedTransaction(key)) {
        return;
    }
    KeepBackupOnce();
    int code = sqlite3_bind_text64(_erase, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (code == SQLITE_OK) {
        code = sqlite3_step(_erase);
    }
    // A delete that matches no row also ends in SQLITE_DONE and counts as erased.
    const bool erased = code == SQLITE_DONE;
    if (!erased) {
        ReportFailure("delete", key, code);
    }
    sqlite3_reset(_erase);
    sqlite3_clear_bindings(_erase);
    if (erased) {
        _mirror.DeleteKey(key);
        if (held) {
            _held.erase(_held.find(key));
        }
    } else {
        RollBackAfterFailure();
    }
}

void SqliteKeyValueStore::RollBackAfterFailure() {
    // Autocommit is 0 while a transaction is open. Some errors, such as a full disk, can make
    // SQLite roll back by itself, and a second ROLLBACK would only fail.
    if (sqlite3_get_autocommit(_db) == 0) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Only the first failure in a transaction undoes the mirror and the held keys;
    // _transactionFailed then stays set until the next outermost begin. Outside a transaction
    // there is nothing to undo, as the mirror had not changed yet.
    if (_transactionDepth > 0 && !_transactionFailed) {
        _transactionFailed = true;
        _mirror.EndTransaction(false);
        _held = _heldBeforeTransaction;
    }
}

bool SqliteKeyValueStore::DroppedByFailedTransaction(std::string_view key) {
    if (_transactionDepth == 0 || !_transactionFailed) {
        return false;
    }
    // Shares _failedKeys with ReportFailure, so an entry that already failed is counted again but
    // not logged again.
    ++_failedWrites;
    if (_failedKeys.emplace(key).second) {
        Log::Error("The entry " + Printable(key) + " is not written to the store \"" + _file.string() +
                   "\": an earlier write of its transaction failed, so the whole transaction is undone");
    }
    return true;
}

void SqliteKeyValueStore::BeginTransaction() {
    // Calls nest: only the one that finds depth 0 starts a transaction, and inner ones just raise
    // the count.
    if (_transactionDepth++ > 0) {
        return;
    }
    _transactionAbandoned = false;
    _transactionFailed = false;
    // The backup copies the record as opened, so it is made before the transaction changes anything.
    KeepBackupOnce();
    // Lets a rollback hold keys again that the transaction's own writes had released.
    _heldBeforeTransaction = _held;
    _mirror.BeginTransaction();
    // IMMEDIATE asks for the write lock now, so a conflict shows here and not at a later write.
    // After a failure the depth stays raised, so writes are dropped until the matching end.
    const int code = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        ReportFailure("begin a transaction", "", code, false);
        RollBackAfterFailure();
    }
}

void SqliteKeyValueStore::EndTransaction(bool commit) {
    if (_transactionDepth == 0) {
        return;
    }
    // One inner end without commit abandons the whole transaction. For begin, begin, end(false),
    // end(true) the depth goes 1, 2, 1, 0, and the last call rolls back although it asked to
    // commit.
    _transactionAbandoned = _transactionAbandoned || !commit;
    if (--_transactionDepth > 0) {
        return;
    }
    // The database and the mirror were already rolled back when the failure happened.
    if (_transactionFailed) {
        return;
    }
    if (_transactionAbandoned) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        _mirror.EndTransaction(false);
        _held = _heldBeforeTransaction;
        return;
    }
    const int code = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        ReportFailure("commit a transaction", "", code, false);
        // Counted as inside the transaction, so the mirror is undone with it.
        ++_transactionDepth;
        RollBackAfterFailure();
        --_transactionDepth;
        return;
    }
    _mirror.EndTransaction(true);
}

}  // namespace Platform
