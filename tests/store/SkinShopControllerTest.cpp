// The skin store as the player meets it: buying skins for gems, equipping them,
// the record "skinData" across a restart, records that cannot be read, and the
// skins of the castle archer and the statue, which are bought under the miner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Preferences.h"
#include "store/GemController.h"
#include "store/SkinSaveData.h"
#include "store/SkinShopController.h"
#include "tests/store/ShopFixture.h"

namespace quendar::testing {
namespace {

// SetUp starts a game on the shipped content, so a test that needs its own record or skins starts
// again on top of that. The store loads its record when it is first asked for, equips a free skin
// when a kind has none worn, and saves after each change. Store() looks up the current engine's
// shop on each call; a reference kept from it must not be used after another Start or Uninstall,
// which destroy that engine.
class SkinShopControllerTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Start();
    }

    SkinShopController& Store() { return SkinShopController::Of(*engine); }
    int Gems() { return GemController::Of(*engine).Gems(); }
    void GiveGems(int amount) { GemController::Of(*engine).GiveGems(amount, false, std::nullopt, nullptr); }
    std::optional<std::string> SkinRecord() const { return PlainFileText(SkinSaveData::kKey); }

    // A content folder holding only these skin files (name, text); its path, for Start.
    std::string ContentWithSkins(const std::vector<std::pair<std::string, std::string>>& skins) {
        // Files from an earlier call in the same test stay in the folder, since nothing here
        // clears it. Calling this again with an empty list therefore gives the same skins, which
        // the sorting test relies on.
        const std::filesystem::path folder = folder_ / "content" / SkinShopController::kSkinsFolder;
        std::filesystem::create_directories(folder);
        for (const auto& [name, text] : skins) WriteBytes((folder / (name + ".json")).string(), text);
        return (folder_ / "content").string();
    }
};

// ---------------------------------------------------------------- a first run

TEST_F(SkinShopControllerTest, AFirstRunWritesAnEmptyRecordAndTheFirstAskEquipsTheFreeSkin) {
    // Asking for the store is enough to load the record and write its empty form.
    Store();
    EXPECT_EQ(SkinRecord(), R"({"currentSkins":{},"purchasedSkins":{}})");
    ForgetReported();
    // The free skin is recorded as worn but not as purchased: a skin that costs nothing counts as
    // owned without an entry.
    EXPECT_EQ(Store().GetCurrentSkin(UnitType::ARCHER)->name, "archerDefault");
    EXPECT_EQ(SkinRecord(), R"({"currentSkins":{"ARCHER":"archerDefault"},"purchasedSkins":{}})");
    EXPECT_TRUE(Reported().empty()) << "the fallback is not the player's choice";
}

// ---------------------------------------------------------------- buying

struct BuyCase {
    const char* what;
    // The whole balance before the purchase, as each case begins on an empty installation.
    int gems;
    const char* skin;
    // Passed to Purchase to waive the price this once. It is not the same as a skin whose own cost
    // is 0.
    bool isFree;
    // What Purchase returns. It is also true for a skin already owned, where nothing is charged or
    // reported.
    bool bought;
    bool owned;  // afterwards; an unknown name is the none skin, which counts as owned
    int gemsAfter;
    bool reported;  // SkinPurchase
};

