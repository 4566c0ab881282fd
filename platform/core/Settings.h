#pragma once
// Component settings read from templates. A component names each of its
// settings once, in VisitSettings, with the member that holds it; the member's
// value before reading is its code default. The same visit serves to read a
// template, to write the current values out, and to list the settings.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/JsonConvert.h"
#include "platform/core/Log.h"

namespace platform {

using json = nlohmann::ordered_json;

struct SettingInfo {
    std::string name;
    std::string type;  // the JSON kind of the code default: number, string, boolean, array, object
    json codeDefault;
};

class SettingsVisitor {
public:
    enum class Mode { Read, Write };

    // Reads values present in source; context names the template in log lines.
    // The visitor refers to source, which must outlive it.
    static SettingsVisitor Reader(const json& source, std::string context) {
        return SettingsVisitor(Mode::Read, &source, std::move(context));
    }
    static SettingsVisitor Reader(json&& source, std::string context) = delete;
    static SettingsVisitor Writer() { return SettingsVisitor(Mode::Write, nullptr, {}); }

    template <class T>
    void operator()(const char* name, T& field) {
        if (mode_ == Mode::Write) {
            json value = field;
            listed_.push_back({name, value.type_name(), value});
            written_[name] = std::move(value);
            return;
        }
        auto it = source_->find(name);
        if (it == source_->end()) return;  // keeps the code default
        try {
            field = it->template get<T>();
        } catch (const std::exception& e) {
            Log::Error(context_ + ": setting \"" + name + "\" has the wrong type (" + e.what() + "); kept its default");
            ++errors_;
        }
    }

    Mode mode() const { return mode_; }
    const json& Written() const { return written_; }
    const std::vector<SettingInfo>& Listed() const { return listed_; }
    int Errors() const { return errors_; }

private:
    SettingsVisitor(Mode mode, const json* source, std::string context)
        : mode_(mode), source_(source), context_(std::move(context)) {}
    Mode mode_;
    const json* source_;
    std::string context_;
    json written_ = json::object();
    std::vector<SettingInfo> listed_;
    int errors_ = 0;
};

}  // namespace platform
