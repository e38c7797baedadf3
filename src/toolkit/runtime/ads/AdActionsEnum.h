#pragma once

namespace Tarvo::TarvoToolKit::Runtime {

// Spellings are part of the event names built from them ("InterstitialHiden", "RewardedRewardRecieved").
enum class AdActionsEnum : int {
    Undefined = 0,
    Clicked = 1,
    Shown = 2,
    Failed = 3,
    RewardRecieved = 4,
    Request = 5,
    Loaded = 6,
    Hiden = 7,
};

}  // namespace Tarvo::TarvoToolKit::Runtime