TEST_F(SkinShopControllerTest, BuyingTakesThePriceOnceAndRefusesWhatCannotBePaid) {
    // The price is 300, so 300 gems end at 0 and 299 are refused untouched. In the last two cases
    // the name is not one of this kind's skins, so it is refused even with 1000 gems, although
    // IsPurchased says true.
    const BuyCase cases[] = {
        {"exactly enough gems", 300, "zivizuvuIce", false, true, true, 0, true},
        {"one gem short", 299, "zivizuvuIce", false, false, false, 299, false},
        {"a chest's free skin keeps the gems", 0, "zivizuvuIce", true, true, true, 0, true},
        {"a free skin is owned already", 0, "zivizuvuDefault", false, true, true, 0, false},
        {"no such skin is refused, not bought", 1000, "zivizuvuNothing", false, false, true, 1000, false},
        {"another kind's skin is not this one's", 1000, "archerGold", false, false, true, 1000, false},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a clean installation the skin bought in the first case would still be owned in
        // the second, and the purchase that is one gem short would succeed.
        Uninstall();
        Start();
        GiveGems(c.gems);
        // Leaves out whatever the start and the gift recorded, so that only the purchase is looked
        // at.
        ForgetReported();
        EXPECT_EQ(Store().Purchase(UnitType::ZIVIZUVU, c.skin, c.isFree), c.bought);
        EXPECT_EQ(Gems(), c.gemsAfter);
        EXPECT_EQ(Store().IsPurchased(UnitType::ZIVIZUVU, c.skin), c.owned);
        const auto events = Reported();
        const bool purchaseReported = std::any_of(events.begin(), events.end(),
                                                  [](const ReportedEvent& e) { return e.name == "SkinPurchase"; });
        EXPECT_EQ(purchaseReported, c.reported);
        if (c.reported) {
            // The purchase has to be the last event recorded. The cost is reported as text and is
            // the list price even when waived: the chest's skin takes 0 gems and still reports
            // "300".
            EXPECT_EQ(events.back().parameters, (nlohmann::json{{"skin", c.skin}, {"cost", "300"}}));
        }
    }
}

TEST_F(SkinShopControllerTest, AnOwnedSkinCountsAsBoughtWithoutAnotherCharge) {
    GiveGems(1000);
    ASSERT_TRUE(Store().Purchase(UnitType::ARCHER, "archerGold", false));
    EXPECT_EQ(Gems(), 500);
    // Owning the skin makes this a success, but the balance stays at 1000 - 500 = 500 and the name
    // is not listed a second time.
    EXPECT_TRUE(Store().Purchase(UnitType::ARCHER, "archerGold", false));
    EXPECT_EQ(Gems(), 500);
    EXPECT_EQ(SkinRecord(), R"({"currentSkins":{},"purchasedSkins":{"ARCHER":["archerGold"]}})");
    EXPECT_EQ(Store().GetCurrentSkin(UnitType::ARCHER)->name, "archerDefault") << "buying does not equip";
}

// ---------------------------------------------------------------- equipping

TEST_F(SkinShopControllerTest, OnlyAnOwnedSkinCanBeEquippedAndOnlyThePlayersChoiceIsReported) {
    // This ask equips the free skin and saves it. It has to come before the record is copied, or
    // the fallback's own save would look like an effect of the refused SetSkin.
    EXPECT_EQ(Store().GetCurrentSkin(UnitType::GIANT)->name, "giantDefault");
    const std::optional<std::string> before = SkinRecord();
    EXPECT_FALSE(Store().SetSkin(UnitType::GIANT, "giantGold", true));
    EXPECT_EQ(Store().GetCurrentSkin(UnitType::GIANT)->name, "giantDefault");
    EXPECT_EQ(SkinRecord(), before);

    // Bought with the price waived, because this player has been given no gems.
    ASSERT_TRUE(Store().Purchase(UnitType::GIANT, "giantGold", true));
    // Drops the purchase event so that the equip event stands alone below.
    ForgetReported();
    ASSERT_TRUE(Store().SetSkin(UnitType::GIANT, "giantGold", true));
    EXPECT_EQ(Store().GetCurrentSkin(UnitType::GIANT)->name, "giantGold");
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_EQ(Reported()[0].name, "SkinEquip");
    EXPECT_EQ(Reported()[0].parameters, (nlohmann::json{{"skin", "giantGold"}}));
    ForgetReported();
    // With false as the last argument the change is made but not reported. giantDefault needs no
    // purchase first, being free.
    ASSERT_TRUE(Store().SetSkin(UnitType::GIANT, "giantDefault", false));
    EXPECT_TRUE(Reported().empty());
}

