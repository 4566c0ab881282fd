/*
 * Turns parsed skeleton JSON into a SkeletonData, or into one logged error and a null result. Read
 * runs the section readers in a fixed order, because later sections look names up in what earlier
 * ones stored: slots need bones, skins need slots, animations need bones, slots, skins and events,
 * and mixes need animations. The helpers at the top fetch and check single fields and throw
 * BadData with the path of the faulty one. Read is where that exception ends, so the readers can
 * stop at the first fault without cleaning up.
 */
#include "platform/animation/SkeletonJson.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/JsonConvert.h"
#include "platform/core/Log.h"
#include "platform/animation/SkeletonData.h"

namespace platform {
namespace {

using json = nlohmann::ordered_json;

// A fault in the data; the text starts with the path of the faulty field.
struct BadData : std::runtime_error {
    BadData(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

// Treats an explicit null like a missing field, so "parent": null gives a root bone. The pointer
// returned leads into `object` and lives only as long as it does.
const json* Field(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// The fallback stands in for a missing or null field only. A value of the wrong type is an error,
// not a reason to fall back: "x": "wide" in the third bone throws with the path bones[2].x.
template <class T>
T Get(const json& object, const char* key, T fallback, const std::string& where) {
    const json* value = Field(object, key);
    if (!value) return fallback;
    // The JSON library's own exception doesn't carry this reader's path, so it is caught here and
    // thrown again with the path in front.
    try {
        return value->get<T>();
    } catch (const std::exception& e) {
        throw BadData(where + "." + key, e.what());
    }
}

// Presence is checked first, so the T{} passed on to Get is not used as a value. The path in the
// error is that of the enclosing object, with the missing key named in the text.
template <class T>
T Require(const json& object, const char* key, const std::string& where) {
    if (!Field(object, key)) throw BadData(where, std::string("\"") + key + "\" is missing");
    return Get<T>(object, key, T{}, where);
}

// Hands its argument back by reference, so the check can sit inside a loop header or an
// initialiser without copying the JSON.
const json& ObjectOf(const json& value, const std::string& where) {
    if (!value.is_object()) throw BadData(where, "is not an object");
    return value;
}

const json& ArrayOf(const json& value, const std::string& where) {
    if (!value.is_array()) throw BadData(where, "is not a list");
    return value;
}

// Indices count from 0, as in the JSON list: the first bone is bones[0].
std::string At(const std::string& where, std::size_t index) { return where + "[" + std::to_string(index) + "]"; }

// A key without a time counts as 0, so the first key of a list can leave it out. After a key at a
// later time, such a key fails RequireTimeOrder.
float Time(const json& key, const std::string& where) {
    const float time = Get<float>(key, "time", 0, where);
    if (time < 0) throw BadData(where + ".time", "is negative");
    return time;
}

CurveType Curve(const json& key, const std::string& where) {
    const std::string curve = Get<std::string>(key, "curve", "linear", where);
    if (curve == "linear") return CurveType::Linear;
    if (curve == "stepped") return CurveType::Stepped;
    throw BadData(where + ".curve", "\"" + curve + "\" is neither \"linear\" nor \"stepped\"");
}

// Equal neighbours pass: times 0, 0.5, 0.5 are accepted, while 0, 0.5, 0.4 fail with the path of
// the last key, index 2. LastKeyTime depends on this order when it takes only the last key of each
// timeline.
template <class Key>
void RequireTimeOrder(const std::vector<Key>& keys, const std::string& where) {
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time) throw BadData(At(where, i), "keys are not in time order");
}

// Fills in the shape but leaves `mesh` empty; Skin::Add builds it when ReadSkins hands the
// attachment over. Each kind gets at least the points that drawing indexes: one for a circle, two
// for a capsule.
Attachment ReadAttachment(const std::string& name, const json& value, const std::string& where) {
    ObjectOf(value, where);
    Attachment attachment;
    attachment.name = name;
    const std::string type = Require<std::string>(value, "type", where);
    if (type == "polygon") {
        attachment.kind = Attachment::Kind::Polygon;
        attachment.points = Require<std::vector<Vec2>>(value, "points", where);
        if (attachment.points.size() < 3) throw BadData(where + ".points", "a polygon needs at least 3 points");
        attachment.fill = Get<Color>(value, "fill", Color::White(), where);
        attachment.outline = Get<Color>(value, "outline", Color::Clear(), where);
    } else if (type == "line") {
        attachment.kind = Attachment::Kind::Line;
        attachment.points = Require<std::vector<Vec2>>(value, "points", where);
        if (attachment.points.size() < 2) throw BadData(where + ".points", "a line needs at least 2 points");
        attachment.radius = Get<float>(value, "width", 0.05f, where);
        attachment.fill = Get<Color>(value, "color", Color::White(), where);
    } else if (type == "circle") {
        attachment.kind = Attachment::Kind::Circle;
        // The centre may be left out and is then the bone's origin, but the radius has no default.
        attachment.points = {Get<Vec2>(value, "center", Vec2{}, where)};
        attachment.radius = Require<float>(value, "radius", where);
        attachment.fill = Get<Color>(value, "fill", Color::White(), where);
        attachment.outline = Get<Color>(value, "outline", Color::Clear(), where);
    } else if (type == "capsule") {
        attachment.kind = Attachment::Kind::Capsule;
        // A braced list is evaluated left to right, so when both ends are missing the error names
        // "a".
        attachment.points = {Require<Vec2>(value, "a", where), Require<Vec2>(value, "b", where)};
        attachment.radius = Require<float>(value, "radius", where);
        attachment.fill = Get<Color>(value, "fill", Color::White(), where);
        attachment.outline = Get<Color>(value, "outline", Color::Clear(), where);
    } else {
        throw BadData(where + ".type", "\"" + type + "\" is not polygon, line, circle or capsule");
    }
    // Zero is refused as well as negative values. Polygons are exempt because they have no radius
    // and keep the default 0.
    if (attachment.kind != Attachment::Kind::Polygon && attachment.radius <= 0)
        throw BadData(where, "the radius or width must be positive");
    return attachment;
}

std::vector<BoneTimeline::Key> ReadBoneKeys(const json& list, BoneTimeline::Property property,
                                            const std::string& where) {
    ArrayOf(list, where);
    const bool isRotate = property == BoneTimeline::Property::Rotate;
    // An axis left out of a key gets the value that changes nothing. A key with only "x": 2
    // becomes (2, 1) in a scale timeline, but (2, 0) in a translate one.
    const float identity = property == BoneTimeline::Property::Scale ? 1.f : 0.f;
    std::vector<BoneTimeline::Key> keys;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string here = At(where, i);
        const json& item = ObjectOf(list[i], here);
        BoneTimeline::Key key;
        key.time = Time(item, here);
        key.curve = Curve(item, here);
        if (isRotate) {
            // A rotation has a single value, kept in x; "angle" is required because there is no
            // axis to default.
            key.x = Require<float>(item, "angle", here);
        } else {
            key.x = Get<float>(item, "x", identity, here);
            key.y = Get<float>(item, "y", identity, here);
        }
        keys.push_back(key);
    }
    RequireTimeOrder(keys, where);
    return keys;
}

// The latest time any key or event of an animation names.
float LastKeyTime(const std::vector<BoneTimeline>& bones, const std::vector<AttachmentTimeline>& attachments,
                  const std::vector<ColorTimeline>& colors, const std::vector<EventKey>& events) {
    // Starting from 0 means an animation without keys or events gets a duration of 0.
    float last = 0;
    for (auto& t : bones)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    for (auto& t : attachments)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    for (auto& t : colors)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    // The event list has had no order check, unlike the timelines, so every event is compared
    // instead of just the last.
    for (auto& e : events) last = std::max(last, e.time);
    return last;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonJson::Read(const json& json, std::string name) {
    // The constructor is private and open to this class as a friend, which std::make_shared is
    // not, hence the plain new.
    std::shared_ptr<SkeletonData> data(new SkeletonData());
    data->name_ = name;
    try {
        ObjectOf(json, "the file");
        SkeletonJson reader(*data);
        reader.ReadBones(json);
        reader.ReadSlots(json);
        reader.ReadSkins(json);
        reader.ReadEvents(json);
        reader.ReadAnimations(json);
        reader.ReadMixes(json);
    } catch (const std::exception& e) {
        // The full line reads like: Skeleton hero: bones[2].parent: bone "hip" is not listed
        // before it.
        Log::Error("Skeleton " + name + ": " + e.what());
        // Returning here releases `data` with whatever sections were already read, so a caller
        // gets a complete skeleton or none.
        return nullptr;
    }
    return data;
}

void SkeletonJson::ReadBones(const json& json) {
    const nlohmann::ordered_json* list = Field(json, "bones");
    if (!list) throw BadData("bones", "is missing");
    ArrayOf(*list, "bones");
    if (list->empty()) throw BadData("bones", "a skeleton needs at least one bone");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = At("bones", i);
        const auto& item = ObjectOf((*list)[i], where);
        BoneData bone;
        // The index is the position in bones_, which holds because each bone read is appended and
        // a bad one ends the whole read.
        bone.index = static_cast<int>(i);
        bone.name = Require<std::string>(item, "name", where);
        // The bone itself is not stored yet, so a match can only be an earlier bone.
        if (data_.FindBoneIndex(bone.name) >= 0) throw BadData(where, "bone \"" + bone.name + "\" is listed twice");
        if (Field(item, "parent")) {
            const std::string parentName = Require<std::string>(item, "parent", where);
            // Only bones already stored can be found, which keeps each parent index lower than its
            // child's. With "hip" listed first and "leg" second, leg gets index 1 and parent 0;
            // the other order fails, as does a bone naming itself. This rules out cycles and lets
            // bones be worked through in list order, parents first.
            bone.parent = data_.FindBoneIndex(parentName);
            if (bone.parent < 0)
                throw BadData(where + ".parent", "bone \"" + parentName + "\" is not listed before it");
        }
        bone.x = Get<float>(item, "x", 0, where);
        bone.y = Get<float>(item, "y", 0, where);
        bone.rotation = Get<float>(item, "rotation", 0, where);
        bone.scaleX = Get<float>(item, "scaleX", 1, where);
        bone.scaleY = Get<float>(item, "scaleY", 1, where);
        bone.length = Get<float>(item, "length", 0, where);
        data_.bones_.push_back(std::move(bone));
    }
}

void SkeletonJson::ReadSlots(const json& json) {
    const nlohmann::ordered_json* list = Field(json, "slots");
    // Slots are optional: a file with bones alone is a valid skeleton.
    if (!list) return;
    ArrayOf(*list, "slots");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = At("slots", i);
        const auto& item = ObjectOf((*list)[i], where);
        SlotData slot;
        slot.index = static_cast<int>(i);
        slot.name = Require<std::string>(item, "name", where);
        if (data_.FindSlotIndex(slot.name) >= 0) throw BadData(where, "slot \"" + slot.name + "\" is listed twice");
        const std::string boneName = Require<std::string>(item, "bone", where);
        slot.bone = data_.FindBoneIndex(boneName);
        if (slot.bone < 0) throw BadData(where + ".bone", "no bone \"" + boneName + "\"");
        // The name can't be checked yet, since no skin has been read; ReadSkins does it at its
        // end.
        slot.attachment = Get<std::string>(item, "attachment", "", where);
        slot.color = Get<Color>(item, "color", Color::White(), where);
        data_.slots_.push_back(std::move(slot));
    }
}

void SkeletonJson::ReadSkins(const json& json) {
    if (const auto* skins = Field(json, "skins")) {
        for (const auto& [skinName, slots] : ObjectOf(*skins, "skins").items()) {
            const std::string where = "skins." + skinName;
            // The skin gets one place per slot, indexed by slot number, so the slot list must be
            // complete before this point.
            Skin skin(skinName, data_.slots_.size());
            for (const auto& [slotName, attachments] : ObjectOf(slots, where).items()) {
                const std::string slotWhere = where + "." + slotName;
                const int slot = data_.FindSlotIndex(slotName);
                if (slot < 0) throw BadData(slotWhere, "no slot \"" + slotName + "\"");
                for (const auto& [attachmentName, value] : ObjectOf(attachments, slotWhere).items())
                    skin.Add(slot, ReadAttachment(attachmentName, value, slotWhere + "." + attachmentName));
            }
            // A skin is stored once all its slots are filled, so `skin` must not be used after
            // this move.
            data_.skins_.push_back(std::move(skin));
        }
    }
    // Setup attachments come from the default skin, so they must be there.
    const Skin* defaults = data_.DefaultSkin();
    // This runs even when the file has no skins. A missing default skin is an error only if some
    // slot names a setup attachment.
    for (const SlotData& slot : data_.slots_)
        if (!slot.attachment.empty() && (!defaults || !defaults->Find(slot.index, slot.attachment)))
            throw BadData("slots." + slot.name, "setup attachment \"" + slot.attachment + "\" is not in the default skin");
}

// The values stored here are defaults: a key in an animation that names the event may override
// each of them separately.
void SkeletonJson::ReadEvents(const json& json) {
    const auto* events = Field(json, "events");
    if (!events) return;
    for (const auto& [name, value] : ObjectOf(*events, "events").items()) {
        const std::string where = "events." + name;
        ObjectOf(value, where);
        EventData event;
        event.name = name;
        event.intValue = Get<int>(value, "int", 0, where);
        event.floatValue = Get<float>(value, "float", 0, where);
        event.stringValue = Get<std::string>(value, "string", "", where);
        data_.events_.push_back(std::move(event));
    }
}

void SkeletonJson::ReadAnimations(const json& json) {
    const auto* animations = Field(json, "animations");
    if (!animations) return;
    for (const auto& [name, value] : ObjectOf(*animations, "animations").items()) ReadAnimation(name, value);
    // Stores positions, not pointers, and runs after the last animation is in. It must come before
    // ReadMixes, which looks animations up by name.
    for (std::size_t i = 0; i < data_.animations_.size(); ++i) data_.animationIndex_[data_.animations_[i].name()] = i;
}

// Collects the timelines and events in local lists and builds the Animation at the end in one go,
// because the duration may depend on all of them.
void SkeletonJson::ReadAnimation(const std::string& name, const json& json) {
    const std::string where = "animations." + name;
    ObjectOf(json, where);

    std::vector<BoneTimeline> bones;
    if (const auto* list = Field(json, "bones")) {
        for (const auto& [boneName, timelines] : ObjectOf(*list, where + ".bones").items()) {
            const std::string boneWhere = where + ".bones." + boneName;
            const int bone = data_.FindBoneIndex(boneName);
            if (bone < 0) throw BadData(boneWhere, "no bone \"" + boneName + "\"");
            for (const auto& [kind, keys] : ObjectOf(timelines, boneWhere).items()) {
                // One timeline is made per bone and kind, so a bone with both "rotate" and "scale"
                // keys yields two with the same bone index.
                BoneTimeline timeline;
                timeline.bone = bone;
                if (kind == "rotate") timeline.property = BoneTimeline::Property::Rotate;
                else if (kind == "translate") timeline.property = BoneTimeline::Property::Translate;
                else if (kind == "scale") timeline.property = BoneTimeline::Property::Scale;
                else throw BadData(boneWhere + "." + kind, "is not rotate, translate or scale");
                timeline.keys = ReadBoneKeys(keys, timeline.property, boneWhere + "." + kind);
                bones.push_back(std::move(timeline));
            }
        }
    }

    std::vector<AttachmentTimeline> attachments;
    std::vector<ColorTimeline> colors;
    if (const auto* list = Field(json, "slots")) {
        for (const auto& [slotName, timelines] : ObjectOf(*list, where + ".slots").items()) {
            const std::string slotWhere = where + ".slots." + slotName;
            const int slot = data_.FindSlotIndex(slotName);
            if (slot < 0) throw BadData(slotWhere, "no slot \"" + slotName + "\"");
            for (const auto& [kind, keys] : ObjectOf(timelines, slotWhere).items()) {
                const std::string keysWhere = slotWhere + "." + kind;
                ArrayOf(keys, keysWhere);
                if (kind == "attachment") {
                    AttachmentTimeline timeline;
                    timeline.slot = slot;
                    for (std::size_t i = 0; i < keys.size(); ++i) {
                        const std::string here = At(keysWhere, i);
                        const auto& item = ObjectOf(keys[i], here);
                        AttachmentTimeline::Key key{Time(item, here), Get<std::string>(item, "name", "", here)};
                        // Any skin will do here, whereas a setup attachment must be in the default
                        // one: a key may name something only an alternative skin has.
                        const bool known = std::any_of(data_.skins_.begin(), data_.skins_.end(), [&](const Skin& s) {
                            return s.Find(slot, key.attachment) != nullptr;
                        });
                        // An empty name, also the result of leaving "name" out, needs no match in
                        // a skin; it stands for no attachment.
                        if (!key.attachment.empty() && !known)
                            throw BadData(here, "no skin has attachment \"" + key.attachment + "\" for this slot");
                        timeline.keys.push_back(std::move(key));
                    }
                    RequireTimeOrder(timeline.keys, keysWhere);
                    attachments.push_back(std::move(timeline));
                } else if (kind == "color") {
                    ColorTimeline timeline;
                    timeline.slot = slot;
                    for (std::size_t i = 0; i < keys.size(); ++i) {
                        const std::string here = At(keysWhere, i);
                        const auto& item = ObjectOf(keys[i], here);
                        // The colour has no default, unlike time and curve, so a key without one
                        // is refused.
                        timeline.keys.push_back({Time(item, here), Require<Color>(item, "color", here), Curve(item, here)});
                    }
                    RequireTimeOrder(timeline.keys, keysWhere);
                    colors.push_back(std::move(timeline));
                } else {
                    throw BadData(keysWhere, "is not attachment or color");
                }
            }
        }
    }

    std::vector<EventKey> events;
    if (const auto* list = Field(json, "events")) {
        ArrayOf(*list, where + ".events");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string here = At(where + ".events", i);
            const auto& item = ObjectOf((*list)[i], here);
            const std::string eventName = Require<std::string>(item, "name", here);
            const EventData* definition = data_.FindEvent(eventName);
            if (!definition) throw BadData(here, "event \"" + eventName + "\" is not defined under \"events\"");
            EventKey key;
            key.time = Time(item, here);
            // Copies the definition into the key field by field, with the key's own values taking
            // precedence. If the event is defined with int 1 and float 0.5 and the key says "int":
            // 3, the key carries 3 and 0.5.
            key.data.name = eventName;
            key.data.intValue = Get<int>(item, "int", definition->intValue, here);
            key.data.floatValue = Get<float>(item, "float", definition->floatValue, here);
            key.data.stringValue = Get<std::string>(item, "string", definition->stringValue, here);
            events.push_back(std::move(key));
        }
    }

