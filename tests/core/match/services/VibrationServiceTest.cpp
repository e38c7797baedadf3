/*
 * Checks how a vibration request turns into a haptics request, and how the stored on/off setting
 * gates it. The tests share one storage record and one haptics object, and build the service on
 * top of them as a local, so it is destroyed before both. Requests are read back from the haptics
 * object as a list of kinds, which shows what was played as well as what was suppressed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../TestRecord.h"
#include "core/match/services/VibrationService.h"
#include "platform/engine/Log.h"

using Platform::HapticKind;
using Swishfall::Services::VibrationService;

namespace {

using Vibration = VibrationService::Vibration;

class VibrationServiceTest : public testing::Test {
protected:
    std::vector<HapticKind> Requested() const {
        std::vector<HapticKind> kinds;
        for (const auto& request : _haptics.Requests()) {
            kinds.push_back(request.Kind);
        }
        return kinds;
    }

    SwishfallTests::TestRecord _record;
    Platform::Haptics _haptics{false};
};

TEST_F(VibrationServiceTest, EachKindReachesItsHapticsCall) {
    struct Case {
        Vibration Kind;
        std::int32_t Value;
        HapticKind Expected;
    };
    const Case cases[] = {
        {Vibration::Warning, 0, HapticKind::WarningNotification},
        {Vibration::Failure, 1, HapticKind::FailureNotification},
        {Vibration::Success, 2, HapticKind::SuccessNotification},
        {Vibration::Light, 4, HapticKind::LightImpact},
        {Vibration::Medium, 8, HapticKind::MediumImpact},
        {Vibration::Heavy, 16, HapticKind::HeavyImpact},
        {Vibration::Default, 32, HapticKind::DefaultVibration},
        {Vibration::Vibrate, 64, HapticKind::PlainVibration},
        {Vibration::Selection, 128, HapticKind::Selection},
    };
    VibrationService service(_record.Storage, _haptics);
    for (const Case& c : cases) {
        // The numeric value of each kind is pinned too, so renumbering the enum fails here even if
        // the mapping still works.
        EXPECT_EQ(static_cast<std::int32_t>(c.Kind), c.Value);
        // Without clearing, the list would still hold the kinds of earlier rows and the
        // one-element comparison would fail.
        _haptics.ClearRequests();
        service.Play(c.Kind);
        EXPECT_EQ(Requested(), std::vector<HapticKind>{c.Expected}) << c.Value;
    }
}

TEST_F(VibrationServiceTest, TheStoredSwitchIsAppliedAtOnceAndFollowedWithoutARestart) {
    _record.Storage.VibroEnabled.SetValue(false);
    // Switched on first, so that the inactive state seen after construction can come only from the
    // service applying the stored false.
    _haptics.SetActive(true);
    VibrationService service(_record.Storage, _haptics);
    EXPECT_FALSE(_haptics.Active()) << "set from the stored value on construction";
    service.Play(Vibration::Light);
    EXPECT_TRUE(Requested().empty());

    _record.Storage.VibroEnabled.SetValue(true);
    service.Play(Vibration::Medium);
    _record.Storage.VibroEnabled.SetValue(false);
    service.Play(Vibration::Light);
    service.Play(Vibration::Heavy);
    // Of the four plays, just the Medium one fell while the setting was true.
    EXPECT_EQ(Requested(), std::vector<HapticKind>{HapticKind::MediumImpact});
}

TEST_F(VibrationServiceTest, AfterTheServiceIsGoneTheSwitchNoLongerFollowsTheSetting) {
    { VibrationService service(_record.Storage, _haptics); }
    EXPECT_EQ(_record.Storage.VibroEnabled.ValueChanged.HandlerCount(), 0U);
    _record.Storage.VibroEnabled.SetValue(false);
    // Still active although the setting went to false, because no handler was left to pass the
    // change on.
    EXPECT_TRUE(_haptics.Active());
}

TEST_F(VibrationServiceTest, AValueOutsideTheTableIsReportedAndPlaysNothing) {
    VibrationService service(_record.Storage, _haptics);
    Platform::LogCapture log;
    service.Play(static_cast<Vibration>(3));
    // 4 | 8 is 12, Light and Medium together: the values are not treated as combinable flags, so
    // neither of the two plays.
    service.Play(static_cast<Vibration>(4 | 8));
    EXPECT_TRUE(Requested().empty());
    EXPECT_TRUE(log.Contains("vibration 3 is not implemented")) << log.Joined();
    EXPECT_TRUE(log.Contains("vibration 12 is not implemented")) << log.Joined();
}

}  // namespace
