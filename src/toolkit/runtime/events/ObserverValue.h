#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/sdk/AdMediationTypes.h"

namespace Tarvo::TarvoToolKit::Runtime {

// A parameter carried through the events observer: nothing, a text, a number, or one of the ad
// mediation's records.
using ObserverValue = std::variant<std::monostate, std::string, std::int32_t, Platform::Sdk::AdInfo,
                                   Platform::Sdk::AdErrorInfo, Platform::Sdk::AdReward>;

// The parameter as text, which is how consumers read a level number: a text as itself, a number in
// decimal, a record through its ToString, nothing as the empty text.
std::string ToText(const ObserverValue& value);

}  // namespace Tarvo::TarvoToolKit::Runtime