// ---------------------------------------------------------------- the record across a restart

TEST_F(SkinShopControllerTest, BoughtAndEquippedSkinsComeBackAfterARestartInTheirOrder) {
    GiveGems(2000);
    // Purchases of the two kinds alternate, so the expected text can show the order kept:
    // RIZUVUREVA, bought first, stands before MINER, and the lava skin before the holy one.
    ASSERT_TRUE(Store().Purchase(UnitType::RIZUVUREVA, "rizuvurevaLava", false));
    ASSERT_TRUE(Store().Purchase(UnitType::MINER, "minerGold", false));
    ASSERT_TRUE(Store().Purchase(UnitType::RIZUVUREVA, "rizuvurevaHoly", false));
    ASSERT_TRUE(Store().SetSkin(UnitType::RIZUVUREVA, "rizuvurevaHoly", true));
    ASSERT_TRUE(Store().SetSkin(UnitType::MINER, "minerGold", true));
    const std::string expected = R"({"currentSkins":{"RIZUVUREVA":"rizuvurevaHoly","MINER":"minerGold"},)"
                                 R"("purchasedSkins":{"RIZUVUREVA":["rizuvurevaLava","rizuvurevaHoly"],"MINER":["minerGold"]}})";
    EXPECT_EQ(SkinRecord(), expected);

    // The new engine has only the files to go by, so everything checked from here on was saved.
    Start();
    EXPECT_EQ(Store().GetCurrentSkin(UnitType::RIZUVUREVA)->name, "rizuvurevaHoly");
    EXPECT_EQ(Store().GetCurrentSkin(UnitType::MINER)->name, "minerGold");
    EXPECT_TRUE(Store().IsPurchased(UnitType::RIZUVUREVA, "rizuvurevaLava"));
    EXPECT_FALSE(Store().IsPurchased(UnitType::RIZUVUREVA, "rizuvurevaGold"));
    // The two RIZUVUREVA skins cost 300 each and the miner's 500, which leaves 900.
    EXPECT_EQ(Gems(), 2000 - 300 - 500 - 300);
    // Loading an intact record and reading from it leaves its text as it was.
    EXPECT_EQ(SkinRecord(), expected);
}

TEST_F(SkinShopControllerTest, AnEquippedSkinTheCatalogueNoLongerHasFallsBackToTheFreeOne) {
    // Closes the game started in SetUp and removes its files before the record is put in place.
    Uninstall();
    PutPlain(SkinSaveData::kKey, R"({"currentSkins":{"ARCHER":"archerRetired"},"purchasedSkins":{}})");
    Start();
    EXPECT_EQ(Store().GetCurrentSkin(UnitType::ARCHER)->name, "archerDefault");
    // The ask that falls back also replaces the retired name in the file, so the next start finds
    // a skin that exists.
    EXPECT_EQ(SkinRecord(), R"({"currentSkins":{"ARCHER":"archerDefault"},"purchasedSkins":{}})");
}

// ---------------------------------------------------------------- records that cannot be read

struct BadRecordCase {
    const char* what;
    const char* text;
    bool damaged;  // kept aside with one error line; otherwise read without one
    // The archer's skin after the load: the recorded choice where it can be read, otherwise the
    // free one.
    const char* archerWears;
    // Whether the purchase survived, which shows that the two fields are read independently of
    // each other.
    bool lavaOwned;
};

