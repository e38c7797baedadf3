#pragma once

#include <cstdint>
#include <string>

#include "meta/record/MissionsStatsStorage.h"
#include "meta/record/RecordDefinition.h"
#include "meta/record/Storage.h"
#include "platform/engine/MemoryKeyValueStore.h"

namespace SwishfallTests {

// A player record in memory; each variable is stored under its field name, and the free defaults are the
// kind's zero, except VibroEnabled, which starts on as a fresh install would have it.
inline Swishfall::Services::RecordDefinition MakeRecordDefinition() {
    using namespace Swishfall::Services;
    RecordDefinition definition;
    auto add = [&definition](const RecordField& field) {
        VariableSpec spec{std::string(field.Name), field.Kind, field.FirstRun};
        if (std::holds_alternative<std::monostate>(spec.Default)) {
            switch (field.Kind) {
                case VariableKind::Bool:
                    spec.Default = field.Name == "VibroEnabled";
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
                case VariableKind::DateTime:
                    break;
            }
        }
        definition.Add(std::string(field.Name), std::move(spec));
    };
    for (const RecordField& field : Storage::Fields()) {
        add(field);
    }
    for (const RecordField& field : MissionsStatsStorage::Fields()) {
        add(field);
    }
    return definition;
}

struct TestRecord {
    Platform::MemoryKeyValueStore Store;
    Swishfall::Services::RecordDefinition Definition = MakeRecordDefinition();
    Swishfall::Services::Storage Storage{Store, Definition};
};

}  // namespace SwishfallTests
