/*
 * Exercises a key-value store kept in an SQLite file, both in normal use and when the file at its
 * path is unusable. Values set on a store stay in that store until Save, so the tests open a
 * second store on the same path to see what the file really holds. The recovery tests plant a bad
 * file first, then expect one logged error, the old file kept under a .corrupt name and a working
 * empty store. All of them share the fixture's folder_ and path_.
 */
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "tests/platform/StoreFixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Holds no zero byte, so the string keeps the whole literal and can be compared byte for byte with
// the moved file.
const std::string kGarbage = "this is not a database\x01\x02\x03 at all, just bytes";

// Adds the checks that the recovery tests share. A bad file must cost only its contents: the
// replacement store has to accept and save values at the same path straight away.
class PreferenceStoreTest : public StoreFixture {
protected:
    // The store must come up empty, take a value and keep it across a reopen.
    void ExpectEmptyAndUsable(PreferenceStore& store) {
        EXPECT_FALSE(store.HasKey("volume"));
        store.SetInt("volume", 7);
        EXPECT_TRUE(store.Save());
        // Read through a second store while the first is still open, so the value must have
        // reached the file.
        EXPECT_EQ(PreferenceStore::Open(path_)->GetInt("volume"), 7);
    }
    // Opening the file at path_ must log one error, move it aside and start empty and usable.
    void ExpectMovedAside() {
        // Created before the store is opened, because the error is logged during Open.
        LogCapture log;
        auto store = PreferenceStore::Open(path_);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(fs::exists(path_ + ".corrupt"));
        ExpectEmptyAndUsable(*store);
    }
};

TEST_F(PreferenceStoreTest, WritesStayPendingUntilSave) {
    auto store = PreferenceStore::Open(path_);
    store->SetInt("NumberTimesOpenedApp", 3);
    EXPECT_EQ(store->GetInt("NumberTimesOpenedApp"), 3);
    // A fresh store sees only the file, where nothing has been written yet.
    EXPECT_FALSE(PreferenceStore::Open(path_)->HasKey("NumberTimesOpenedApp"));

    ASSERT_TRUE(store->Save());
    EXPECT_EQ(PreferenceStore::Open(path_)->GetInt("NumberTimesOpenedApp"), 3);
}