TEST_F(SkinShopControllerTest, ARecordThatCannotBeReadIsOneLineAndTheReadablePartCarriesOn) {
    // Damage costs only the part it is in. A wrong currentSkins leaves the purchases readable and
    // the reverse, and inside one list the null is passed over while the name after it still
    // counts. Text that is no JSON object yields nothing at all.
    const BadRecordCase cases[] = {
        {"not JSON", R"({"currentSkins": {"ARCHER": "archerGold")", true, "archerDefault", false},
        {"not an object", R"(["archerGold"])", true, "archerDefault", false},
        {"choices not an object", R"({"currentSkins": 3, "purchasedSkins": {"RIZUVUREVA": ["rizuvurevaLava"]}})", true,
         "archerDefault", true},
        {"a choice not a name", R"({"currentSkins": {"ARCHER": 7}, "purchasedSkins": {"RIZUVUREVA": ["rizuvurevaLava"]}})",
         true, "archerDefault", true},
        {"a purchase list not a list", R"({"currentSkins": {"ARCHER": "archerGold"}, "purchasedSkins": {"RIZUVUREVA": 1}})",
         true, "archerGold", false},
        {"a purchase not a name", R"({"purchasedSkins": {"RIZUVUREVA": [null, "rizuvurevaLava"]}})", true,
         "archerDefault", true},
        {"a key naming no unit kind is skipped quietly", R"({"currentSkins": {"DRAGON": "x", "ARCHER": "archerGold"}})",
         false, "archerGold", false},
        {"missing fields are nothing chosen", R"({})", false, "archerDefault", false},
    };
    for (const BadRecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        Uninstall();
        PutPlain(SkinSaveData::kKey, c.text);
        Start();
        // The capture begins after Start and before the store is first asked for, which is when
        // the record is read, so the one error counted is that of the load.
        platform::LogCapture log;
        Store();
        EXPECT_EQ(log.Count(platform::LogLevel::Error), c.damaged ? 1 : 0) << log.Text();
        EXPECT_EQ(log.Contains("\"skinData\" could not be read whole"), c.damaged) << log.Text();
        // The text is set aside unchanged, and only if it was damaged: an unknown unit kind or a
        // missing field leaves no copy.
        EXPECT_EQ(PlainFileText("skinData.corrupt"), c.damaged ? std::optional<std::string>(c.text) : std::nullopt);
        EXPECT_EQ(Store().GetCurrentSkin(UnitType::ARCHER)->name, c.archerWears);
        EXPECT_EQ(Store().IsPurchased(UnitType::RIZUVUREVA, "rizuvurevaLava"), c.lavaOwned);
        // Forces a save, since reading alone need not rewrite the record. The free miner skin can
        // be equipped without a purchase.
        ASSERT_TRUE(Store().SetSkin(UnitType::MINER, "minerDefault", false));
        EXPECT_EQ(SkinRecord()->find("DRAGON"), std::string::npos) << "unknown keys go at the next save";
    }
}

// ---------------------------------------------------------------- skins bought under the miner

TEST_F(SkinShopControllerTest, CastleArcherAndStatueSkinsAreOwnedOnlyOnceBoughtAndCostTheirPrice) {
    // These three files replace the shipped skins. The miner gets a free skin of its own, so that
    // it has something to wear at the end of the test.
    Start(ContentWithSkins({{"minerPlain", R"({"unit": "MINER", "cost": 0})"},
                            {"castleArcherIron", R"({"unit": "CASTLE_ARCHER", "cost": 200})"},
                            {"statueMarble", R"({"unit": "STATUE", "cost": 100})"}}));
    SkinShopController& store = Store();
    const Skin& iron = store.GetSkins(Skin::SkinableUnit::CASTLE_ARCHER)->front();
    const Skin& marble = store.GetSkins(Skin::SkinableUnit::STATUE)->front();
    // Asked both ways, by name under the miner and by the skin itself. The skins have a price, so
    // neither question may answer yes before the purchase.
    EXPECT_FALSE(store.IsPurchased(UnitType::MINER, "castleArcherIron"));
    EXPECT_FALSE(store.IsPurchased(&iron));
    EXPECT_FALSE(store.IsPurchased(&marble));

    // 250 - 200 leaves 50, which is too little for the statue's 100; that skin is then had with
    // the price waived.
    GiveGems(250);
    EXPECT_TRUE(store.Purchase(iron, false));
    EXPECT_EQ(Gems(), 50);
    EXPECT_TRUE(store.IsPurchased(&iron));
    EXPECT_FALSE(store.Purchase(marble, false)) << "50 gems do not pay 100";
    EXPECT_EQ(Gems(), 50);
    EXPECT_TRUE(store.Purchase(marble, true));
    EXPECT_TRUE(store.IsPurchased(&marble));
    // Both names are listed under MINER in the order bought, and currentSkins is still empty
    // because buying does not equip.
    EXPECT_EQ(SkinRecord(), R"({"currentSkins":{},"purchasedSkins":{"MINER":["castleArcherIron","statueMarble"]}})");
    EXPECT_EQ(store.GetCurrentSkin(UnitType::MINER)->name, "minerPlain") << "the miner still wears its own";
}

