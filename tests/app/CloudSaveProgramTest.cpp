// Two installations of the real program (two preference files, one cloud
// folder) signing in from the main menu one after the other: what each won
// ends up on both, by the cloud merge's rules; and a cloud folder that is no
// folder is refused before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/PreferenceFile.h"
#include "services/GooglePlayCloudDataStore.h"
#include "tests/app/ProgramRun.h"
#include "tests/progress/CloudInstallation.h"

namespace quendar::testing {
namespace {

class CloudSaveProgramTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        if (IsSkipped()) return;
        folder_ = TempPath("cloud-save");
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "cloud");
        script_ = (folder_ / "sign-in.jsonl").string();
        std::ofstream(script_) << "{\"at\": 0, \"do\": \"press\", \"button\": \"SignIn\"}\n";
    }
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    std::filesystem::path Path(const std::string& name) const { return folder_ / name; }
    // An installation on its own store in the test's folder.
    std::unique_ptr<CloudInstallation> Installation(const std::string& name) const {
        return std::make_unique<CloudInstallation>(Path(name + ".db"), Path("cloud"));
    }
    // Writes the installation's store to a preference file for the program.
    void WritePrefs(CloudInstallation& at, const std::string& file) const {
        std::string error;
        ASSERT_TRUE(PreferenceFile::Write(Path(file).string(), at.prefs(), error)) << error;
    }
    // One run of the program from its main menu that signs in, on the store in
    // prefsIn, leaving its store in prefsOut.
    void RunSigningIn(const std::string& prefsIn, const std::string& prefsOut) {
        std::string out, err;
        ASSERT_EQ(Run("--headless --seconds 3 --script '" + script_ + "' --prefs '" + Path(prefsIn).string() +
                          "' --prefs-out '" + Path(prefsOut).string() + "' --cloud-folder '" +
                          Path("cloud").string() + "'",
                      out, err),
                  0)
            << err;
        EXPECT_EQ(err.find("never ran"), std::string::npos) << err;
    }
    // A fresh installation holding the store a run left.
    std::unique_ptr<CloudInstallation> Reading(const std::string& prefsFile) const {
        auto at = Installation("read-" + prefsFile);
        std::string error;
        EXPECT_TRUE(PreferenceFile::Load(Path(prefsFile).string(), at->prefs(), error)) << error;
        at->Restart();
        return at;
    }

    std::filesystem::path folder_;
    std::string script_;
};

TEST_F(CloudSaveProgramTest, TwoInstallationsSignedInInTurnLoseNothing) {
    const Winnings onFirst{100, 2, "archerGold", 3, 1, 9, 0};
    const Winnings onSecond{40, 5, "archerShadow", 1, 2, 12, 2};
    auto first = Installation("first");
    auto second = Installation("second");
    const int gemsBefore = first->Gems() + second->Gems();
    const int healsBefore = first->Heals() + second->Heals();
    Win(*first, onFirst);
    Win(*second, onSecond);
    WritePrefs(*first, "first.json");
    WritePrefs(*second, "second.json");
    first.reset();
    second.reset();

    RunSigningIn("first.json", "first-1.json");  // the cloud gets the first's records
    RunSigningIn("second.json", "second-1.json");  // the second takes them in and uploads both
    RunSigningIn("first-1.json", "first-2.json");  // the first takes in the second's
    const std::string cloud = ReadFile(Path("cloud").string() + "/" + GooglePlayCloudDataStore::kSavedGameName);
    EXPECT_TRUE(cloud.starts_with("{\"items\":")) << cloud.substr(0, 200);

    for (const char* file : {"first-2.json", "second-1.json"}) {
        SCOPED_TRACE(file);
        auto at = Reading(file);
        ExpectHoldsBoth(*at, onFirst, onSecond, gemsBefore, healsBefore);
    }
}

TEST_F(CloudSaveProgramTest, ACloudFolderThatIsNoFolderIsRefused) {
    const std::string file = Path("a-file").string();
    std::ofstream(file) << "x";
    for (const std::string& path : {file, Path("missing").string()}) {
        std::string out, err;
        const int code = Run("--headless --seconds 1 --prefs-out '" + Path("out.json").string() + "' --cloud-folder '" +
                                 path + "'",
                             out, err);
        ExpectRefused(code, out, err, "--cloud-folder");
    }
}

}  // namespace
}  // namespace quendar::testing
