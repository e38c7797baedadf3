#pragma once

#include "meta/MetaTestSupport.h"
#include "meta/record/Storage.h"
#include "platform/engine/MemoryKeyValueStore.h"

namespace SwishfallTests {

// The meta tests' record, with VibroEnabled on as a fresh install would have it.
inline Swishfall::Services::RecordDefinition MakeRecordDefinition() {
    return MetaTestSupport::TestRecord({{"VibroEnabled", true}});
}

struct TestRecord {
    Platform::MemoryKeyValueStore Store;
    Swishfall::Services::RecordDefinition Definition = MakeRecordDefinition();
    Swishfall::Services::Storage Storage{Store, Definition};
};

}  // namespace SwishfallTests
