/*
 * Opens the SQLite file behind the preferences, reads its rows into memory and writes changes
 * back. Open hands the constructor a connection that has passed CheckAndPrepare, or a null one
 * when even an in-memory database fails, and the store owns it from then on. LoadValues passes the
 * rows to the base class during construction. Save sends the keys the base class reports as dirty
 * through WritePending, and calls MarkSaved once the commit has succeeded.
 */
#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/CorruptFile.h"
#include "platform/store/UserDataFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;
// The value column has no declared type, so SQLite keeps the type that was bound: the integer 3
// and the text "3" stay distinct, and LoadValues can tell them apart.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)";
// True only for the table kCreateTable makes, with no trigger on it: a table of
// that name made by another program would fail every save.
constexpr const char* kTableIsOurs =
    "SELECT (SELECT group_concat(column, ',') FROM (SELECT name || ':' || type || ':' || pk || ':' || \"notnull\" AS column"
    " FROM pragma_table_info('prefs') ORDER BY cid)) = 'key:TEXT:1:1,value::0:0'"
    " AND (SELECT type FROM sqlite_schema WHERE name = 'prefs') = 'table'"
    " AND NOT EXISTS (SELECT 1 FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = 'prefs')";

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    // A failed prepare leaves stmt_ null, so callers test the object before stepping it;
    // finalizing a null statement does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The result of opening a database. When db is set the caller owns it; when it is null any
// connection has already been closed, and code and reason tell why.
struct OpenAttempt {
    sqlite3* db = nullptr;
    int code = SQLITE_OK;
    std::string reason;
};

// Copies the message before closing, because its text belongs to the connection. SQLite can return
// a handle even when opening fails, and that handle must be closed too; without one the text comes
// from the code alone.
OpenAttempt Fail(sqlite3* db, int code) {
    OpenAttempt failed{nullptr, code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
    sqlite3_close(db);
    return failed;
}

// integrity_check's first row: "ok" for a sound file, else the first problem found.
// quick_check would be faster but misses an index out of step with its table,
// which fails every later save; a preference file is small enough for the full check.
std::string IntegrityCheck(sqlite3* db, int& code) {
    Statement check(db, "PRAGMA integrity_check(1)");
    if (!check) {
        code = sqlite3_errcode(db);
        return sqlite3_errmsg(db);
    }
    // A step that fails leaves its own code here, such as SQLITE_BUSY, so that OpenUsableDatabase
    // can tell a file in use from a damaged one.
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return code == SQLITE_DONE ? "integrity_check gave no verdict" : sqlite3_errmsg(db);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string verdict = text != nullptr ? text : "integrity_check gave no verdict";
    code = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    return verdict;
}

// SQLITE_OK when the prefs table is ours, SQLITE_CORRUPT when it is foreign, else why it could not be told.
int CheckTable(sqlite3* db) {
    // The query yields one row holding 1 or 0. A code other than SQLITE_ROW means the question was
    // not answered, and it goes back unchanged so that a lock is not taken for a foreign table.
    Statement check(db, kTableIsOurs);
    if (!check) return sqlite3_errcode(db);
    int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return code;
    return sqlite3_column_int(check.get(), 0) == 1 ? SQLITE_OK : SQLITE_CORRUPT;
}

// A database counts as usable once integrity_check says "ok" and our table exists.
OpenAttempt CheckAndPrepare(sqlite3* db) {
    // Set before the first query, since the integrity check may itself have to wait for another
    // program's lock.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    int code = SQLITE_OK;
    std::string verdict = IntegrityCheck(db, code);
    if (verdict != "ok") {
        sqlite3_close(db);
        return OpenAttempt{nullptr, code, verdict};
    }
    // A file SQLite opens only for reading (a newer format, no write permission) would fail every save.
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close(db);
        return OpenAttempt{nullptr, SQLITE_READONLY, "it can be read but not written"};
    }
    // Does nothing when a table of that name exists, whatever its columns, so CheckTable must
    // still look at it.
    int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    rc = CheckTable(db);
    if (rc == SQLITE_CORRUPT) {
        sqlite3_close(db);
        return OpenAttempt{nullptr, rc, "its prefs table is not the one this game makes"};
    }
    if (rc != SQLITE_OK) return Fail(db, rc);
    return OpenAttempt{db, SQLITE_OK, ""};
}

OpenAttempt TryOpen(const std::string& path) {
    std::error_code ec;
    // A failure of this test counts as "not a folder", and the open below then reports the real
    // trouble.
    if (fs::is_directory(path, ec)) return OpenAttempt{nullptr, SQLITE_CANTOPEN, "a folder is in the way"};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    return CheckAndPrepare(db);
}

// Goes through the same preparation as a file, so the prefs table exists and Save works as usual,
// though nothing outlasts the connection. Returns null when this fails too.
sqlite3* OpenInMemory() {
    OpenAttempt attempt;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
        attempt = CheckAndPrepare(db);
    } else {
        sqlite3_close(db);
    }
    return attempt.db;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // The error is ignored here: if the folder is still missing, opening the file fails and that
    // is logged. A bare file name has an empty parent and needs no folder.
    if (!parent.empty()) fs::create_directories(parent, ec);
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(path, OpenUsableDatabase(path)));
}

