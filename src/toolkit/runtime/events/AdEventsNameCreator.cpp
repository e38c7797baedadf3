/*
 * Builds the strings under which events are known to the observer. They are matched there as exact
 * text, so a changed spelling here, even of "Hiden" or "RewardRecieved", no longer finds handlers
 * registered under the old one.
 */
#include "toolkit/runtime/events/AdEventsNameCreator.h"

#include <string_view>

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

std::string_view NameOf(AdTypes type) {
    switch (type) {
        case AdTypes::Banner:
            return "Banner";
        case AdTypes::Interstitial:
            return "Interstitial";
        case AdTypes::Rewarded:
            return "Rewarded";
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets
    // compilers warn when a new enumerator is left out.
    return "Banner";
}

std::string_view NameOf(AdActionsEnum action) {
    switch (action) {
        case AdActionsEnum::Undefined:
            return "Undefined";
        case AdActionsEnum::Clicked:
            return "Clicked";
        case AdActionsEnum::Shown:
            return "Shown";
        case AdActionsEnum::Failed:
            return "Failed";
        case AdActionsEnum::RewardRecieved:
            return "RewardRecieved";
        case AdActionsEnum::Request:
            return "Request";
        case AdActionsEnum::Loaded:
            return "Loaded";
        case AdActionsEnum::Hiden:
            return "Hiden";
    }
    return "Undefined";
}

}  // namespace

// Joins type and action with no separator: Rewarded with RewardRecieved gives
// "RewardedRewardRecieved".
std::string AdEventsNameCreator::GetName(AdTypes adType, AdActionsEnum action) {
    std::string name(NameOf(adType));
    name += NameOf(action);
    return name;
}

std::string AdEventsNameCreator::GetName(GameLoopEnum gameLoopAction) {
    switch (gameLoopAction) {
        case GameLoopEnum::Start:
            return "Start";
        case GameLoopEnum::Win:
            return "Win";
        case GameLoopEnum::Fail:
            return "Fail";
    }
    // A value outside the enumeration is named like a real start, so it can't be told apart from
    // one.
    return "Start";
}

}  // namespace Tarvo::TarvoToolKit::Runtime
