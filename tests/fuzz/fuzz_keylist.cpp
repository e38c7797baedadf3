// The SDK key list decoder. The input goes the game's way (Base64, AES, then the list) and, since random
// bytes rarely decrypt, also straight to the list parser as a decrypted list. A list that parses must
// come back unchanged through the writer and through the cipher.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/DataNode.h"
#include "platform/sdk/Crypto.h"
#include "toolkit/runtime/core/Encryption.h"
#include "toolkit/runtime/core/SdkKeyList.h"

namespace {

using Platform::DataError;
using Tarvo::TarvoToolKit::Runtime::Encryption;
using Tarvo::TarvoToolKit::Runtime::ParseSdkKeyList;
using Tarvo::TarvoToolKit::Runtime::SdkKeyPairs;
using Tarvo::TarvoToolKit::Runtime::WriteSdkKeyList;

const std::string RESOURCE = "sdk/sdk_keys.txt";

std::optional<SdkKeyPairs> TryParse(std::string_view text) {
    try {
        return ParseSdkKeyList(text, RESOURCE);
    } catch (const DataError& error) {
        if (!std::string_view(error.what()).starts_with(RESOURCE)) {
            std::abort();
        }
        return std::nullopt;
    }
}

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (const std::optional<std::string> plain = Encryption::AESDecryption(input)) {
        (void)TryParse(*plain);
    }
    if (const std::optional<std::string> bytes = Platform::Crypto::Base64Decode(input)) {
        Require(Platform::Crypto::Base64Decode(Platform::Crypto::Base64Encode(*bytes)) == *bytes);
    }

    const std::optional<SdkKeyPairs> keys = TryParse(input);
    if (!keys) {
        return 0;
    }
    const std::string written = WriteSdkKeyList(*keys);
    Require(TryParse(written) == keys);
    Require(Encryption::AESDecryption(Encryption::AESEncryption(written)) == written);
    return 0;
}