// ---------------------------------------------------------------- a purchase cut short

// The store's record as the files hold it at the moment the skin record is written.
class WatchedSkinSave final : public ISkinSaveData {
public:
    // onSave is called after each successful pass to the inner record and may be empty. With saves
    // false every Save fails before it reaches the file.
    WatchedSkinSave(platform::PreferenceStore& store, std::function<void()> onSave, bool saves)
        : inner_(store), onSave_(std::move(onSave)), saves_(saves) {}
    // Hands out the inner record's own map, so the shop's changes land in what the inner Save
    // writes. Only Save is interfered with.
    UnitTypeMap<std::string>& CurrentSkinForEachUnit() override { return inner_.CurrentSkinForEachUnit(); }
    UnitTypeMap<std::vector<std::string>>& PurchasedSkins() override { return inner_.PurchasedSkins(); }
    void Load() override { inner_.Load(); }
    bool Save() override {
        // Returns before the inner record and the callback, so the files stay as they were.
        if (!saves_) return false;
        const bool saved = inner_.Save();
        // Runs when the skin is already on file but Save has not yet returned to the shop, which
        // is the moment at which the test looks at the gems.
        if (onSave_) onSave_();
        return saved;
    }

private:
    SkinSaveData inner_;
    std::function<void()> onSave_;
    bool saves_;
};

TEST_F(SkinShopControllerTest, ARunCutShortMidPurchaseNeverLeavesTheGemsGoneAndTheSkinUnbought) {
    GiveGems(800);
    // Both stay empty if the callback is never run, and the checks below then fail instead of
    // passing unnoticed.
    std::optional<int> gemsOnFileWhenSkinSaved;
    std::optional<std::string> skinsOnFile;
    // A second shop beside the engine's own, using the same gems and the same preference store.
    // The callback writes to the locals above by reference, so they have to be declared before the
    // shop and outlive it.
    SkinShopController store(*engine, std::make_unique<WatchedSkinSave>(platform::Preferences(*engine), [&] {
        gemsOnFileWhenSkinSaved = PlainRecord().value("gems", -1);
        skinsOnFile = SkinRecord();
    }, true));
    ASSERT_TRUE(store.Purchase(UnitType::DUROZOVO, "durozovoShadow", false));
    // Had the run ended right after the skin was written, the files would hold the skin and every gem.
    EXPECT_EQ(gemsOnFileWhenSkinSaved, 800);
    ASSERT_TRUE(skinsOnFile.has_value());
    EXPECT_NE(skinsOnFile->find("durozovoShadow"), std::string::npos);
    // The skin costs 750, and 800 - 750 = 50 is on file by the time Purchase returns. The skin is
    // saved first and the gems are taken after it, so an interruption between the two favours the
    // player.
    EXPECT_EQ(PlainRecord().value("gems", -1), 50);
}

