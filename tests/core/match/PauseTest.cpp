/*
 * Checks that Pause raises OnStateChanged on real changes alone and that a handler already reads
 * the new value. The state is static, so the test sets a known value before it subscribes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/match/Pause.h"

using Swishfall::Pause;

namespace {

TEST(PauseTest, RaisesOnlyOnAChangeAndStoresTheValueFirst) {
    Pause::SetIsEnabled(false);
    std::vector<bool> raised;
    std::vector<bool> seen;
    const auto token = Pause::OnStateChanged.Subscribe([&](bool value) {
        raised.push_back(value);
        seen.push_back(Pause::IsEnabled());
    });
    Pause::SetIsEnabled(false);
    Pause::SetIsEnabled(true);
    Pause::SetIsEnabled(true);
    Pause::SetIsEnabled(false);
    // The event is static too, and the handler refers to local vectors.
    Pause::OnStateChanged.Unsubscribe(token);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_EQ(seen, raised) << "a handler reads the new value";
}

}  // namespace
