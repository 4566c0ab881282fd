#pragma once
// The skin store: the catalogue of skins (content/Skins), grouped by the kind of
// unit they are for; which skins the player bought and which one each unit kind
// wears (kept in "skinData", SkinSaveData); buying skins for gems; and the
// attachment a skin puts on a slot at an upgrade level. Enemy units never ask
// it: they wear the none skin.
//
// The catalogue itself never moves once read, so a unit may hold on to the skin
// it wears; the per-kind lists that GetSkins hands out are the pages' own and
// may be sorted (SortSkinsByCost) without changing what anyone wears.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/ISkinSaveData.h"
#include "store/Skin.h"
#include "store/UnitType.h"

#include "platform/core/Engine.h"

namespace quendar {

class SkinShopController final : public platform::EngineSystem {
public:
    // Where the catalogue lies under the content root, one file per skin.
    static constexpr const char* kSkinsFolder = "Skins";

    // Reads the catalogue (a skin file that cannot be used is logged and left
    // out) and the player's skins from the engine's preferences.
    explicit SkinShopController(platform::Engine& engine);
    // The same over the given record of the player's skins.
    SkinShopController(platform::Engine& engine, std::unique_ptr<ISkinSaveData> skinSaveData);
    // The engine's skin store.
    static SkinShopController& Of(platform::Engine& engine);
    // The no-skin entry "Default": no perks, no attachments; a unit wearing it keeps its template's own.
    static const Skin& None();

    // The kind's skins, in catalogue order unless sorted; nullptr when the catalogue has none of that kind.
    const std::vector<Skin>* GetSkins(Skin::SkinableUnit kind) const;
    // The skins of the kind a unit type wears; nullptr for a type that wears none.
    const std::vector<Skin>* GetSkins(UnitType unitType) const;
    // Sorts the kind's list by cost, lowest first (equal costs keep their order);
    // the skins worn and the free skin a kind falls back to do not change.
    void SortSkinsByCost(Skin::SkinableUnit kind);
    // The first skin of the list with that name; the none skin when none has it or there is no list.
    static const Skin& GetSkinFromName(const std::vector<Skin>* list, std::string_view name);

    // Whether the player owns the named skin of the type: a free one, or one bought.
    // An unknown name is the none skin, which is free.
    bool IsPurchased(UnitType unit, std::string_view skinName) const;
    // The same for a skin of the catalogue; false for none.
    bool IsPurchased(const Skin* skin) const;
    // Buys the named skin: true when it is owned afterwards. Refused (false) for a
    // name the type has no skin of, with too few gems unless isFree, or when the
    // purchase cannot be saved. The skin is recorded before the gems are taken.
    bool Purchase(UnitType unit, const std::string& skinName, bool isFree);
    // The same for a skin of the catalogue.
    bool Purchase(const Skin& skin, bool isFree);
    // Adds a skin the player bought on another installation: no gems, no
    // purchase reported. True when it was added; false for a skin the catalogue
    // lacks, one already owned, or when the record cannot be saved.
    bool AddBoughtElsewhere(UnitType unit, const std::string& skinName);
    // Equips an owned skin for the type and saves; false (nothing changed) when it is not owned.
    bool SetSkin(UnitType unit, const std::string& skinName, bool isUserAction);
    // The skin a unit type wears: the one equipped, else the first free one of its
    // kind in catalogue order (equipped and saved then), else the none skin.
    const Skin* GetCurrentSkin(UnitType unit);

    // The attachment the named skin of the kind puts on the slot at the level: its
    // list's entry at min(level, last); "" for an empty list or a negative level
    // (the slot stays as it is); none when the kind has no skins or the slot is not a skin's.
    std::optional<std::string> GetAttachment(Skin::SkinableUnit unit, std::string_view skin, std::string_view slot,
                                             int level) const;

private:
    void LoadCatalogue(platform::Engine& engine);
    // Records the skin as owned and saves; false, with the record as it was, when the save fails.
    bool RecordOwned(UnitType unit, const std::string& skinName);
    // The catalogue's skin of that name among the kinds bought under the type; none when it has none.
    const Skin& SkinOfType(UnitType unit, std::string_view skinName) const;
    // The catalogue's first free skin of the kind; nullptr when it has none.
    const Skin* FirstFreeSkin(Skin::SkinableUnit kind) const;

    platform::Engine& engine_;
    std::vector<Skin> skins_;  // the catalogue, in load order; never changed once read
    std::map<Skin::SkinableUnit, std::vector<Skin>> skinsForUnit_;
    std::unique_ptr<ISkinSaveData> skinSaveData_;
};

}  // namespace quendar
