/*
 * Writes user ids and custom events to the analytics record and answers events with a preset
 * result. The public answer field decides both what CustomEvent returns and whether it records;
 * SetUserId ignores it.
 */
#include "services/EngineAnalyticsStandIn.h"

#include "platform/core/EnumSetting.h"
#include "services/ServiceRecords.h"

namespace quendar {
namespace {

using Result = EngineAnalyticsStandIn::Result;

// ResultName looks names up here, so a new Result needs its own row.
const platform::EnumNames<Result> kResultNames = {
    {Result::Ok, "Ok"},
    {Result::NotInitialized, "NotInitialized"},
    {Result::AnalyticsDisabled, "AnalyticsDisabled"},
    {Result::TooManyItems, "TooManyItems"},
    {Result::InvalidData, "InvalidData"},
};

}  // namespace

EngineAnalyticsStandIn& EngineAnalyticsStandIn::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<EngineAnalyticsStandIn>();
}

const char* EngineAnalyticsStandIn::ResultName(Result result) { return platform::EnumName(result, kResultNames); }

void EngineAnalyticsStandIn::SetUserId(const std::string& id) {
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Analytics, {{"userId", id}});
}

Result EngineAnalyticsStandIn::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // A refused event leaves no trace in the record: with answer set to TooManyItems, the caller
    // gets TooManyItems and nothing is added.
    if (answer == Result::Ok)
        ServiceRecords::Of(engine_).Add(ServiceRecords::File::Analytics,
                                        {{"event", name}, {"parameters", parameters.ToJson()}});
    return answer;
}

}  // namespace quendar
