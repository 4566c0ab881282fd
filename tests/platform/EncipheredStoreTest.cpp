/*
 * Checks a key-value store kept in one enciphered file: what survives a save and reopen, when
 * changes reach the disk, and what happens when the file cannot be opened or written. Tests change
 * a store, call Save, and read the values back through a second store opened on the same path with
 * the same key. A file that does not open is set aside under the .corrupt ending instead of being
 * overwritten.
 */
#include "platform/store/EncipheredStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/StoreKey.h"
#include "tests/platform/StoreFixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const std::string kHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

class EncipheredStoreTest : public StoreFixture {
protected:
    // Each call builds a new store from the file, so whatever it returns has been on disk and is
    // not another store's pending change.
    std::unique_ptr<EncipheredStore> Open() { return EncipheredStore::Open(path_, key_); }

    // A saved store with a few values, its file's bytes returned.
    std::string SaveSample() {
        auto store = Open();
        store->SetString("gems", "1200");
        store->SetInt64("coins", INT64_C(5000000000));
        EXPECT_TRUE(store->Save());
        return ReadBytes(path_);
    }

    // The result is used without a check, so kHex must remain a valid key; otherwise every test
    // built on this fixture breaks.
    StoreKey key_ = *StoreKey::FromHex(kHex);
};

TEST_F(EncipheredStoreTest, TypedValuesRoundTripThroughTheFile) {
    // The length is passed because the text holds a zero byte, where a plain C string would end
    // after the first letter.
    const std::string binary("a\0b\xff", 4);
    {
        auto store = Open();
        // Written as a subtraction because 2147483648 does not fit an int, so the smallest value
        // cannot be written directly.
        store->SetInt("int", -2147483647 - 1);
        store->SetInt64("int64", INT64_MIN);
        store->SetFloat("float", 0.1f);
        store->SetString("string", "{\"units\":[1,2]} \xc3\xa9");
        store->SetString("binary", binary);
        store->SetString("", "");
        store->SetInt("gone", 1);
        store->SetInt("overwritten", 1);
        store->SetString("overwritten", "now a string");
        store->DeleteKey("gone");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(store->GetInt64("int64"), INT64_MIN);
    // The stored number does not fit an int, so GetInt returns the caller's default, 3, instead of
    // a cut-off value.
    EXPECT_EQ(store->GetInt("int64", 3), 3);
    EXPECT_EQ(store->GetFloat("float"), 0.1f);
    EXPECT_EQ(store->GetString("string"), "{\"units\":[1,2]} \xc3\xa9");
    EXPECT_EQ(store->GetString("binary"), binary);
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("overwritten"), "now a string");
    // The later SetString replaced the number along with its type, so asking for an int gives the
    // default.
    EXPECT_EQ(store->GetInt("overwritten", 5), 5);
}

TEST_F(EncipheredStoreTest, WritesStayPendingUntilSaveAndDeletesReachTheFile) {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_FALSE(fs::exists(path_));
    ASSERT_TRUE(store->Save());
    store->DeleteKey("a");
    // The deletion is still pending in the first store, so a store opened now finds the key in the
    // file.
    EXPECT_TRUE(Open()->HasKey("a"));
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(Open()->HasKey("a"));
    EXPECT_EQ(Open()->GetInt("b"), 2);

    // Order matters: DeleteAll clears what came before it, and the key set afterwards is kept by
    // the same Save.
    store->DeleteAll();
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Save());
    auto reopened = Open();
    EXPECT_FALSE(reopened->HasKey("b"));
    EXPECT_EQ(reopened->GetInt("c"), 3);
}

TEST_F(EncipheredStoreTest, FileShowsNothingAndChangesAtEverySave) {
    const std::string first = SaveSample();
    // The four-letter format mark stays readable at the front of the file, while key names and
    // values must not be found in it.
    EXPECT_EQ(first.substr(0, 4), "QKS1");
    EXPECT_EQ(first.find("gems"), std::string::npos);
    EXPECT_EQ(first.find("1200"), std::string::npos);
    // The same map sealed again uses a new nonce, so the files differ.
    EXPECT_NE(SaveSample(), first);
}

