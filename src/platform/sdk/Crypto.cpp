/*
 * Converts byte strings to and from Base64 and AES-256-CBC, and hashes them to hex, through
 * OpenSSL's EVP calls. Both cipher directions run through RunCipher, which checks the sizes;
 * decryption first adds a check of its own on the ciphertext length. Nothing is kept between
 * calls, so they can come in any order.
 */
#include "platform/sdk/Crypto.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace Platform::Crypto {

namespace {

// EVP counts in int; anything near that is not a key list.
constexpr std::size_t MAX_INPUT_BYTES = static_cast<std::size_t>(INT_MAX) / 2;

bool IsBase64Symbol(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSkippedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::optional<std::string> RunCipher(std::string_view input, std::string_view key, std::string_view iv,
                                     bool encrypt) {
    // EVP takes the key and IV as bare pointers without lengths and reads 32 and 16 bytes from
    // them, so a shorter string would be read past its end.
    if (key.size() != AES_256_KEY_BYTES || iv.size() != AES_BLOCK_BYTES || input.size() > MAX_INPUT_BYTES) {
        return std::nullopt;
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) {
        return std::nullopt;
    }
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv),
                          encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // PKCS7 padding is EVP's default for block ciphers; set it anyway, the format depends on it.
    EVP_CIPHER_CTX_set_padding(context.get(), 1);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 become
    // 32.
    std::string output(input.size() + AES_BLOCK_BYTES, '\0');
    int written = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         Bytes(input), static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    // The final call writes behind what the update produced. When encrypting it emits the last
    // padded block; when decrypting it checks the padding and fails if that is wrong.
    if (EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written, &tail) !=
        1) {
        return std::nullopt;
    }
    // Cuts off the unused room: 20 plain bytes give 16 written and 16 in the tail, so 32 of the 36
    // bytes stay.
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
    return output;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    // Four symbols for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock appends. Five bytes reserve 9, and the resize below keeps 8.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes),
                                       static_cast<int>(bytes.size()));
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0U);
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() > MAX_INPUT_BYTES) {
        return std::nullopt;
    }
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!IsSkippedSpace(c)) {
            compact.push_back(c);
        }
    }
    if (compact.size() % 4 != 0) {
        return std::nullopt;
    }
    // Counted because the decoder's length does not reveal it. "TQ==" gives 2, while "TQ=A" is
    // refused at its third symbol because the last one is not padding.
    std::size_t padding = 0;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        if (c == '=') {
            // Only the last one or two symbols may be padding.
            if (i + 2 < compact.size() || (i + 2 == compact.size() && compact.back() != '=')) {
                return std::nullopt;
            }
            ++padding;
        } else if (!IsBase64Symbol(c)) {
            return std::nullopt;
        }
    }
    // Empty or all-whitespace text is valid and decodes to an empty string, which callers can tell
    // from nullopt.
    if (compact.empty()) {
        return std::string{};
    }
    // Three bytes for each quad, padding included: "TQ==" decodes to 3 bytes, and dropping its 2
    // padding bytes leaves 1.
    std::string bytes(compact.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(compact),
                                       static_cast<int>(compact.size()));
    if (length < 0 || static_cast<std::size_t>(length) != bytes.size()) {
        return std::nullopt;
    }
    // EVP_DecodeBlock decodes padding as zero bytes.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::optional<std::string> AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return RunCipher(plain, key, iv, true);
}

std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    // Padding makes even an empty plaintext one full block, so valid ciphertext is at least 16
    // bytes long and a multiple of 16.
    if (cipher.empty() || cipher.size() % AES_BLOCK_BYTES != 0) {
        return std::nullopt;
    }
    return RunCipher(cipher, key, iv, false);
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    // The high four bits come first, so byte 0x3F becomes "3f" and the 32-byte digest 64
    // characters.
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(static_cast<std::size_t>(length) * 2U);
    for (unsigned int i = 0; i < length; ++i) {
        text.push_back(HEX[digest[i] >> 4U]);
        text.push_back(HEX[digest[i] & 0x0FU]);
    }
    return text;
}

}  // namespace Platform::Crypto
