#pragma once
// Component settings read from templates. A component names each of its
// settings once, in VisitSettings, with the member that holds it; the member's
// value before reading is its code default. The same visit serves to read a
// template, to write the current values out, and to list the settings.
// Records nested in a component's settings (plain structs with their own
// VisitSettings) are visited the same way, alone or in lists.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/JsonConvert.h"
#include "platform/core/Log.h"
#include "platform/core/Numeric.h"
#include "platform/core/SharedReads.h"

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
    // The visitor refers to source, which must outlive it. With `shared`, the
    // shared settings of source are read once and kept there (see SharedReads).
    static SettingsVisitor Reader(const json& source, std::string context, SharedReads* shared = nullptr) {
        return SettingsVisitor(Mode::Read, &source, std::move(context), shared);
    }
    static SettingsVisitor Reader(json&& source, std::string context, SharedReads* shared = nullptr) = delete;
    static SettingsVisitor Writer() { return SettingsVisitor(Mode::Write, nullptr, {}); }

    // One setting held in field: written as JSON, or read when source has it.
    template <class T>
    void operator()(const char* name, T& field) {
        if (mode_ == Mode::Write) return Put(name, field);
        const json* value = Find(name);
        if (!value) return;  // keeps the code default
        if (!InRange<T>(*value)) return Reject(name, "is " + value->dump() + ", outside its range; kept its default");
        try {
            field = value->template get<T>();
        } catch (const std::exception& e) {
            Reject(name, std::string("has the wrong type (") + e.what() + "); kept its default");
        }
    }

    // A read-only setting that every object read from the same template shares: read
    // (with the checks of a plain setting) once, when the reader keeps shared reads,
    // and never copied. A field that is none when nothing is read is written as T's default.
    template <class T>
    void Shared(const char* name, std::shared_ptr<const T>& field) {
        if (mode_ == Mode::Write) return Put(name, field ? json(*field) : json(T{}));
        const json* value = Find(name);
        if (!value) return;
        if (shared_) {
            if (auto kept = shared_->Find<T>(*value)) {
                field = std::move(kept);
                return;
            }
        }
        T read = field ? *field : T{};
        const int refusedBefore = errors_;
        (*this)(name, read);
        if (errors_ != refusedBefore) return;
        field = std::make_shared<const T>(std::move(read));
        if (shared_) shared_->Keep(*value, field);
    }

    // A nested record, visited through its own VisitSettings(SettingsVisitor&).
    // A value that is not an object is logged and leaves the record as it is.
    template <class R>
    void Record(const char* name, R& record) {
        if (mode_ == Mode::Write) return Put(name, WriteRecord(record));
        if (const json* value = Find(name)) ReadRecord(*value, context_ + "." + name, record);
    }

    // A list of nested records. A value that is not a list is logged and leaves
    // the list as it is; an entry that is not an object is logged and read as a
    // default record.
    template <class R>
    void Records(const char* name, std::vector<R>& records) {
        if (mode_ == Mode::Write) {
            json list = json::array();
            for (R& record : records) list.push_back(WriteRecord(record));
            return Put(name, std::move(list));
        }
        const json* value = Find(name);
        if (!value) return;
        if (!value->is_array()) return Reject(name, "is not a list");
        records.clear();
        for (const json& entry : *value) ReadRecord(entry, context_ + "." + name, records.emplace_back());
    }

    // Logs why the named setting's value was refused, naming the template, and counts it.
    void Reject(const char* name, const std::string& why) {
        Log::Error(context_ + ": setting \"" + name + "\" " + why);
        ++errors_;
    }

    Mode mode() const { return mode_; }
    const json& Written() const { return written_; }
    const std::vector<SettingInfo>& Listed() const { return listed_; }
    int Errors() const { return errors_; }

private:
    SettingsVisitor(Mode mode, const json* source, std::string context, SharedReads* shared = nullptr)
        : mode_(mode), source_(source), context_(std::move(context)), shared_(shared) {}

    void Put(const char* name, json value) {
        listed_.push_back({name, value.type_name(), value});
        written_[name] = std::move(value);
    }

    // False for a number a field of type T cannot hold (which would wrap or
    // become infinite); true for anything else, whose kind get<T> checks.
    template <class T>
    static bool InRange(const json& value) {
        if constexpr (std::is_same_v<T, bool> || !std::is_arithmetic_v<T>) {
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            if (value.is_number_unsigned()) return std::in_range<T>(value.template get<std::uint64_t>());
            if (value.is_number_integer()) return std::in_range<T>(value.template get<std::int64_t>());
            return !value.is_number_float() || FitsIn<T>(value.template get<double>());
        } else {
            return !value.is_number() || std::fabs(value.template get<double>()) <= std::numeric_limits<T>::max();
        }
    }

    // The source's value of the setting; nullptr when it has none.
    const json* Find(const char* name) const {
        auto it = source_->find(name);
        return it == source_->end() ? nullptr : &*it;
    }

    template <class R>
    static json WriteRecord(R& record) {
        auto writer = Writer();
        record.VisitSettings(writer);
        return writer.Written();
    }

    template <class R>
    void ReadRecord(const json& source, const std::string& context, R& record) {
        if (!source.is_object()) {
            Log::Error(context + ": expected an object, found " + source.dump() + "; defaults used");
            ++errors_;
            return;
        }
        auto reader = Reader(source, context, shared_);
        record.VisitSettings(reader);
        errors_ += reader.errors_;
    }

    Mode mode_;
    const json* source_;
    std::string context_;
    SharedReads* shared_ = nullptr;
    json written_ = json::object();
    std::vector<SettingInfo> listed_;
    int errors_ = 0;
};

}  // namespace platform
