/*
 * Compares the full and the short text made from std::type_info for a table of types. The short
 * form drops the namespaces and outer classes in front of the type's own name but leaves template
 * arguments untouched, so the StateBase case still shows DevUtilitiesTests::Names inside its
 * brackets. A type without a qualifier, such as int, is the same in both.
 */
#include "devutilities/fsm/TypeName.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "devutilities/fsm/StateBase.h"

namespace DevUtilitiesTests::Names {
struct Payload {};
struct Outer {
    struct Inner {};
};
}  // namespace DevUtilitiesTests::Names

namespace {

struct Local {};

TEST(TypeNameTest, FullNameKeepsNamespacesAndShortNameDropsThem) {
    struct Case {
        const std::type_info& Type;
        const char* Full;
        const char* Short;
    };
    const Case cases[] = {
        {typeid(DevUtilitiesTests::Names::Payload), "DevUtilitiesTests::Names::Payload", "Payload"},
        {typeid(DevUtilitiesTests::Names::Outer::Inner), "DevUtilitiesTests::Names::Outer::Inner", "Inner"},
        {typeid(Local), "(anonymous namespace)::Local", "Local"},
        {typeid(DevUtilities::FSM::StateBase<DevUtilitiesTests::Names::Payload>),
         "DevUtilities::FSM::StateBase<DevUtilitiesTests::Names::Payload>",
         "StateBase<DevUtilitiesTests::Names::Payload>"},
        {typeid(int), "int", "int"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Full);
        EXPECT_EQ(DevUtilities::FSM::FullTypeName(c.Type), c.Full);
        EXPECT_EQ(DevUtilities::FSM::ShortTypeName(c.Type), c.Short);
    }
}

}  // namespace
