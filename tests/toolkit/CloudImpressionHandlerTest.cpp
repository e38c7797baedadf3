/*
 * Checks that advert revenue is passed on to the cloud suite only after the suite has reported
 * itself ready. The dependency check finishes on a worker, so the tests first wait for it and then
 * run engine time, during which adverts load and play. Impressions are read back from the recorded
 * "cloud" events.
 */
#include <chrono>
#include <string>

#include "ToolkitFixture.h"
#include "toolkit/SDK.h"
#include "toolkit/runtime/analytics/CloudImpressionHandler.h"
#include "toolkit/runtime/remoteconfig/CloudInit.h"

using namespace Tarvo::TarvoToolKit::Runtime;
using ToolkitTests::ToolkitFixture;

namespace {

// An upper limit, so a check that never finishes fails the assertion instead of hanging the run.
constexpr auto WORKER_WAIT = std::chrono::seconds(10);

class CloudImpressionHandlerTest : public ToolkitFixture {
protected:
    // Needs an advert that is already loaded. The time run after the call lets it play and report
    // its revenue.
    void WatchOneRewardedAdvert() {
        Swishfall::Services::SDK().ShowRv("skins_shop_tickets", [] {});
        RunSeconds(1.1);
    }
};

}  // namespace

TEST_F(CloudImpressionHandlerTest, SubscribesFromTheWorkerWhenTheSuiteBecomesReadyLate) {
    // Service options have to be set before StartAndLoad, which starts the services with them.
    serviceOptions.Cloud.HoldDependencyCheck = true;
    StartAndLoad();
    WatchOneRewardedAdvert();
    EXPECT_FALSE(log->Contains("[ImpressionHandler] start event"));
    EXPECT_TRUE(EventsOf("cloud", "event").empty());

    services->Cloud().ReleaseDependencyCheck();
    ASSERT_TRUE(services->Cloud().WaitForDependencyChecks(WORKER_WAIT));
    RunSeconds(1.5);  // the next rewarded advert loads
    WatchOneRewardedAdvert();
    // Two adverts were watched but one impression is logged: the one shown before the suite was
    // ready is not sent later.
    EXPECT_EQ(CountLog("[ImpressionHandler] start event"), 1);
    const auto impressions = EventsOf("cloud", "event");
    ASSERT_EQ(impressions.size(), 1U);
    EXPECT_EQ(impressions[0].String("name"), "ad_impression");
    const Platform::DataNode fields = impressions[0].Child("fields");
    EXPECT_EQ(fields.Keys(), (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                                       "ad_format", "value", "currency"}));
    EXPECT_EQ(fields.String("ad_platform"), "LocalAdMediation");
    EXPECT_EQ(fields.String("ad_format"), "REWARDED");
    // The record hides the unit name, so the test can check that the field is filled but not with
    // what.
    EXPECT_EQ(fields.String("ad_unit_name"), "[redacted]");
    EXPECT_EQ(fields.String("currency"), "USD");
    EXPECT_FLOAT_EQ(fields.Float("value"), 0.025F);
    EXPECT_TRUE(log->Contains("[ImpressionHandler] ad_impression LocalAdMediation Local Test Network #"));
}

TEST_F(CloudImpressionHandlerTest, SubscribesAtOnceWhenTheSuiteIsAlreadyReady) {
    StartToolkit();
    ASSERT_TRUE(services->Cloud().WaitForDependencyChecks(WORKER_WAIT));
    ASSERT_TRUE(CloudInit::IsInited());
    CloudImpressionHandler handler;
    handler.Initilize();
    // True straight after the call with no frame run, so the handler did not have to wait for a
    // later notification.
    EXPECT_TRUE(handler.IsSubscribed());
}

TEST_F(CloudImpressionHandlerTest, ASuiteThatNeverBecomesReadySendsNoImpressions) {
    serviceOptions.Cloud.Status = Platform::Sdk::DependencyStatus::UnavailableDisabled;
    StartAndLoad();
    // The check also completes when its answer is a failure, so this wait returns here too.
    ASSERT_TRUE(services->Cloud().WaitForDependencyChecks(WORKER_WAIT));
    WatchOneRewardedAdvert();
    EXPECT_FALSE(log->Contains("[ImpressionHandler] start event"));
    EXPECT_TRUE(EventsOf("cloud", "event").empty());
    int rewardedRevenue = 0;  // attribution still hears the revenue
    for (const auto& revenue : EventsOf("attribution", "ad_revenue")) {
        // Counts rewarded entries alone, so revenue from other advert formats would not disturb
        // the result.
        rewardedRevenue += revenue.Child("fields").String("ad_type") == "REWARDED" ? 1 : 0;
    }
    EXPECT_EQ(rewardedRevenue, 1);
}
