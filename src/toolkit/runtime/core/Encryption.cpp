/*
 * Runs two steps in each direction: Base64 text is decoded and then decrypted, or plain text is
 * encrypted and then encoded. Both directions take the same build-time key and IV.
 */
#include "toolkit/runtime/core/Encryption.h"

#include "platform/sdk/Crypto.h"
#include "toolkit/SdkKeyCipherSettings.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

// sizeof counts the literal's terminating NUL, so one is taken off: 33 - 1 = 32 bytes for AES-256.
std::string_view Key() {
    return {Generated::SDK_KEY_LIST_AES_KEY, sizeof(Generated::SDK_KEY_LIST_AES_KEY) - 1};
}
std::string_view Iv() {
    return {Generated::SDK_KEY_LIST_AES_IV, sizeof(Generated::SDK_KEY_LIST_AES_IV) - 1};
}

static_assert(sizeof(Generated::SDK_KEY_LIST_AES_KEY) - 1 == Platform::Crypto::AES_256_KEY_BYTES,
              "the SDK key list's AES key must be 32 characters");
static_assert(sizeof(Generated::SDK_KEY_LIST_AES_IV) - 1 == Platform::Crypto::AES_BLOCK_BYTES,
              "the SDK key list's IV must be 16 characters");

}  // namespace

std::optional<std::string> Encryption::AESDecryption(std::string_view inputData) {
    const std::optional<std::string> cipher = Platform::Crypto::Base64Decode(inputData);
    if (!cipher) {
        return std::nullopt;
    }
    return Platform::Crypto::AesCbcDecrypt(*cipher, Key(), Iv());
}

// An empty result means failure, even for empty input: padding turns zero bytes into one 16-byte
// block, which is 24 Base64 characters.
std::string Encryption::AESEncryption(std::string_view plainText) {
    const std::optional<std::string> cipher = Platform::Crypto::AesCbcEncrypt(plainText, Key(), Iv());
    return cipher ? Platform::Crypto::Base64Encode(*cipher) : std::string{};
}

}  // namespace Tarvo::TarvoToolKit::Runtime