sqlite3* PreferenceStore::OpenUsableDatabase(const std::string& path) {
    OpenAttempt first = TryOpen(path);
    if (first.db != nullptr) return first.db;

    const std::string where = "preferences: " + path;
    // Must come before the file is moved aside: a file that another program has locked may be
    // perfectly sound.
    if (first.code == SQLITE_BUSY || first.code == SQLITE_LOCKED) {
        Log::Error(where + " is in use by another program (" + first.reason + "); this run keeps preferences in memory only");
        return OpenInMemory();
    }
    // With nothing at the path there is nothing to move aside, so a second attempt would fail like
    // the first.
    if (!CorruptFile::Exists(path)) {
        Log::Error(where + " cannot be created (" + first.reason + "); this run keeps preferences in memory only");
        return OpenInMemory();
    }
    // The side files must go along: SQLite would take a journal or log left at the old name as
    // belonging to the new, empty database.
    std::string aside = CorruptFile::MoveAside(path, {"-journal", "-wal", "-shm"});
    if (aside.empty()) {
        Log::Error(where + " is corrupt or unreadable (" + first.reason +
                   ") and cannot be moved aside; this run keeps preferences in memory only");
        return OpenInMemory();
    }
    Log::Error(where + " is corrupt or unreadable (" + first.reason + "); moved it to " + aside +
               " and started an empty store");
    OpenAttempt second = TryOpen(path);
    if (second.db != nullptr) return second.db;
    Log::Error(where + " cannot be created (" + second.reason + "); this run keeps preferences in memory only");
    return OpenInMemory();
}

std::string PreferenceStore::DefaultPath() { return (UserDataFolder::Path() / "prefs.db").string(); }

// path_ is set before LoadValues runs, which names it in its messages.
PreferenceStore::PreferenceStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) { LoadValues(); }

PreferenceStore::~PreferenceStore() { sqlite3_close(db_); }

void PreferenceStore::LoadValues() {
    // Without a database the store starts empty and still holds values in memory; Save then
    // reports failure once something is pending.
    if (db_ == nullptr) return;
    Statement select(db_, "SELECT key, value FROM prefs");
    if (!select) {
        Log::Error("preferences: cannot read " + path_ + ": " + sqlite3_errmsg(db_));
        return;
    }
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        // A std::string cannot be built from a null pointer, so such a row is skipped.
        if (keyText == nullptr) continue;
        const std::string key = keyText;
        switch (sqlite3_column_type(select.get(), 1)) {
            case SQLITE_INTEGER: Load(key, static_cast<std::int64_t>(sqlite3_column_int64(select.get(), 1))); break;
            // WriteKey widened the float to a double, which is exact, so narrowing it here gives
            // back the same number.
            case SQLITE_FLOAT: Load(key, static_cast<float>(sqlite3_column_double(select.get(), 1))); break;
            case SQLITE_TEXT:
                // The length comes from SQLite, so a zero byte inside the text does not cut it
                // short.
                Load(key, std::string(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1)),
                                      static_cast<size_t>(sqlite3_column_bytes(select.get(), 1))));
                break;
            default: Log::Warning("preferences: ignoring \"" + key + "\" in " + path_ + ": not an int, float or string");
        }
    }
}

bool PreferenceStore::Save() {
    // Succeeds without touching the database, even when there is none.
    if (!HasPendingChanges()) return true;
    if (db_ == nullptr) {
        Log::Error("preferences: cannot save " + path_ + ": no database");
        return false;
    }
    if (!WritePending()) {
        // Taken before the ROLLBACK, which would replace the connection's last error.
        std::string reason = sqlite3_errmsg(db_);
        // Autocommit is on when no transaction is open: BEGIN itself failed, or SQLite has already
        // rolled back. A ROLLBACK would then be an error of its own.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("preferences: cannot save " + path_ + " (" + reason + "); the changes stay pending");
        return false;
    }
    MarkSaved();
    return true;
}

bool PreferenceStore::WritePending() {
    // Takes the write lock at once, so a competing writer makes the save fail here, before any row
    // has changed.
    if (!Execute("BEGIN IMMEDIATE")) return false;
    // The wipe must come before the keys are written. After a clear followed by setting "volume",
    // the table is emptied and then gains the "volume" row; the other way round it would be lost.
    if (clearOnSave() && !Execute("DELETE FROM prefs")) return false;
    for (const std::string& key : dirtyKeys()) {
        if (!WriteKey(key)) return false;
    }
    return Execute("COMMIT");
}

bool PreferenceStore::Execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool PreferenceStore::WriteKey(const std::string& key) {
    auto found = values().find(key);
    // A dirty key with no value has been removed, so its row goes. Deleting a row that was never
    // saved also ends in SQLITE_DONE.
    if (found == values().end()) {
        Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!erase) return false;
        sqlite3_bind_text(erase.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return sqlite3_step(erase.get()) == SQLITE_DONE;
    }
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    if (!upsert) return false;
    sqlite3_stmt* stmt = upsert.get();
    // SQLITE_TRANSIENT makes SQLite copy the bytes. Parameters count from 1, while the columns
    // read in LoadValues count from 0.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::visit(
        [stmt](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int64_t>) {
                sqlite3_bind_int64(stmt, 2, value);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_double(stmt, 2, static_cast<double>(value));
            } else {
                sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            }
        },
        found->second);
    return sqlite3_step(stmt) == SQLITE_DONE;
}

}  // namespace platform