TEST_F(PreferenceStoreTest, TypedValuesSurviveReopen) {
    {
        auto store = PreferenceStore::Open(path_);
        // The smallest int, written as a subtraction because 2147483648 does not fit an int
        // literal.
        store->SetInt("int", -2147483647 - 1);
        store->SetFloat("float", 0.1f);
        // Quotes, brackets and a two-byte UTF-8 character must come back unchanged.
        store->SetString("string", "{\"units\":[1,2]} \xc3\xa9");
        store->SetString("empty", "");
        store->SetInt("overwritten", 1);
        // Setting a key again replaces its type along with its value.
        store->SetString("overwritten", "now a string");
        ASSERT_TRUE(store->Save());
    }
    auto store = PreferenceStore::Open(path_);
    EXPECT_EQ(store->GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("float"), 0.1f);
    EXPECT_EQ(store->GetString("string"), "{\"units\":[1,2]} \xc3\xa9");
    EXPECT_TRUE(store->HasKey("empty"));
    // A stored empty string is a value, so the default must not take its place.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("overwritten"), "now a string");
    // A key of another type reads as missing.
    EXPECT_EQ(store->GetInt("overwritten", 5), 5);
    // Not even an int is converted for a float reading; the caller gets the default.
    EXPECT_EQ(store->GetFloat("int", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
}

TEST_F(PreferenceStoreTest, IntegersAreKeptWhole) {
    // This is -(2^53 + 1), which a double cannot hold: a detour through one would give
    // -9007199254740992.
    constexpr std::int64_t kBig = INT64_C(-9007199254740993);
    {
        auto store = PreferenceStore::Open(path_);
        store->SetInt64("big", kBig);
        store->SetInt64("max", INT64_MAX);
        // One more than the largest int, the smallest positive value that must fail the int
        // reading.
        store->SetInt64("justOverInt", INT64_C(2147483648));
        store->SetInt("small", -7);
        ASSERT_TRUE(store->Save());
    }
    auto store = PreferenceStore::Open(path_);
    EXPECT_EQ(store->GetInt64("big"), kBig);
    EXPECT_EQ(store->GetInt64("max"), INT64_MAX);
    // A value written as an int can be read at either width, as long as it fits.
    EXPECT_EQ(store->GetInt64("small"), -7);
    EXPECT_EQ(store->GetInt("small"), -7);
    // The int reading of a wider value is the default, never a cut-down number.
    EXPECT_EQ(store->GetInt("big", 11), 11);
    EXPECT_EQ(store->GetInt("justOverInt", 12), 12);
    EXPECT_EQ(store->GetFloat("big", 1.5f), 1.5f);
}

TEST_F(PreferenceStoreTest, DeletesReachTheFileOnSave) {
    {
        auto store = PreferenceStore::Open(path_);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("a");
        EXPECT_FALSE(store->HasKey("a"));
        // Deletes wait for Save just as writes do, so the file still has the key.
        EXPECT_TRUE(PreferenceStore::Open(path_)->HasKey("a"));
        ASSERT_TRUE(store->Save());
    }
    EXPECT_FALSE(PreferenceStore::Open(path_)->HasKey("a"));
    EXPECT_EQ(PreferenceStore::Open(path_)->GetInt("b"), 2);

    auto store = PreferenceStore::Open(path_);
    store->DeleteAll();
    // Set after DeleteAll and before Save: the save must clear the old keys without losing this
    // newer one.
    store->SetInt("c", 3);
    EXPECT_FALSE(store->HasKey("b"));
    ASSERT_TRUE(store->Save());
    auto reopened = PreferenceStore::Open(path_);
    EXPECT_FALSE(reopened->HasKey("b"));
    EXPECT_EQ(reopened->GetInt("c"), 3);
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsChangesPending) {
    auto store = PreferenceStore::Open(path_);
    store->SetString("campaign0", "{}");
    ASSERT_TRUE(store->Save());
    // One pending change replaces a saved key and the next adds a new one, so the retry has to
    // carry both kinds.
    store->SetString("campaign0", "{\"level\":4}");
    store->SetInt("uiSize", 0);

    // With its folder gone the database cannot take a write.
    fs::path away = folder_.string() + "-away";
    fs::rename(folder_, away);
    {
        LogCapture log;
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(path_));
    }
    fs::rename(away, folder_);
    // The failed save must not roll the store back to what the file holds.
    EXPECT_EQ(store->GetString("campaign0"), "{\"level\":4}");

    // Nothing is set again before this retry, so it can succeed only with the changes kept from
    // the failed one.
    ASSERT_TRUE(store->Save());
    auto reopened = PreferenceStore::Open(path_);
    EXPECT_EQ(reopened->GetString("campaign0"), "{\"level\":4}");
    // The default differs from the stored 0, so a lost key would show up as 1.
    EXPECT_EQ(reopened->GetInt("uiSize", 1), 0);
}

TEST_F(PreferenceStoreTest, GarbageFileIsMovedAsideAndStoreStartsEmpty) {
    WriteBytes(path_, kGarbage);
    LogCapture log;
    auto store = PreferenceStore::Open(path_);

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(path_));
    // The file is set aside with its bytes intact, so its contents can still be examined or
    // rescued.
    EXPECT_EQ(ReadBytes(path_ + ".corrupt"), kGarbage);
    ExpectEmptyAndUsable(*store);
}

TEST_F(PreferenceStoreTest, EarlierCorruptCopiesAreKept) {
    WriteBytes(path_ + ".corrupt", "first");
    WriteBytes(path_ + ".corrupt.1", "second");
    WriteBytes(path_, kGarbage);
    LogCapture log;
    auto store = PreferenceStore::Open(path_);

    EXPECT_EQ(ReadBytes(path_ + ".corrupt"), "first");
    EXPECT_EQ(ReadBytes(path_ + ".corrupt.1"), "second");
    // The first free name is taken: .corrupt and .corrupt.1 exist already, so the new copy gets
    // .corrupt.2.
    EXPECT_EQ(ReadBytes(path_ + ".corrupt.2"), kGarbage);
    EXPECT_TRUE(log.Contains(path_ + ".corrupt.2"));
    ExpectEmptyAndUsable(*store);
}

