#pragma once

#include <cstdint>
#include <string>

namespace Tarvo::TarvoToolKit::Runtime {

// The declared example values of the typed channel; no game code reads them. Before the toolkit has
// started they are the defaults.
class RemoteConfigValues {
public:
    static std::int32_t test_1();
    static float test_2();
    static std::string test_3();
    static bool test_4();
};

}  // namespace Tarvo::TarvoToolKit::Runtime
