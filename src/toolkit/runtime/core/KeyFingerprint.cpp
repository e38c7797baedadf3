/*
 * Turns a key into a nine-character tag by hashing it; an empty key skips the hash.
 */
#include "toolkit/runtime/core/KeyFingerprint.h"

#include "platform/sdk/Crypto.h"

namespace Tarvo::TarvoToolKit::Runtime {

std::string KeyFingerprint(std::string_view key) {
    if (key.empty()) {
        return "(empty)";
    }
    return "#" + Platform::Crypto::Sha256Hex(key).substr(0, 8);
}

}  // namespace Tarvo::TarvoToolKit::Runtime