// Every file the key does not open is moved aside whole and the store starts empty.
TEST_F(EncipheredStoreTest, UnopenableFileIsMovedAsideAndStoreStartsEmpty) {
    // Each row turns a good file into a bad one. The first leaves the bytes alone and opens them
    // with a different key instead.
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> spoil;
        bool otherKey;
    } kCases[] = {
        {"another key", [](const std::string& file) { return file; }, true},
        {"cut short", [](const std::string& file) { return file.substr(0, file.size() - 1); }, false},
        {"header only", [](const std::string& file) { return file.substr(0, 20); }, false},
        {"flipped bit",
         [](const std::string& file) {
             std::string bad = file;
             // A single changed bit in the middle must cause the whole file to be refused, not
             // just one wrong value to be read.
             bad[bad.size() / 2] ^= 0x10;
             return bad;
         },
         false},
        {"another format", [](const std::string& file) { return "QKS2" + file.substr(4); }, false},
        {"garbage", [](const std::string&) { return std::string("not a box at all"); }, false},
        {"empty", [](const std::string&) { return std::string(); }, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for every row, so a .corrupt file from the row before cannot satisfy the
        // checks.
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        const std::string bad = c.spoil(SaveSample());
        WriteBytes(path_, bad);
        const StoreKey key = c.otherKey ? StoreKey::Random() : key_;

        // Starts after the sample is saved and spoiled, so the one expected error belongs to the
        // opening alone.
        LogCapture log;
        auto store = EncipheredStore::Open(path_, key);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(path_ + ".corrupt"));
        // The bytes set aside are exactly those found, so a file that was only opened with the
        // wrong key is not lost.
        EXPECT_EQ(ReadBytes(path_ + ".corrupt"), bad);
        EXPECT_FALSE(store->HasKey("gems"));
        store->SetInt("volume", 7);
        ASSERT_TRUE(store->Save());
        // Reopening with the row's own key shows that the path is free again and the replacement
        // file is a normal one.
        EXPECT_EQ(EncipheredStore::Open(path_, key)->GetInt("volume"), 7);
    }
}

// A folder under the store's name cannot be read and would also block later saves, so it is moved
// away like a bad file.
TEST_F(EncipheredStoreTest, FolderInPlaceOfFileIsMovedAside) {
    fs::create_directory(path_);
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(fs::is_directory(path_ + ".corrupt"));
    store->SetInt("volume", 7);
    EXPECT_TRUE(store->Save());
}

TEST_F(EncipheredStoreTest, FailedSaveKeepsChangesPendingAndTheOldFile) {
    const std::string saved = SaveSample();
    auto store = Open();
    store->SetString("gems", "0");

    // With its folder gone no new file can be written.
    fs::path away = folder_.string() + "-away";
    fs::rename(folder_, away);
    {
        LogCapture log;
        EXPECT_FALSE(store->Save());
        EXPECT_GE(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(path_));
    }
    fs::rename(away, folder_);
    EXPECT_EQ(ReadBytes(path_), saved);
    EXPECT_EQ(fs::directory_iterator(folder_)->path(), path_);

    // Nothing is set again before this Save: the change from before the failure must still be
    // waiting in the store.
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(Open()->GetString("gems"), "0");
}

TEST(StoreKeyTest, ReadsExactlySixtyFourHexDigits) {
    EXPECT_TRUE(StoreKey::FromHex(kHex));
    EXPECT_TRUE(StoreKey::FromHex("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"));
    // The bad texts are empty, one digit short, two too long, started by a letter past f, and
    // holding a space where a lenient number parser would skip it. The last uses the colon, the
    // character right after 9, to catch a range check that is off by one.
    for (const std::string& bad : {std::string(), kHex.substr(1), kHex + "00", "g" + kHex.substr(1),
                                  kHex.substr(0, 62) + " 1", std::string(64, ':')}) {
        EXPECT_FALSE(StoreKey::FromHex(bad)) << bad;
    }
}

}  // namespace
}  // namespace platform