TEST_F(SkinShopControllerTest, APurchaseThatCannotBeSavedIsRefusedAndKeepsTheGems) {
    GiveGems(800);
    // This record refuses each Save, so the purchase fails at its first step, before gems are
    // touched.
    SkinShopController store(*engine, std::make_unique<WatchedSkinSave>(platform::Preferences(*engine), nullptr, false));
    platform::LogCapture log;
    EXPECT_FALSE(store.Purchase(UnitType::DUROZOVO, "durozovoShadow", false));
    EXPECT_EQ(Gems(), 800);
    // The name must not stay in the record in memory either, or the skin would count as owned for
    // the rest of the run without having been paid for.
    EXPECT_FALSE(store.IsPurchased(UnitType::DUROZOVO, "durozovoShadow"));
    EXPECT_TRUE(log.Contains("could not be saved")) << log.Text();
}

// ---------------------------------------------------------------- the page's order

TEST_F(SkinShopControllerTest, SortingAKindsListByCostChangesNeitherTheWornNorTheDefaultSkin) {
    // Two of the skins are free, with archerB ahead of archerD, so the test can tell the
    // catalogue's first free skin from just any free one. The costs are out of order to give the
    // sort something to move.
    Start(ContentWithSkins({{"archerA", R"({"unit": "ARCHER", "cost": 900})"},
                            {"archerB", R"({"unit": "ARCHER", "cost": 0})"},
                            {"archerC", R"({"unit": "ARCHER", "cost": 40})"},
                            {"archerD", R"({"unit": "ARCHER", "cost": 0})"}}));
    SkinShopController& store = Store();
    // This pointer is kept across the sort on purpose, as a unit wearing the skin would keep it.
    const Skin* fallback = store.GetCurrentSkin(UnitType::ARCHER);
    ASSERT_EQ(fallback->name, "archerB");
    store.SortSkinsByCost(Skin::SkinableUnit::ARCHER);
    std::vector<int> costs;
    for (const Skin& skin : *store.GetSkins(UnitType::ARCHER)) costs.push_back(skin.cost);
    EXPECT_EQ(costs, (std::vector<int>{0, 0, 40, 900}));
    // Compares addresses, and the name is checked after it. Together they rule out a sort that
    // moves the worn skin elsewhere and one that swaps another skin's contents into the same
    // place.
    EXPECT_EQ(store.GetCurrentSkin(UnitType::ARCHER), fallback) << "what a unit holds stays the same skin";
    EXPECT_EQ(fallback->name, "archerB");

    // A new player on the sorted store still falls back to the catalogue's first free skin.
    Uninstall();
    // The list is empty, but the four files written above are still in the folder: Uninstall
    // removes only the store files.
    Start(ContentWithSkins({}));
    // Sorted before the first ask this time, so the fallback is chosen from the sorted list, in
    // which archerB and archerD tie at cost 0.
    Store().SortSkinsByCost(Skin::SkinableUnit::ARCHER);
    EXPECT_EQ(Store().GetCurrentSkin(UnitType::ARCHER)->name, "archerB");
}

// ---------------------------------------------------------------- quiet when asked often

TEST_F(SkinShopControllerTest, AskingForTheWornSkinAgainAndAgainLogsNothingMore) {
    // Loads the record before the capture begins, so that its lines are not counted.
    Store();
    platform::LogCapture log;
    // 300 rounds over four kinds make 1200 asks, so a single line per ask would go far beyond the
    // limit of 8. The returned skin is not looked at.
    for (int frame = 0; frame < 300; ++frame)
        for (UnitType type : {UnitType::ARCHER, UnitType::MINER, UnitType::VEDUV, UnitType::ZOMBIE})
            Store().GetCurrentSkin(type);
    // The first ask of each kind with skins equips its free skin: one "Set skin" line and one save each.
    EXPECT_LE(std::count(log.Text().begin(), log.Text().end(), '\n'), 8) << log.Text();
}

}  // namespace
}  // namespace quendar::testing