TEST_F(PreferenceStoreTest, DamagedDatabaseIsMovedAside) {
    {
        auto store = PreferenceStore::Open(path_);
        // 200 values of 100 bytes make at least 20000 bytes, enough to spread over more than three
        // pages of 4096.
        for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(store->Save());
    }
    std::string bytes = ReadBytes(path_);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Wreck the pages after the first, leaving a valid header.
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
    WriteBytes(path_, bytes);

    ExpectMovedAside();
}

// Files whose every page reads fine but that no save could ever change.
TEST_F(PreferenceStoreTest, SoundButUnwritableFileIsMovedAside) {
    // Each entry pairs a label for failure messages with a function that alters the saved file's
    // bytes in place.
    const struct {
        const char* what;
        void (*spoil)(std::string& bytes);
    } kCases[] = {
        // The key's last copy in the file is its entry in the key index: changing it
        // leaves every page well-formed but the index no longer matching the table.
        {"index out of step with its table", [](std::string& bytes) { bytes[bytes.rfind("gems") + 3] = 'z'; }},
        // Byte 18 of the header is the format version a writer needs; 3 is none SQLite knows.
        {"format only a newer writer may change", [](std::string& bytes) { bytes[18] = 3; }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Every case starts in an empty folder; a .corrupt file left by the case before would
        // satisfy the check for this one.
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        {
            auto store = PreferenceStore::Open(path_);
            store->SetInt("gems", 40);
            ASSERT_TRUE(store->Save());
        }
        std::string bytes = ReadBytes(path_);
        c.spoil(bytes);
        WriteBytes(path_, bytes);

        ExpectMovedAside();
    }
}

// Databases another program might have left at our path, each with a "prefs" of its own.
TEST_F(PreferenceStoreTest, ForeignPrefsTableIsMovedAside) {
    // The name fits but something else does not: the columns, a key that is not unique, an integer
    // key, a further column that an insert of key and value would leave null, a view, or a trigger
    // that refuses inserts. The last two literals have no comma between them and form one script.
    const char* const kForeign[] = {
        "CREATE TABLE prefs (id INTEGER, name TEXT)",
        "CREATE TABLE prefs (key TEXT, value)",
        "CREATE TABLE prefs (key INTEGER PRIMARY KEY NOT NULL, value)",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value, extra NOT NULL)",
        "CREATE TABLE other (a); CREATE VIEW prefs AS SELECT a AS key, a AS value FROM other",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
        "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'read only'); END",
    };
    for (const char* schema : kForeign) {
        SCOPED_TRACE(schema);
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // Closed before the store opens the path, so the test holds no connection of its own to
        // the file.
        sqlite3_close(db);

        LogCapture log;
        auto store = PreferenceStore::Open(path_);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // The message must name the table, which tells this case apart from a file that is not a
        // database.
        EXPECT_TRUE(log.Contains("prefs table"));
        EXPECT_TRUE(fs::exists(path_ + ".corrupt"));
        ExpectEmptyAndUsable(*store);
    }
}

TEST_F(PreferenceStoreTest, FolderInPlaceOfFileIsMovedAside) {
    fs::create_directory(path_);
    LogCapture log;
    auto store = PreferenceStore::Open(path_);

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(path_));
    // The folder itself is renamed, leaving the path free for a new database file.
    EXPECT_TRUE(fs::is_directory(path_ + ".corrupt"));
    ExpectEmptyAndUsable(*store);
}

TEST_F(PreferenceStoreTest, DefaultPathFollowsXdgDataHome) {
    const char* old = getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    // Afterwards old is only tested for null.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    std::string path = PreferenceStore::DefaultPath();
    // The environment is put back before any expectation runs, and a variable that was not set is
    // removed again, not left empty.
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(path, (folder_ / "quendar" / "prefs.db").string());
    // Nothing in this test makes this folder, so DefaultPath has to create it.
    EXPECT_TRUE(fs::is_directory(folder_ / "quendar"));
}

}  // namespace
}  // namespace platform
