#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Base64 and AES over OpenSSL's EVP functions, so no code outside the platform needs OpenSSL. Bytes travel
// in std::string.
namespace Platform::Crypto {

inline constexpr std::size_t AES_256_KEY_BYTES = 32;
inline constexpr std::size_t AES_BLOCK_BYTES = 16;

// Standard alphabet with padding, on one line.
std::string Base64Encode(std::string_view bytes);
// Strict: the standard alphabet, whole quads, padding only at the end. Line breaks and other ASCII
// whitespace are skipped, as in a wrapped file. Anything else is nullopt.
std::optional<std::string> Base64Decode(std::string_view text);

// AES-256 in cipher-block chaining with PKCS7 padding. A key that is not 32 bytes or an IV that is not 16
// is nullopt; so is a decryption whose padding does not check out, which is what a wrong key, a wrong IV
// or damaged data look like.
std::optional<std::string> AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

// Lower-case hex of the SHA-256 digest.
std::string Sha256Hex(std::string_view bytes);

}  // namespace Platform::Crypto
