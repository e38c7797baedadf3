#include "platform/engine/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

// Marks the file as ours in the database header, so a foreign database is never adopted.
constexpr int APPLICATION_ID = 0x53574653;
constexpr int SCHEMA_VERSION = 1;
constexpr std::size_t MAX_LOGGED_KEY_BYTES = 80;

const char* const CREATE_SCHEMA =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
const char* const UPSERT_SQL =
    "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
const char* const DELETE_SQL = "DELETE FROM entries WHERE key = ?1";
const char* const SELECT_ALL_SQL = "SELECT key, kind, value FROM entries";

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool IsBusy(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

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
        const auto byte = static_cast<unsigned char>(key[i]);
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

// SQLite treats a null pointer as SQL NULL, so empty texts must point somewhere.
const char* NonNull(std::string_view text) {
    return text.empty() ? "" : text.data();
}

std::string_view ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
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

// Loads every entry into the mirror. Rows that this version cannot read are left in the file untouched.
int LoadEntries(sqlite3* db, const std::string& name, MemoryKeyValueStore& mirror) {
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
        if (kind == static_cast<int>(StoredKind::Int) && type == SQLITE_INTEGER &&
            sqlite3_column_int64(raw, 2) >= std::numeric_limits<std::int32_t>::min() &&
            sqlite3_column_int64(raw, 2) <= std::numeric_limits<std::int32_t>::max()) {
            mirror.SetInt(key, static_cast<std::int32_t>(sqlite3_column_int64(raw, 2)));
        } else if (kind == static_cast<int>(StoredKind::Float) &&
                   (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            mirror.SetFloat(key, static_cast<float>(sqlite3_column_double(raw, 2)));
        } else if (kind == static_cast<int>(StoredKind::Float) && type == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            mirror.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
        } else if (kind == static_cast<int>(StoredKind::String) && type != SQLITE_INTEGER &&
                   type != SQLITE_FLOAT) {
            mirror.SetString(key, ColumnBytes(raw, 2));
        } else {
            Log::Warning("Ignoring the entry " + Printable(key) + " in " + name + ": kind " +
                         std::to_string(kind) + " with a value of SQLite type " + std::to_string(type) +
                         " is not readable");
        }
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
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

    sqlite3* rawDb = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &rawDb,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    DatabaseHandle db(rawDb);
    if (code != SQLITE_OK) {
        return fail(Describe(rawDb, code));
    }
    // Until the file is known to be ours, closing must not checkpoint a log into it.
    sqlite3_db_config(rawDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(rawDb, static_cast<int>(busyTimeout.count()));
    if (sqlite3_db_readonly(rawDb, "main") == 1) {
        return fail("it cannot be written (read-only file or directory)");
    }

    const auto failWith = [&](int failure) {
        if (IsBusy(failure)) {
            return fail("it is in use by another running instance (waited " +
                        std::to_string(busyTimeout.count()) + " ms)");
        }
        return fail(Describe(rawDb, failure));
    };
    // Exclusive locking mode keeps every lock taken from here on until the connection closes; set before the
    // first access, it also keeps the log index in memory rather than in a shared -shm file.
    code = sqlite3_exec(rawDb, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_exec(rawDb, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        return failWith(code);
    }
    std::string check;
    code = QuickCheck(rawDb, check);
    if (code != SQLITE_OK) {
        return failWith(code);
    }
    if (check != "ok") {
        return fail("it is corrupt (" + check + ")");
    }
    int applicationId = 0;
    int version = 0;
    int objects = 0;
    code = QueryInt(rawDb, "PRAGMA application_id", applicationId);
    if (code == SQLITE_OK) {
        code = QueryInt(rawDb, "PRAGMA user_version", version);
    }
    if (code == SQLITE_OK) {
        code = QueryInt(rawDb, "SELECT count(*) FROM sqlite_schema", objects);
    }
    if (code != SQLITE_OK) {
        return failWith(code);
    }
    const bool fresh = applicationId == 0 && objects == 0;
    if (!fresh && applicationId != APPLICATION_ID) {
        return fail("it is a database of another program");
    }
    if (!fresh && version > SCHEMA_VERSION) {
        return fail("it was written by a newer version (schema " + std::to_string(version) + ")");
    }
    if (fresh) {
        const std::string init = "PRAGMA application_id=" + std::to_string(APPLICATION_ID) +
                                 "; PRAGMA user_version=" + std::to_string(SCHEMA_VERSION) + "; " +
                                 CREATE_SCHEMA;
        code = sqlite3_exec(rawDb, init.c_str(), nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_exec(rawDb, "COMMIT", nullptr, nullptr, nullptr);
    }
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
    code =
        sqlite3_exec(rawDb, options.SyncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                     nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return failWith(code);
    }

    StatementHandle upsert;
    StatementHandle erase;
    code = Prepare(rawDb, UPSERT_SQL, upsert);
    if (code == SQLITE_OK) {
        code = Prepare(rawDb, DELETE_SQL, erase);
    }
    if (code != SQLITE_OK) {
        return fail("it has no usable entries table (" + std::string(sqlite3_errmsg(rawDb)) + ")");
    }
    MemoryKeyValueStore mirror;
    code = LoadEntries(rawDb, name, mirror);
    if (code != SQLITE_OK) {
        return failWith(code);
    }
    sqlite3_db_config(rawDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!existed) {
        SyncDirectory(directory);
    }
    std::unique_ptr<SqliteKeyValueStore> store(
        new SqliteKeyValueStore(path, db.release(), upsert.release(), erase.release()));
    store->_mirror = std::move(mirror);
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(fs::path file, sqlite3* db, sqlite3_stmt* upsert,
                                         sqlite3_stmt* erase)
    : _file(std::move(file)), _db(db), _upsert(upsert), _erase(erase) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_erase);
    const int code = sqlite3_close(_db);
    if (code != SQLITE_OK) {
        Log::Error("Closing the store \"" + _file.string() + "\" failed: " + sqlite3_errstr(code));
        sqlite3_close_v2(_db);
    }
}

void SqliteKeyValueStore::ReportFailure(std::string_view action, std::string_view key, int code) {
    Log::Error("Cannot " + std::string(action) + " the entry " + Printable(key) + " in the store \"" +
               _file.string() + "\": " + sqlite3_errmsg(_db) + " (code " + std::to_string(code) + ")");
}

template <class BindValue>
bool SqliteKeyValueStore::Upsert(std::string_view key, StoredKind kind, BindValue bindValue) {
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
    }
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (!stored && sqlite3_get_autocommit(_db) == 0) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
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
    if (Upsert(key, StoredKind::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); })) {
        _mirror.SetInt(key, value);
    }
}

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
    const auto bind = [value](sqlite3_stmt* s) {
        return std::isnan(value) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, value);
    };
    if (Upsert(key, StoredKind::Float, bind)) {
        _mirror.SetFloat(key, value);
    }
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    // A blob, so any bytes come back exactly as written.
    const auto bind = [value](sqlite3_stmt* s) {
        return sqlite3_bind_blob64(s, 3, NonNull(value), value.size(), SQLITE_STATIC);
    };
    if (Upsert(key, StoredKind::String, bind)) {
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
    if (!_mirror.HasKey(key)) {
        return;
    }
    int code = sqlite3_bind_text64(_erase, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (code == SQLITE_OK) {
        code = sqlite3_step(_erase);
    }
    const bool erased = code == SQLITE_DONE;
    if (!erased) {
        ReportFailure("delete", key, code);
    }
    sqlite3_reset(_erase);
    sqlite3_clear_bindings(_erase);
    if (erased) {
        _mirror.DeleteKey(key);
    } else if (sqlite3_get_autocommit(_db) == 0) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace Platform
