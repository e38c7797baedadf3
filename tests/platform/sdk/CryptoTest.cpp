#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/Crypto.h"

using namespace Platform;

namespace {

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex.push_back(DIGITS[b >> 4U]);
        hex.push_back(DIGITS[b & 0x0FU]);
    }
    return hex;
}

}  // namespace

TEST(CryptoTest, Base64MatchesTheStandardVectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(plain), encoded);
        EXPECT_EQ(Crypto::Base64Decode(encoded), std::string(plain)) << encoded;
    }
    const std::string binary("\x00\xff\x10\x80", 4);
    EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(binary)), binary);
}

TEST(CryptoTest, Base64DecodeSkipsLineBreaksAndRefusesEverythingElse) {
    EXPECT_EQ(Crypto::Base64Decode("Zm9v\nYmFy\r\n"), "foobar");
    for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zm9v!", "Zm9v=", "=Zm9", "Zg==Zg==", "Zm9v Ym-y"}) {
        EXPECT_FALSE(Crypto::Base64Decode(bad).has_value()) << bad;
    }
}

TEST(CryptoTest, AesCbcMatchesTheNistVectorAndRoundTrips) {
    // NIST SP 800-38A, F.2.5 CBC-AES256, first block; PKCS7 adds one whole block of padding after it.
    const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const auto cipher = Crypto::AesCbcEncrypt(plain, key, iv);
    ASSERT_TRUE(cipher.has_value());
    ASSERT_EQ(cipher->size(), 32U);
    EXPECT_EQ(ToHex(cipher->substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(Crypto::AesCbcDecrypt(*cipher, key, iv), plain);

    const std::string text = R"({"keys": []})";
    EXPECT_EQ(Crypto::AesCbcDecrypt(*Crypto::AesCbcEncrypt(text, key, iv), key, iv), text);
}

TEST(CryptoTest, AesRefusesWrongSizesWrongKeysAndDamage) {
    const std::string key(32, 'k');
    const std::string iv(16, 'i');
    EXPECT_FALSE(Crypto::AesCbcEncrypt("x", std::string(31, 'k'), iv).has_value());
    EXPECT_FALSE(Crypto::AesCbcEncrypt("x", key, std::string(15, 'i')).has_value());

    const std::string cipher = *Crypto::AesCbcEncrypt("a secret that spans two blocks", key, iv);
    EXPECT_FALSE(Crypto::AesCbcDecrypt(cipher, std::string(32, 'K'), iv).has_value());
    EXPECT_FALSE(Crypto::AesCbcDecrypt(cipher.substr(0, cipher.size() - 1), key, iv).has_value());
    EXPECT_FALSE(Crypto::AesCbcDecrypt("", key, iv).has_value());
    std::string damaged = cipher;
    damaged.back() = static_cast<char>(damaged.back() ^ 0x5A);
    EXPECT_NE(Crypto::AesCbcDecrypt(damaged, key, iv),
              std::optional<std::string>("a secret that spans two blocks"));
}

TEST(CryptoTest, Sha256HexOfAKnownText) {
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
