// The battle's spell panel on the shipped catalogue and spell templates: which
// cards show, their order, casting from a card and its cooldown, and the refusals.
#include <string>
#include <vector>

#include "ai/Spell.h"
#include "hud/HudInventory.h"
#include "hud/HudInventoryBuilder.h"
#include "hud/InventoryCard.h"
#include "levels/SagaLevel.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "store/InventoryController.h"
#include "store/ShopPresenter.h"
#include "progress/CampaignData.h"
#include "tests/hud/HudFixture.h"

namespace quendar::testing {
namespace {

class SpellPanelTest : public HudFixture {
protected:
    // Looked up on the current engine at each call, since some tests replace the engine halfway.
    // The result is dereferenced at once, so a battle must be loaded first.
    HudInventory& panel() { return *HudInventory::Instance(*engine); }
    InventoryController& inventory() { return InventoryController::Of(*engine); }
    int Held(Item item) { return inventory().GetNumberOfItemInInventory(item); }
    void Give(Item item, int count) { inventory().GiveItem(item, count, false); }

    // at() throws for an item that has no card, so a wrong item ends the test there instead of
    // adding an empty entry to the map.
    platform::GameObject* Card(Item item) { return panel().ItemToButtons.at(item).Get(); }
    InventoryCard& CardOf(Item item) { return *Card(item)->GetComponent<InventoryCard>(); }
    std::string CountOn(Item item) { return Card(item)->GetComponentInChildren<platform::UiText>(true)->text; }
    float Fill(Item item) { return CardOf(item).cooldownImage->fillAmount(); }
    // The cards of a row, by item name, in the order they stand.
    std::vector<std::string> Row(const std::string& row) {
        // Lists the shown and the hidden cards alike, because it reads the row's children without
        // looking at their active state.
        std::vector<std::string> names;
        for (const platform::GameObject* card : engine->Find(row)->children()) names.push_back(card->name());
        return names;
    }
    // A sound nobody in these tests plays, so that a silent refusal leaves it the last.
    void MarkSilence() { SoundManager::PlaySoundUserInterface(*engine, "build", 1); }
    // The panel opened by the player's tap on its toggle.
    void Open() {
        // The toggle switches both ways, so calling this on an open panel would close it.
        Tap("InventoryToggle");
        RunSeconds(0.3);
    }
};

TEST_F(SpellPanelTest, RowsHoldEveryItemOfTheirStoreFrontCheapestFirstAndEqualCostsInCatalogueOrder) {
    StartBattle();
    // The two lists follow the shipped catalogue's costs. A changed price, or a new item in either
    // store front, has to be carried over here.
    const std::vector<std::string> order = {"BASIC_LOOT_BOX", "MINER_GOLD_RUSH", "HEAL", "RIZUVUREVA_RAGE",
                                            "ZIVIZUVU_MADNESS", "TRAINING_HASTE", "VUZEDIVO_RAIN", "SPAWN_VEDUV",
                                            "STATUE_TURRET", "GOLDEN_ZIVIZUVU", "SUMMON_GOLDEN_VUZEDIVO", "THE_ELITE",
                                            "THE_ANCIENT_GIANT"};
    const std::vector<std::string> chaos = {"RAISE_GOLD", "SUMMON_DEAD_THROWER", "SUMMON_POUNCER", "LIGHTNING_STORM",
                                            "SUMMON_KAI", "SUMMON_STONE_GIANT"};
    auto cards = [](const std::vector<std::string>& items) {
        std::vector<std::string> names;
        for (const std::string& item : items) names.push_back("Spell" + item);
        return names;
    };
    EXPECT_EQ(Row("OrderItems"), cards(order));
    EXPECT_EQ(Row("ChaosItems"), cards(chaos));
    // 13 and 6 cards make 19 entries, so the map holds no item beyond those that stand in the two
    // rows.
    EXPECT_EQ(panel().ItemToButtons.size(), order.size() + chaos.size());
}

TEST_F(SpellPanelTest, ShownCardsStandFromTheLeftOfTheirRowInOrderWithTheirCounts) {
    Give(Item::HEAL, 2);
    Give(Item::THE_ELITE, 1);
    StartBattle();
    Open();
    const float step = HudInventoryBuilder::kCardWidth + HudInventoryBuilder::kCardGap;
    // The boosts and the arrow rain show with none held; the heal and the elite because they are held.
    const Item shown[] = {Item::MINER_GOLD_RUSH, Item::HEAL,          Item::RIZUVUREVA_RAGE,
                          Item::ZIVIZUVU_MADNESS, Item::VUZEDIVO_RAIN, Item::THE_ELITE};
    // The bound is the length of shown; a card added to that list needs it raised too.
    for (int slot = 0; slot < 6; ++slot) {
        const Item item = shown[slot];
        // Hidden cards leave no gap: the position depends on the place among the shown cards only.
        // MINER_GOLD_RUSH in slot 0 stands at x = 0 and THE_ELITE in slot 5 at five steps,
        // although hidden cards lie between them in the row.
        const float x = static_cast<float>(slot) * step;
        ASSERT_TRUE(Card(item)->activeSelf()) << ItemName(item);
        EXPECT_FLOAT_EQ(Card(item)->GetComponent<platform::RectTransform>()->anchoredPosition.x, x) << ItemName(item);
    }
    EXPECT_EQ(CountOn(Item::HEAL), "2");
    // A card shown without any held writes 0 and does not leave its count blank.
    EXPECT_EQ(CountOn(Item::MINER_GOLD_RUSH), "0");
}

TEST_F(SpellPanelTest, ACardShowsForAnInBattleSpellHeldOrAlwaysShown) {
    struct Case {
        Item item;
        int held;
        bool shown;
    } cases[] = {
        {Item::BASIC_LOOT_BOX, 3, false},   // not an in-battle spell
        {Item::HEAL, 0, false},             // none held
        {Item::HEAL, 1, true},
        {Item::MINER_GOLD_RUSH, 0, true},   // shown even with none
        {Item::LIGHTNING_STORM, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ItemName(c.item)) + " x" + std::to_string(c.held));
        // The framework has already run SetUp before the first case and runs TearDown after the
        // last one, so within the loop the order has to be TearDown, then SetUp.
        TearDown();  // each case on an engine of its own
        SetUp();
        if (c.held) Give(c.item, c.held);
        StartBattle();
        // activeSelf is the card's own flag, so it can be read while the panel is still closed.
        EXPECT_EQ(Card(c.item)->activeSelf(), c.shown);
    }
}

TEST_F(SpellPanelTest, ACardCastsItsSpellForTheFriendlySideAndShowsTheCooldownUntilTheSpellIsGone) {
    // One item for each of the two successful casts below: the count goes from 2 to 1 and then to
    // 0, and the refused tap between them must not change it.
    Give(Item::MINER_GOLD_RUSH, 2);
    StartBattle();
    Field(UnitType::MINER);
    Open();
    Tap(HudInventoryBuilder::CardName(Item::MINER_GOLD_RUSH));
    ASSERT_TRUE(friendly().IsSpellActive(Item::MINER_GOLD_RUSH));
    // The pointer is used only while the spell is active. The cooldown is copied into a float
    // below, so nothing reads the spell once it has gone.
    const Spell* cast = friendly().GetSpell(Item::MINER_GOLD_RUSH);
    EXPECT_EQ(CardOf(Item::MINER_GOLD_RUSH).GetAttachedSpell(), cast);
    EXPECT_TRUE(CardOf(Item::MINER_GOLD_RUSH).activated->activeSelf());
    EXPECT_EQ(Held(Item::MINER_GOLD_RUSH), 1);
    EXPECT_EQ(CountOn(Item::MINER_GOLD_RUSH), "1");

    // Halfway through: half the fill, and a tap does nothing at all.
    const float cooldown = cast->Cooldown();
    RunSeconds(cooldown / 2);
    // The tolerance leaves room for time passing in whole frames, which need not end exactly on
    // half the cooldown.
    EXPECT_NEAR(Fill(Item::MINER_GOLD_RUSH), 0.5f, 0.05f);
    EXPECT_FALSE(CardOf(Item::MINER_GOLD_RUSH).CanCast());
    // Replaces the sound of the first cast as the last one played, so any sound made by the tap
    // would show.
    MarkSilence();
    Tap(HudInventoryBuilder::CardName(Item::MINER_GOLD_RUSH));
    EXPECT_EQ(Held(Item::MINER_GOLD_RUSH), 1);
    EXPECT_EQ(sound().lastPlayed().key, "build") << "no sound while the card cools down";

    // Gone: no stale fill, and the card casts again.
    RunSeconds(cooldown / 2 + 0.3);
    EXPECT_FALSE(friendly().IsSpellActive(Item::MINER_GOLD_RUSH));
    // The card must drop its spell when that ends; CanCast and the fill below would otherwise
    // still follow a finished spell.
    EXPECT_EQ(CardOf(Item::MINER_GOLD_RUSH).GetAttachedSpell(), nullptr);
    EXPECT_FLOAT_EQ(Fill(Item::MINER_GOLD_RUSH), 0);
    EXPECT_TRUE(CardOf(Item::MINER_GOLD_RUSH).CanCast());
    Tap(HudInventoryBuilder::CardName(Item::MINER_GOLD_RUSH));
    EXPECT_TRUE(friendly().IsSpellActive(Item::MINER_GOLD_RUSH));
    EXPECT_EQ(Held(Item::MINER_GOLD_RUSH), 0);
}

TEST_F(SpellPanelTest, ARefusedCastPlaysErrorAndTakesNoItem) {
    struct Case {
        const char* what;
        Item item;
        int held;
        bool withMiner;
        bool castBefore;  // a developer cast of the item is active on the side
        bool blinks;      // the shop button points to the shop
    } cases[] = {
        {"rage without a Rizuvureva", Item::RIZUVUREVA_RAGE, 1, true, false, false},
        {"a spell of the item already active", Item::HEAL, 1, true, true, false},
        {"none held of an always-shown item", Item::MINER_GOLD_RUSH, 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();  // each case on an engine of its own
        SetUp();
        if (c.held) Give(c.item, c.held);
        StartBattle();
        if (c.withMiner) Field(UnitType::MINER);
        // Casts without going through the refusals or taking an item: the single HEAL given is
        // still held at the end of the case.
        if (c.castBefore) panel().CastSpell(c.item);
        RunFrames(1);
        // Comes after the developer cast, so that a sound from that cast cannot be taken for the
        // refusal's.
        MarkSilence();
        // Calls the panel directly, not through a tap, so the panel may stay closed. It also gets
        // past the card's own check: a tap on a cooling card is silent, while UseItem on an item
        // whose spell is active plays the error.
        panel().UseItem(c.item);
        EXPECT_EQ(sound().lastPlayed().key, "Error");
        EXPECT_EQ(Held(c.item), c.held);
        // Only the case with nothing held sets the trigger, since buying more would help there.
        // The other two refusals have an item in hand and leave the shop button alone.
        EXPECT_EQ(panel().shopButtonAnimator->GetTrigger(HudInventory::kBlink), c.blinks);
    }
}

TEST_F(SpellPanelTest, NoCastOnceTheBattleIsDecided) {
    Give(Item::HEAL, 1);
    StartBattle();
    // Deciding the battle is the only obstacle here: the HEAL is held and no spell of it is
    // active.
    controller().Win();
    MarkSilence();
    panel().UseItem(Item::HEAL);
    EXPECT_EQ(Held(Item::HEAL), 1);
    EXPECT_FALSE(friendly().IsSpellActive(Item::HEAL));
    // This refusal is silent, unlike the ones that play the error sound; the marker is still the
    // last sound.
    EXPECT_EQ(sound().lastPlayed().key, "build");
}

TEST_F(SpellPanelTest, TheToggleOpensAndClosesThePanelWithItsSoundsAndTheChaosPartsOnlyForAChaosHolder) {
    StartBattle();
    Open();
    EXPECT_TRUE(panel().IsOpen());
    // The panel keeps its state twice, in IsOpen and in the animator's flag. Both are checked on
    // opening and on closing, because a difference would leave the panel looking open while it
    // counts as closed.
    EXPECT_TRUE(panel().animator->GetBool(HudInventory::kIsVisible));
    EXPECT_EQ(sound().lastPlayed().key, "open-spells");
    EXPECT_FALSE(panel().chaosStuff.front()->activeSelf()) << "no CHAOS item held";
    Tap("InventoryToggle");
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_FALSE(panel().animator->GetBool(HudInventory::kIsVisible));
    EXPECT_EQ(sound().lastPlayed().key, "close-spells");
    // Given while the panel is closed, so the next opening has to look at the held items again.
    Give(Item::RAISE_GOLD, 1);
    Open();
    EXPECT_TRUE(panel().chaosStuff.front()->activeSelf());
}

TEST_F(SpellPanelTest, LevelsOpenCloseAndRefreshThePanelAndSwitchItsShopButton) {
    StartBattle();
    // The levels' view of the panel: the calls below go through the BattleInventory type, and the
    // address check proves that it is the same object.
    BattleInventory& seen = *BattleInventory::Instance(*engine);
    EXPECT_EQ(&seen, &panel());
    seen.ShowInventory();
    EXPECT_TRUE(seen.IsOpen());
    seen.HideInventory();
    EXPECT_FALSE(seen.IsOpen());
    Give(Item::HEAL, 1);
    // Refreshes the cards after an item arrives during the battle; the panel is closed at this
    // point and the card still becomes active.
    seen.UpdateInventory();
    EXPECT_TRUE(Card(Item::HEAL)->activeSelf());
    EXPECT_EQ(seen.ItemButtonScreenPosition(Item::HEAL), CentreOf(*Card(Item::HEAL)));
    EXPECT_EQ(seen.ToggleScreenPosition(), CentreOf("InventoryToggle"));
    seen.SetShopButtonEnabled(false);
    EXPECT_FALSE(engine->Find("InventoryShopButton")->GetComponent<platform::Button>()->enabled());
    seen.SetShopButtonEnabled(true);
    EXPECT_TRUE(engine->Find("InventoryShopButton")->GetComponent<platform::Button>()->enabled());
}

TEST_F(SpellPanelTest, TheToggleFollowsTheLevelsSwitchOfTheInventory) {
    StartBattle();
    hud().inventoryInteractable = false;
    // Gives the toggle a frame to take over the changed switch before it is tapped.
    RunFrames(1);
    Tap("InventoryToggle");
    EXPECT_FALSE(panel().IsOpen());
    hud().inventoryInteractable = true;
    RunFrames(1);
    Tap("InventoryToggle");
    // One tap is enough to open it, which also shows that the ignored tap was not remembered: had
    // it counted, this one would have closed the panel.
    EXPECT_TRUE(panel().IsOpen());
}

TEST_F(SpellPanelTest, AMissionsFirstPlayGiftOpensThePanelAndItsItemsArriveOnIt) {
    CampaignData::Of(*engine).SetSaveSlot(CampaignData::SAGA_SAVE_SLOT);
    // The gift is for a first play only, so the campaign is put back to its beginning before the
    // level loads.
    CampaignData::Of(*engine).Reset();
    SagaLevel* level = LoadSceneWithLevel<SagaLevel>("Levels/Tests/SagaDefence");
    level->itemsToGiftOnFirstPlay = {Item::HEAL};
    // Set after the load but before any time runs. The checks then fall at 0.5 s, before the delay
    // is over, at 2.5 s, when the panel is open and the item held, and at 5.5 s, when the card
    // shows it.
    level->delayBeforeGifting = 1;
    RunSeconds(0.5);
    EXPECT_FALSE(panel().IsOpen());
    RunSeconds(2);
    EXPECT_TRUE(panel().IsOpen());
    // The item belongs to the player before its icon reaches the panel, so the count is checked
    // ahead of the card.
    EXPECT_EQ(Held(Item::HEAL), 1);
    RunSeconds(3);  // the gift's icon has flown in: the panel shows its card
    EXPECT_TRUE(Card(Item::HEAL)->activeSelf());
    EXPECT_EQ(CountOn(Item::HEAL), "1");
}

}  // namespace
}  // namespace quendar::testing
