#pragma once
// Reads the skeleton JSON format of docs/skeleton-format.md into SkeletonData,
// checking every reference (parents, slot bones, skin slots, timeline bones and
// slots, attachment keys, event names, mixes) so that posing never has to.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class SkeletonData;

class SkeletonJson {
public:
    // Null, with one error line naming the file and the faulty field, on bad data.
    static std::shared_ptr<const SkeletonData> Read(const nlohmann::ordered_json& json, std::string name);

private:
    explicit SkeletonJson(SkeletonData& data) : data_(data) {}
    void ReadBones(const nlohmann::ordered_json& json);
    void ReadSlots(const nlohmann::ordered_json& json);
    void ReadSkins(const nlohmann::ordered_json& json);
    void ReadEvents(const nlohmann::ordered_json& json);
    void ReadAnimations(const nlohmann::ordered_json& json);
    void ReadAnimation(const std::string& name, const nlohmann::ordered_json& json);
    void ReadMixes(const nlohmann::ordered_json& json);

    SkeletonData& data_;
};

}  // namespace platform
