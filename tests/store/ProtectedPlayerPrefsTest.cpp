// A text kept in the enciphered and the plain store, read enciphered first.
#include "store/ProtectedPlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/EncipheredStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreKey.h"
#include "tests/store/ShopFixture.h"

namespace quendar::testing {
namespace {

namespace fs = std::filesystem;
using platform::LogLevel;

// An enciphered store whose file can no longer be written.
class UnwritableStore : public platform::KeyValueStore {
public:
    // Every other call keeps the base class behaviour, so a text can still be set in this store
    // while each attempt to write it reports failure.
    bool Save() override { return false; }
};

// Puts a ProtectedPlayerPrefs over two stores opened on the fixture's files, so a test can change
// either store behind its back. No engine runs until the last test calls Start. PlainFileText and
// EncipheredFileText open the files anew, so what they return has been saved and is not merely
// held in memory.
class ProtectedPlayerPrefsTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        plain = platform::PreferenceStore::Open(path_);
        enciphered = platform::EncipheredStore::Open(EncipheredPath(), *platform::StoreKey::FromHex(kHex));
        prefs = std::make_unique<ProtectedPlayerPrefs>(*plain, enciphered.get(), EncipheredPath());
    }

    // prefs is built on the two stores but does not own them. Members are destroyed in reverse
    // order, so prefs must stay declared last to go before them.
    std::unique_ptr<platform::PreferenceStore> plain;
    std::unique_ptr<platform::EncipheredStore> enciphered;
    std::unique_ptr<ProtectedPlayerPrefs> prefs;
};

TEST_F(ProtectedPlayerPrefsTest, ATextIsSavedInBothFiles) {
    prefs->SetString("items", "{\"gems\":3}");
    // The test calls no Save, so SetString itself has to write both files.
    EXPECT_EQ(PlainFileText("items"), "{\"gems\":3}");
    EXPECT_EQ(EncipheredFileText("items"), "{\"gems\":3}");
}

TEST_F(ProtectedPlayerPrefsTest, TheEncipheredCopyIsReadFirstThenThePlainOne) {
    struct Case {
        const char* name;
        std::optional<std::string> enciphered, plain, read;
    };
    const std::vector<Case> cases = {
        {"both hold it", "E", "P", "E"},
        {"only the plain store", {}, "P", "P"},
        {"only the enciphered store", "E", {}, "E"},
        {"neither", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enciphered->DeleteAll();
        plain->DeleteAll();
        // The stores are filled directly: a text set through prefs would land in both and the two
        // could not differ.
        if (c.enciphered) enciphered->SetString("items", *c.enciphered);
        if (c.plain) plain->SetString("items", *c.plain);
        EXPECT_EQ(prefs->GetString("items"), c.read);
    }
    enciphered->SetInt("items", 4);  // not a text: the plain copy serves
    plain->SetString("items", "P");
    EXPECT_EQ(prefs->GetString("items"), "P");
}

TEST_F(ProtectedPlayerPrefsTest, AFailedEncipheredWriteLeavesNoStaleCopyToWinOverThePlainOne) {
    prefs->SetString("items", "old");
    ASSERT_EQ(EncipheredFileText("items"), "old");
    UnwritableStore unwritable;
    // The old text sits in the store object as well as in the file, so the failed write has a
    // stale value to win with in both places.
    unwritable.SetString("items", "old");
    // Given the path of the file that prefs has just written, so the failing object can remove
    // that very file.
    ProtectedPlayerPrefs failing(*plain, &unwritable, EncipheredPath());
    platform::LogCapture log;
    failing.SetString("items", "new");
    EXPECT_TRUE(log.Contains("enciphered copy of \"items\" could not be saved"));
    EXPECT_EQ(failing.GetString("items"), "new");
    EXPECT_EQ(PlainFileText("items"), "new");
    // The next start reads the plain copy: the old file is gone.
    EXPECT_FALSE(fs::exists(EncipheredPath()));
    auto reopened = platform::EncipheredStore::Open(EncipheredPath(), *platform::StoreKey::FromHex(kHex));
    EXPECT_EQ(ProtectedPlayerPrefs(*plain, reopened.get(), EncipheredPath()).GetString("items"), "new");
}

TEST_F(ProtectedPlayerPrefsTest, AnEngineKeepsTheEncipheredCopyOnlyWithAKey) {
    struct Case {
        const char* name;
        const char* key;  // nullptr: none set
        bool sealed;
        int errors;
    };
    const std::vector<Case> cases = {
        {"no key", nullptr, false, 0},
        {"a key", kHex, true, 0},
        {"a key that is no key", "00ff", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "a key" case leaves a file behind, which would make the case after it look sealed.
        fs::remove(EncipheredPath());
        // Set before Start so that this case's engine finds it; the final 1 replaces a value
        // already there.
        if (c.key) setenv(ProtectedPlayerPrefs::kKeySetting, c.key, 1);
        platform::LogCapture log;
        Start();
        ProtectedPlayerPrefs::Of(*engine).SetString("items", "text");
        EXPECT_EQ(fs::exists(EncipheredPath()), c.sealed);
        // A malformed key costs one error line and the enciphered copy, but the plain copy is
        // still written.
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        EXPECT_EQ(PlainFileText("items"), "text");
        unsetenv(ProtectedPlayerPrefs::kKeySetting);
    }
}

}  // namespace
}  // namespace quendar::testing
