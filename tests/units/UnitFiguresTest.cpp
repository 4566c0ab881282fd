/*
 * Checks the generated skeleton figures against what depends on them: the JSON files on disk, the
 * skins in the shop, the unit templates and a rendered parade. UnitFigures gives a figure either
 * as text, compared whole with its file, or as JSON, which SkeletonData::Parse turns into the
 * slots, bones, events and animations that the tests look up. Tests that need live units call
 * GameSetup::RegisterComponents first and then instantiate templates in an engine of their own.
 * The small helpers reduce an animation, a template, a picture or a skin to something that can be
 * compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "menus/GameSetup.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/core/TemplateLibrary.h"
#include "store/SkinShopController.h"
#include "units/Unit.h"
#include "units/Archer.h"
#include "units/UnitFigures.h"
#include "units/UnitParade.h"

using namespace quendar;

namespace {

// Binary mode keeps the line endings as stored, so the comparison covers each byte. A file that
// can't be opened gives an empty string, which makes a missing skeleton fail the comparison
// instead of stopping the test.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(UnitFiguresTest, TheSkeletonFilesAreWhatTheGeneratorWrites) {
    const std::string folder = platform::TemplateLibrary::DefaultRoot() + "/Skeletons/";
    // The == inside EXPECT_TRUE keeps a failure down to the hint below; EXPECT_EQ would print both
    // JSON texts in full.
    for (const std::string& name : UnitFigures::Names())
        EXPECT_TRUE(ReadFile(folder + name + ".json") == UnitFigures::Text(name))
            << "content/Skeletons/" << name << ".json is stale: run skeletongen";
}

TEST(UnitFiguresTest, EveryFigureHasTheSlotsBonesAndEventsTheUnitsNeed) {
    for (const std::string& name : UnitFigures::Names()) {
        auto data = platform::SkeletonData::Parse(UnitFigures::Build(name), name);
        ASSERT_TRUE(data) << name;
        for (const char* slot : {"root", "Swoosh", "Arrow1", "helm", "weapon", "bag", "Quiver1", "giant-helm"})
            EXPECT_GE(data->FindSlotIndex(slot), 0) << name << " slot " << slot;
        for (const char* bone : {"minerarm4", "bone3", "pickaxe1"}) EXPECT_GE(data->FindBoneIndex(bone), 0) << name << " " << bone;
        const int root = data->FindSlotIndex("root");
        for (const char* star : {"Starwdropshadow", "StarEnemy"})
            EXPECT_TRUE(data->DefaultSkin()->Find(root, star)) << name << " " << star;
        for (const char* event : {"Hit", "Cast", "Mine", "Sound"}) EXPECT_TRUE(data->FindEvent(event)) << name << " " << event;
        const auto* run = data->FindAnimation("Run");
        ASSERT_TRUE(run);
        // The arm-only animation is derived from Run, so it has bone timelines only if Run itself
        // moves bones that the "arm" filter picks.
        EXPECT_FALSE(data->BuildAnimationFromBones(*run, "arm", "RunWithOnlyArms")->boneTimelines().empty())
            << name << ": the arm-only run needs arm bones";
    }
}

// What a skin names must be drawn, or a unit wearing it logs "Can't find skin" and shows the old gear.
TEST(UnitFiguresTest, EveryAttachmentASkinNamesIsInItsKindsFigureInEveryOneOfItsSkins) {
    GameSetup::RegisterComponents();
    platform::Engine engine;
    const SkinShopController& store = SkinShopController::Of(engine);
    // A kind that has skins in the shop but no entry here stops the test at the ASSERT below, so a
    // new kind with skins must be added to this map too.
    const std::map<Skin::SkinableUnit, std::string> kindTemplates = {{Skin::SkinableUnit::RIZUVUREVA, "Units/Rizuvureva"},
                                                                     {Skin::SkinableUnit::ZIVIZUVU, "Units/Zivizuvu"},
                                                                     {Skin::SkinableUnit::MINER, "Units/Miner"},
                                                                     {Skin::SkinableUnit::ARCHER, "Units/Archer"},
                                                                     {Skin::SkinableUnit::DUROZOVO, "Units/Durozovo"},
                                                                     {Skin::SkinableUnit::GIANT, "Units/Giant"}};
    int checked = 0;
    for (const auto& [kind, kindName] : Skin::SkinableUnitNames()) {
        const std::vector<Skin>* skins = store.GetSkins(kind);
        // A kind without a skin list has nothing to check and needs no entry in kindTemplates.
        if (!skins) continue;
        ASSERT_TRUE(kindTemplates.count(kind)) << "the skins of " << kindName << " have no figure to check against";
        platform::GameObject* object = engine.Instantiate(kindTemplates.at(kind));
        ASSERT_TRUE(object) << kindName;
        const auto* animation = object->GetComponentInChildren<platform::SkeletonAnimation>(true);
        ASSERT_TRUE(animation && animation->skeleton()) << kindName;
        // A second skeleton over the same shared data, so that trying on skins below doesn't
        // change the one the instantiated unit wears.
        platform::Skeleton skeleton(animation->skeleton()->sharedData());
        // The stem drops folder and extension, which gives the name UnitFigures::Build takes: a
        // path ending in Skeletons/Archer.json becomes Archer.
        const std::string figure = std::filesystem::path(animation->skeletonPath).stem().string();
        const auto file = UnitFigures::Build(figure);
        ASSERT_TRUE(file.contains("skins")) << figure;
        // Two sorts of skin meet here. The figure's skins decide which attachments exist, while
        // the shop's skins only name attachments to put on slots. Each shop name is therefore
        // looked up once under each figure skin: with 2 figure skins and 3 shop skins of 4
        // attachments, that makes 24 lookups.
        for (const auto& [figureSkin, unused] : file["skins"].items()) {
            ASSERT_TRUE(skeleton.SetSkin(figureSkin)) << figure << " " << figureSkin;
            for (const Skin& skin : *skins)
                for (const auto& mapping : skin.GetAllSlotMappings())
                    for (const std::string& attachment : mapping.attachments) {
                        // A giant wears its skin's helmet on its own helmet slot.
                        const std::string_view slot = kind == Skin::SkinableUnit::GIANT && mapping.slotName == Skin::SLOT_HELMET
                                                          ? std::string_view("giant-helm")
                                                          : mapping.slotName;
                        // GetAttachment answers for the skin last set on this skeleton, so SetSkin
                        // has to come before this loop.
                        EXPECT_TRUE(skeleton.GetAttachment(slot, attachment))
                            << skin.name << " names " << attachment << " on " << slot << ", which "
                            << figure << " lacks in its skin " << figureSkin;
                        ++checked;
                    }
        }
    }
    // Without this, empty skin lists or mappings would let the test pass with nothing compared.
    EXPECT_GT(checked, 0) << "no skin names an attachment";
}

// The comparison with after is strict. The default of -1 therefore lets an event at time 0 count,
// while an event exactly at a given limit does not.
bool HasEvent(const platform::Animation& animation, const std::string& name, float after = -1) {
    for (const auto& key : animation.events())
        if (key.data.name == name && key.time > after) return true;
    return false;
}

// The animation names a unit template gives: every list and name its unit component holds.
std::vector<std::string> NamedAnimations(const platform::json& component) {
    std::vector<std::string> names;
    for (const auto& [key, value] : component.items()) {
        // The match is by key and case-sensitive, so attackAnimations and stunAnimation are both
        // picked up, and a new field takes part as soon as its key contains "Animation".
        const bool isAnimation = key.find("Animation") != std::string::npos || key == "headButtAnimations";
        if (!isAnimation) continue;
        // An empty single name means the template gives no such animation and is left out. Entries
        // of a list are taken as they are, so an empty entry would be looked up like a real name.
        if (value.is_string() && !value.get<std::string>().empty()) names.push_back(value.get<std::string>());
        if (value.is_array())
            for (const auto& entry : value) names.push_back(entry.get<std::string>());
    }
    return names;
}

TEST(UnitFiguresTest, EveryUnitTemplateLoadsAndNamesOnlyAnimationsOfItsSkeleton) {
    GameSetup::RegisterComponents();
    platform::Engine engine;
    const auto prefabs = engine.templates().List("Units");
    // Indexed by the numeric value of Unit::Type, which must therefore run from 0 to kTypeCount -
    // 1. The loop over the templates fills it, and the loop at the end reads it to find types that
    // no template covers.
    std::vector<bool> typesSeen(Unit::kTypeCount, false);
    for (const std::string& prefab : prefabs) {
        platform::GameObject* object = engine.Instantiate(prefab);
        ASSERT_TRUE(object) << prefab;
        Unit* unit = object->GetComponent<Unit>();
        ASSERT_TRUE(unit) << prefab;
        unit->Init(nullptr);
        ASSERT_TRUE(unit->Skeleton() && unit->Skeleton()->skeleton()) << prefab;
        typesSeen[static_cast<int>(unit->type)] = true;
        // Init ran without a team, and the type it leaves must still be the one the template gave.
        EXPECT_EQ(unit->type, unit->templateType) << prefab;
        const auto& data = unit->Skeleton()->skeleton()->data();
        // The unit component is found by its position, third in the template's component list. If
        // a template put another component there, that one's keys would be searched instead, and
        // the unit's animation names would go unchecked.
        const platform::json& component = (*engine.templates().Get(prefab))["components"][2];
        for (const std::string& animation : NamedAnimations(component))
            EXPECT_TRUE(data.FindAnimation(animation)) << prefab << " names " << animation;
        for (const std::string& attack : unit->attackAnimations) {
            // An attack the skeleton lacks is passed over here rather than dereferenced; one that
            // is found must have a Hit event.
            if (const auto* a = data.FindAnimation(attack)) {
                EXPECT_TRUE(HasEvent(*a, "Hit")) << prefab << " " << attack;
            }
        }
        if (component.contains("mineAnimations")) {
            for (const auto& mine : component["mineAnimations"]) {
                EXPECT_TRUE(HasEvent(*data.FindAnimation(mine.get<std::string>()), "Mine")) << prefab;
            }
        }
        // Only the casts a template has a key for are checked, and either event will do: a cast
        // may take effect on Hit or on Cast.
        for (const char* cast : {"stunAnimation", "summonAnimation", "spearThrowAnimation"})
            if (component.contains(cast)) {
                const auto* a = data.FindAnimation(component[cast].get<std::string>());
                ASSERT_TRUE(a) << prefab << " " << cast;
                EXPECT_TRUE(HasEvent(*a, "Hit") || HasEvent(*a, "Cast")) << prefab << " " << cast;
            }
        // Pointers to the unit's own fields, so the names checked are those this unit holds after
        // Init. An empty name means the template sets nothing for that slot.
        const std::pair<const char*, const std::string*> slots[] = {{"helm", &unit->slot_helm},
                                                                    {"weapon", &unit->slot_weapon},
                                                                    {"bag", &unit->slot_bag},
                                                                    {"Quiver1", &unit->slot_quiver},
                                                                    {"Arrow1", &unit->slot_arrow1}};
        for (const auto& [slot, attachment] : slots) {
            if (!attachment->empty()) {
                EXPECT_TRUE(unit->Skeleton()->skeleton()->GetAttachment(slot, *attachment)) << prefab << " " << slot;
            }
        }
    }
    for (int i = 0; i < Unit::kTypeCount; ++i) {
        const auto type = static_cast<Unit::Type>(i);
        if (type == Unit::Type::STATUE || type == Unit::Type::BARRICADE) continue;  // templates of their own
        EXPECT_TRUE(typesSeen[i]) << "no unit template for " << Unit::TypeName(type);
    }
}

TEST(UnitFiguresTest, TheArchersArrowLeavesAfterTheReleasePointOfItsDraw) {
    auto data = platform::SkeletonData::Parse(UnitFigures::Build("Archer"), "Archer");
    ASSERT_TRUE(data);
    const auto* draw = data->FindAnimation("Vuzedivo-Attack");
    ASSERT_TRUE(draw);
    // The limit is strict: a Hit at 0.575 or earlier is not enough, there must be one later than
    // that.
    EXPECT_TRUE(HasEvent(*draw, "Hit", 0.575f));
}

// Counts the pixels of a box that differ from the background.
int Painted(const platform::Image& image, platform::Vec2 lowerLeft, platform::Vec2 upperRight, platform::Rgba8 ground) {
    int count = 0;
    for (int y = static_cast<int>(upperRight.y); y < static_cast<int>(lowerLeft.y); ++y)
        for (int x = static_cast<int>(lowerLeft.x); x < static_cast<int>(upperRight.x); ++x)
            if (!(image.GetPixel(x, y) == ground)) ++count;
    return count;
}

TEST(UnitFiguresTest, TheParadeDrawsEveryFigureStandingRunningAndAttacking) {
    GameSetup::RegisterComponents();
    platform::Engine engine;
    engine.clearColor = platform::Color::Rgb(118, 146, 104);
    UnitParade* parade = UnitParade::Build(engine);
    ASSERT_TRUE(parade);
    // 45 frames of 1/60 s let 0.75 s of game time pass, so the figures are well into their moves.
    // No frame runs after this, so the picture and the state checks below describe the same
    // moment.
    for (int i = 0; i < 45; ++i) engine.RunFrame(1.0 / 60);
    auto renderer = platform::SoftwareRenderer::Create(1920, 1080);
    ASSERT_TRUE(renderer);
    engine.RenderTo(*renderer);
    auto image = renderer->Capture();
    ASSERT_TRUE(image);
    const auto path = std::filesystem::temp_directory_path() / "quendar-unit-parade.png";
    EXPECT_TRUE(image->SavePng(path.string()));

    platform::Camera& camera = engine.mainCamera();
    // The viewport has to match the size of the renderer above; otherwise WorldToScreen would give
    // positions that are not pixels of the captured image.
    camera.SetViewport({1920, 1080});
    // Converted to the image's own pixel type, so that Painted can test for exact equality with
    // the cleared background.
    const auto ground = platform::Rgba8::FromColor(engine.clearColor);
    for (const auto& cell : parade->cells) {
        ASSERT_EQ(cell.figures.size(), static_cast<std::size_t>(UnitParade::kMoveCount)) << cell.prefab;
        for (int m = 0; m < UnitParade::kMoveCount; ++m) {
            Unit* unit = cell.figures[m].Get();
            ASSERT_TRUE(unit);
            const platform::Vec2 feet = unit->Position();
            // The box reaches half a unit to each side of the feet and from 0.02 to 1.3 above
            // them, all times the cell's scale. At scale 2 it is 2 wide and ends 2.6 above the
            // feet.
            const platform::Vec2 a = camera.WorldToScreen(feet + platform::Vec2{-0.5f, 0.02f} * cell.scale);
            const platform::Vec2 b = camera.WorldToScreen(feet + platform::Vec2{0.5f, 1.3f} * cell.scale);
            EXPECT_GT(Painted(*image, a, b, ground), 60) << cell.prefab << " move " << m;
        }
        // The order within a cell is fixed: figure 0 stands, 1 runs and 2 attacks. The checks
        // below depend on it.
        const auto* stand = cell.figures[0]->BodyEntry();
        const auto* run = cell.figures[1]->BodyEntry();
        const auto* attack = cell.figures[2]->BodyEntry();
        ASSERT_TRUE(stand && run && attack) << cell.prefab;
        EXPECT_TRUE(cell.figures[0]->IsInStandAnimation()) << cell.prefab;
        EXPECT_TRUE(cell.figures[1]->IsRunning()) << cell.prefab;
        EXPECT_TRUE(cell.figures[1]->Skeleton()->flipX) << cell.prefab;
        // An archer is asked whether it is attacking instead of being judged by its animation's
        // name. For the other kinds, the attack must play a body animation with a different name
        // from the standing one.
        if (dynamic_cast<Archer*>(cell.figures[2].Get()))
            EXPECT_TRUE(cell.figures[2]->IsAttacking(false)) << cell.prefab << ": the bow is drawn";
        else
            EXPECT_NE(attack->animation().name(), stand->animation().name()) << cell.prefab;
    }
}

// The shapes (not the colours) a skin of a dead figure wears on its head, back and
// waist and below the knee: what tells the kinds apart.
std::string DeadOutline(const platform::json& skins, const std::string& skin) {
    // The result joins slot names and shapes, as in "helm:{...};cape:{...};". A slot for which
    // neither skin has a shape is left out, which lets a caller search for "cape:" to learn
    // whether anything is worn there.
    std::string outline;
    for (const auto& [slot, attachment] : std::vector<std::pair<const char*, const char*>>{
             {"helm", "dead-head"}, {"giant-helm", "dead-head"}, {"cape", "dead-back"}, {"belt", "dead-waist"},
             {"shin_front", "shin"}, {"torso", "torso"}}) {
        const platform::json* shape = nullptr;
        // The skin's own shape wins and "default" fills in what it lacks, so the outline describes
        // what would be seen and not just what the skin overrides.
        for (const std::string& from : {skin, std::string("default")})
            if (!shape && skins[from].contains(slot) && skins[from][slot].contains(attachment))
                shape = &skins[from][slot][attachment];
        if (!shape) continue;
        // A copy, because the colour keys are erased next and the figure's JSON is still needed by
        // the caller.
        platform::json form = *shape;
        form.erase("fill");
        form.erase("outline");
        outline += std::string(slot) + ":" + form.dump() + ";";
    }
    return outline;
}

TEST(UnitFiguresTest, EachKindOfTheDeadWearsGearOfItsOwn) {
    const std::map<std::string, std::vector<std::string>> kinds = {
        {"Zombie", {"default", "Riser", "RiserCrawler", "Tank", "TankLeader", "Thrower", "Runner", "Kai", "Leader"}},
        {"DeadGiant", {"default", "Kai", "Stone"}}};
    for (const auto& [figure, skins] : kinds) {
        const auto file = UnitFigures::Build(figure);
        auto data = platform::SkeletonData::Parse(file, figure);
        ASSERT_TRUE(data) << figure;
        // Maps an outline to the skin that wears it, so that a clash can name both skins.
        std::map<std::string, std::string> wornBy;
        for (const std::string& skin : skins) {
            ASSERT_TRUE(file["skins"].contains(skin)) << figure << " " << skin;
            const std::string outline = DeadOutline(file["skins"], skin);
            // A giant wears its helmet on another slot, so for DeadGiant the search for "helm:"
            // becomes one for "giant-helm:"; cape and belt are searched under the same name for
            // both figures.
            for (const char* part : {"helm:", "cape:", "belt:"})
                EXPECT_NE(outline.find(figure == "Zombie" ? part : part == std::string("helm:") ? "giant-helm:" : part),
                          std::string::npos)
                    << figure << " " << skin << " wears nothing at " << part;
            // DeadOutline has dropped the colours, so two skins that differ only in fill or
            // outline colour count as the same here and fail.
            EXPECT_FALSE(wornBy.count(outline)) << figure << ": " << skin << " looks like " << wornBy[outline];
            wornBy[outline] = skin;
        }
        EXPECT_EQ(DeadOutline(file["skins"], "Enemy"), DeadOutline(file["skins"], "default"))
            << figure << ": the sides' plain dead differ only in colour";
        // The default skin has a fully transparent "guts" on the weapon slot. It draws nothing but
        // keeps the name in place, so that a skin whose dead hold something can replace it under
        // the same name.
        const platform::Attachment* nothing = data->DefaultSkin()->Find(data->FindSlotIndex("weapon"), "guts");
        ASSERT_TRUE(nothing) << figure << ": what the dead hold";
        EXPECT_EQ(nothing->fill.a, 0) << figure << ": the plain dead hold nothing";
        for (const char* holder : {"Thrower", "Kai"})
            if (file["skins"].contains(holder) && std::find(skins.begin(), skins.end(), holder) != skins.end()) {
                ASSERT_TRUE(file["skins"][holder]["weapon"].contains("guts")) << figure << " " << holder;
            }
        for (const char* slot : {"weapon", "cape", "belt", figure == "Zombie" ? "helm" : "giant-helm"}) {
            // The setup attachment is the name a slot shows before anything else is set. Since the
            // skins draw their gear under that same name, changing the skin changes the gear
            // without touching the slots.
            const auto* setup = data->slots()[static_cast<std::size_t>(data->FindSlotIndex(slot))].attachment.c_str();
            const std::map<std::string, std::string> setups = {
                {"weapon", "guts"}, {"cape", "dead-back"}, {"belt", "dead-waist"}, {"helm", "dead-head"},
                {"giant-helm", "dead-head"}};
            EXPECT_STREQ(setup, setups.at(slot).c_str())
                << figure << " " << slot << ": every skin shows its own";
        }
    }
}

TEST(UnitFiguresTest, TheDeadGiantsSummonStrikesTheGroundEarlyEnoughToCount) {
    auto data = platform::SkeletonData::Parse(UnitFigures::Build("DeadGiant"), "DeadGiant");
    ASSERT_TRUE(data);
    const auto* summon = data->FindAnimation("Giant-Summon");
    ASSERT_TRUE(summon);
    bool early = false;
    // One early Hit is enough. For a summon of 2 s it would have to come before 1.8 s.
    for (const auto& key : summon->events())
        early = early || (key.data.name == "Hit" && key.time < 0.9f * summon->duration());
    EXPECT_TRUE(early) << "a summon's blow counts before 90 % of it";
}

// Every dead template dresses its figure in a skin the figure has, on both sides.
TEST(UnitFiguresTest, TheDeadTemplatesNameSkinsTheirFiguresHave) {
    GameSetup::RegisterComponents();
    platform::Engine engine;
    int checked = 0;
    for (const std::string& prefab : engine.templates().List("Units")) {
        platform::GameObject* object = engine.Instantiate(prefab);
        ASSERT_TRUE(object) << prefab;
        Unit* unit = object->GetComponent<Unit>();
        // The living are skipped; only dead units go on to the skin check and are counted.
        if (!unit || !unit->isZombie) continue;
        const auto* animation = object->GetComponentInChildren<platform::SkeletonAnimation>(true);
        ASSERT_TRUE(animation && animation->skeleton()) << prefab;
        platform::Skeleton skeleton(animation->skeleton()->sharedData());
        // An empty name stands for no skin chosen and passes. The others are tried on the separate
        // skeleton, so the unit keeps what it wears.
        for (const std::string& skin : {unit->skin, unit->enemySkin, animation->skin})
            EXPECT_TRUE(skin.empty() || skeleton.SetSkin(skin)) << prefab << " wears " << skin;
        ++checked;
    }
    // The exact count also catches a template that drops out of the loop, so adding or removing a
    // dead template means changing this number.
    EXPECT_EQ(checked, 11) << "the eleven kinds of the dead";
}

}  // namespace