    // An explicit duration wins over the last key's time: with keys up to 0.8 and "duration": 1
    // the animation lasts 1 second. This must be worked out before the lists are moved from below.
    const float duration = Get<float>(json, "duration", LastKeyTime(bones, attachments, colors, events), where);
    if (duration < 0) throw BadData(where + ".duration", "is negative");
    data_.animations_.emplace_back(name, duration, std::move(bones), std::move(attachments), std::move(colors),
                                   std::move(events));
}

void SkeletonJson::ReadMixes(const json& json) {
    data_.defaultMix_ = Get<float>(json, "defaultMix", 0, "the file");
    // Zero is allowed and is also the value when the field is left out.
    if (data_.defaultMix_ < 0) throw BadData("defaultMix", "is negative");
    const auto* list = Field(json, "mixes");
    if (!list) return;
    ArrayOf(*list, "mixes");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = At("mixes", i);
        const auto& item = ObjectOf((*list)[i], where);
        const std::string from = Require<std::string>(item, "from", where);
        const std::string to = Require<std::string>(item, "to", where);
        const float duration = Require<float>(item, "duration", where);
        if (!data_.FindAnimation(from)) throw BadData(where + ".from", "no animation \"" + from + "\"");
        if (!data_.FindAnimation(to)) throw BadData(where + ".to", "no animation \"" + to + "\"");
        if (duration < 0) throw BadData(where + ".duration", "is negative");
        // A mix goes one way only. With a default of 0.2 and an entry of 0.1 from "walk" to "run",
        // going back from "run" to "walk" still takes 0.2. If a pair is listed twice, the later
        // entry replaces the earlier.
        data_.mixes_[from][to] = duration;
    }
}

}  // namespace platform
