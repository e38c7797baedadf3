/*
 * Supplies what several test files need to build a game state: a record definition for storage, a
 * game config with a chosen number of levels, and a moment on one fixed day. The values are plain,
 * so a test states only what it depends on.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "meta/config/GameConfig.h"
#include "meta/record/MissionsStatsStorage.h"
#include "meta/record/RecordDefinition.h"
#include "meta/record/Storage.h"
#include "meta/skins/SkinsConfig.h"
#include "platform/engine/DateTime.h"

namespace MetaTestSupport {

using Swishfall::Services::RecordDefinition;
using Swishfall::Services::RecordField;
using Swishfall::Services::VariableKind;
using Swishfall::Services::VariableSpec;

// A record whose store keys are the field names, with the first-run values the game fixes and neutral
// defaults elsewhere; `overrides` replaces defaults by field name.
inline RecordDefinition TestRecord(const std::map<std::string, VariableSpec::DefaultValue>& overrides = {}) {
    RecordDefinition record;
    const auto add = [&](const RecordField& field) {
        VariableSpec spec{std::string(field.Name), field.Kind, field.FirstRun};
        // A monostate default means the field fixes no first-run value. The kind then selects the
        // variant alternative, so the default has the type that the variable expects.
        if (std::holds_alternative<std::monostate>(spec.Default)) {
            switch (field.Kind) {
                case VariableKind::Bool:
                    spec.Default = false;
                    break;
                case VariableKind::Int:
                    spec.Default = std::int32_t{0};
                    break;
                case VariableKind::Float:
                    spec.Default = 0.0F;
                    break;
                case VariableKind::String:
                    spec.Default = std::string();
                    break;
                // A date keeps its monostate default, so it starts out as never written. The
                // missions and tournament tests rely on that for their first deadline.
                case VariableKind::DateTime:
                    break;
            }
        }
        // Overrides come last and so also win over a first-run value. An override whose name
        // matches no field has no effect.
        if (const auto it = overrides.find(std::string(field.Name)); it != overrides.end()) {
            spec.Default = it->second;
        }
        record.Add(std::string(field.Name), std::move(spec));
    };
    for (const RecordField& field : Swishfall::Services::Storage::Fields()) {
        add(field);
    }
    for (const RecordField& field : Swishfall::Services::MissionsStatsStorage::Fields()) {
        add(field);
    }
    return record;
}

inline Swishfall::Services::GameConfig ConfigWithLevels(int levelCount) {
    Swishfall::Services::GameConfig::Values values;
    values.MissionsRefreshPeriodInSeconds = 24 * 3600;
    values.TournamentRefreshPeriodInSeconds = 24 * 3600;
    for (int i = 0; i < levelCount; ++i) {
        // The name carries the index: a count of 3 gives level0, level1 and level2, which lets a
        // test tell which level was picked.
        values.Levels.emplace_back("level" + std::to_string(i),
                                   Swishfall::Core::BotLogic::BotConfig(false, 0.5F));
    }
    return Swishfall::Services::GameConfig(std::move(values));
}

inline Platform::DateTime At(int hour, int minute, int second) {
    // The result is dereferenced unchecked, so the arguments must form a valid time of day.
    return *Platform::DateTime::FromParts(2026, 3, 14, hour, minute, second);
}

}  // namespace MetaTestSupport
