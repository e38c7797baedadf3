#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tarvo::TarvoToolKit::Runtime {

// The cipher of the SDK key list: Base64 text of AES-256-CBC/PKCS7 ciphertext. The key (32 ASCII
// characters) and the IV (16) are build settings compiled into this one file and never leave it: nothing
// reads them back, so nothing can log them.
class Encryption {
public:
    // Base64-decodes `inputData` and decrypts it; nullopt when either step fails (text that is not
    // Base64, a list made with another key or IV, a damaged list).
    static std::optional<std::string> AESDecryption(std::string_view inputData);
    // The reverse, for producing a list: encrypts and Base64-encodes.
    static std::string AESEncryption(std::string_view plainText);
};

}  // namespace Tarvo::TarvoToolKit::Runtime
