/*
 * Exercises the command that encrypts and decrypts the SDK key list, and the check that inspects
 * an assets folder holding such a list. Commands run in-process on files in a temporary directory,
 * and the tests look at the exit status, the two output streams and the files left behind. The
 * same list is also passed straight through the encryption, parsing and writing functions, so that
 * the command, the assets check and those functions must agree. Much of the attention goes to
 * failures: key text must not appear in messages, a refused command must leave no output, and the
 * size limit must hold in both directions.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/DataNode.h"
#include "platform/sdk/Crypto.h"
#include "toolkit/runtime/core/Encryption.h"
#include "toolkit/runtime/core/KeysCommand.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/SdkAssetsCheck.h"
#include "toolkit/runtime/core/SdkKeyList.h"

using namespace Tarvo::TarvoToolKit::Runtime;

namespace {

class KeysCommandTest : public ::testing::Test {
protected:
    KeysCommandTest() {
        // The template must be a writable string, because mkdtemp replaces the trailing X
        // characters in place. The unique name keeps tests that run at the same time apart.
        std::string pattern = (std::filesystem::temp_directory_path() / "swishfall-keys-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    ~KeysCommandTest() override { std::filesystem::remove_all(dir); }

    // Clears both streams first, so assertions see the last command alone; copy the text out
    // before another call if it is still needed. The result is 0 for success, 1 for refused input
    // and 2 for a bad command line.
    int Run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        return RunKeysCommand(args, out, err);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // A file that cannot be opened reads as empty text, so a missing output shows up as a failed
    // comparison.
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

}  // namespace

TEST_F(KeysCommandTest, EncryptAndDecryptRoundTripWithoutPrintingAKey) {
    // The second key holds a quote and a backslash, which survive the round trip only if the
    // writer escapes them and the parser undoes it.
    Write("plain.json", R"({"keys": [{"_keyName": "MAX_SdkKey", "_key": "very-secret-sdk-key"},
                                      {"_keyName": "GA_GameKey", "_key": "quote\"and\\slash"}]})");
    ASSERT_EQ(Run({"encrypt", "--in", Path("plain.json"), "--out", Path("list.txt")}), 0) << err.str();
    EXPECT_NE(out.str().find("Encrypted 2 keys (MAX_SdkKey, GA_GameKey)"), std::string::npos);
    // A list that lacks keys the toolkit asks for still encrypts with status 0; the gap is just
    // mentioned in the output.
    EXPECT_NE(out.str().find("the toolkit also asks for MAX_InterKey"), std::string::npos);
    const auto decrypted = Encryption::AESDecryption(Read("list.txt"));
    ASSERT_TRUE(decrypted.has_value());
    const SdkKeyPairs keys = ParseSdkKeyList(*decrypted, "list");
    EXPECT_EQ(keys,
              (SdkKeyPairs{{"MAX_SdkKey", "very-secret-sdk-key"}, {"GA_GameKey", "quote\"and\\slash"}}));

    // The options come in the opposite order from the first command, so parsing must not depend on
    // position.
    ASSERT_EQ(Run({"decrypt", "--out", Path("back.json"), "--in", Path("list.txt")}), 0) << err.str();
    EXPECT_EQ(ParseSdkKeyList(Read("back.json"), "back"), keys);
    struct stat info {};
    ASSERT_EQ(::stat(Path("back.json").c_str(), &info), 0);
    // Decrypted keys are plain text, so the file must be readable and writable by its owner alone.
    // The mask strips the file type bits from the mode.
    EXPECT_EQ(info.st_mode & 0777U, 0600U);
    EXPECT_EQ(out.str().find("very-secret-sdk-key"), std::string::npos);
    // No temporary sibling may remain, as it would be a second copy of the plain keys.
    EXPECT_FALSE(std::filesystem::exists(dir / "back.json.tmp"));
}

TEST_F(KeysCommandTest, BadInputIsRefusedWithAReasonAndLeavesNoOutput) {
    // Well-formed Base64 of a properly encrypted list, but under a different key and
    // initialisation vector. It gets past decoding and has to be refused at decryption.
    const std::string other = Platform::Crypto::Base64Encode(
        *Platform::Crypto::AesCbcEncrypt(R"({"keys": []})", std::string(32, 'o'), std::string(16, 'o')));
    struct Case {
        const char* Command;
        std::string Input;
        const char* Reason;
    };
    // The inputs range from wrong fields to broken encodings. The 400-digit number exceeds the
    // range of a double, hence the overflow. The text before the NUL byte is 12 characters long,
    // so the byte sits in column 13; it is appended as a character because a C string literal
    // would end there.
    const Case cases[] = {
        {"encrypt", R"({"keys": [{"_keyName": "A", "_key": "1"}, {"_keyName": "A", "_key": "2"}]})",
         "duplicate key name \"A\""},
        {"encrypt", R"({"keys": [{"_keyName": "", "_key": "1"}]})", "empty key name"},
        {"encrypt", R"({"keys": [{"_keyName": "A", "_key": 1}]})", "keys[0]._key: expected a string"},
        {"encrypt", R"({"key": []})", "unknown field"},
        {"encrypt", R"({"keys": [{"_keyName": "A", "_key": "leaked-fragment)", "malformed JSON"},
        {"encrypt", R"({"keys": [{"_keyName": "A", "_key": )" + std::string(400, '7') + "}]}",
         "malformed JSON: number overflow"},
        {"decrypt", "not base64 !", "cannot be decrypted"},
        {"decrypt", other, "cannot be decrypted"},
        {"encrypt", std::string(R"({"keys": []})") + '\0' + "leaked-fragment",
         "input: malformed JSON: a NUL byte at line 1, column 13"},
        {"decrypt", Encryption::AESEncryption(std::string(R"({"keys": []})") + '\0' + "leaked-fragment"),
         "input (decrypted): malformed JSON: a NUL byte at line 1, column 13"},
    };
    for (const Case& c : cases) {
        Write("input", c.Input);
        EXPECT_EQ(Run({c.Command, "--in", Path("input"), "--out", Path("output")}), 1) << c.Input;
        EXPECT_NE(err.str().find(c.Reason), std::string::npos) << err.str();
        // Parser messages often quote the text they stumbled on, which here could be part of a
        // key. Neither the marker text nor the digits of the long number may show up.
        EXPECT_EQ(err.str().find("leaked-fragment"), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("7777"), std::string::npos) << err.str();
        EXPECT_FALSE(std::filesystem::exists(dir / "output"));
    }
    // Writing over the input would destroy the sole copy of the list if something went wrong, so
    // equal paths are refused. The input file is the one left by the last case.
    EXPECT_EQ(Run({"encrypt", "--in", Path("input"), "--out", Path("input")}), 1);
    EXPECT_NE(err.str().find("must not replace the input"), std::string::npos);
}

TEST_F(KeysCommandTest, EncryptRefusesAListThatDecryptAndTheGameWouldRefuseWithTheSameMessage) {
    // One key long enough that the encrypted list lands exactly on either side of the limit.
    const auto listOf = [](std::size_t keyBytes) {
        return SdkKeyPairs{{"MAX_SdkKey", std::string(keyBytes, 'k')}};
    };
    // Computes the size of the file that encrypt would write, including the final newline, because
    // the limit applies to the whole file.
    const auto encryptedBytes = [&](std::size_t keyBytes) {
        return Encryption::AESEncryption(WriteSdkKeyList(listOf(keyBytes))).size() + 1;  // and its newline
    };
    // Searched rather than calculated, since block padding and Base64 make the size grow in steps.
    // 40000 key bytes become roughly 53,400 bytes of Base64, well below the limit of 65536, so the
    // search starts on the side that fits.
    std::size_t largest = 40000;
    while (encryptedBytes(largest + 1) <= SDKSettings::MAX_KEY_LIST_BYTES) {
        ++largest;
    }
    // These two checks prove that the search stopped exactly at the boundary; had it started above
    // the limit, the first would fail.
    ASSERT_LE(encryptedBytes(largest), SDKSettings::MAX_KEY_LIST_BYTES);
    ASSERT_GT(encryptedBytes(largest + 1), SDKSettings::MAX_KEY_LIST_BYTES);

    struct Case {
        const char* Name;
        std::size_t KeyBytes;
        bool Fits;
    };
    // In the last case the JSON is about as large as the limit, but Base64 adds a third and takes
    // the result past 85,000 bytes. The encrypted size is what counts, not the size of the plain
    // file.
    const Case cases[] = {{"the largest list that fits", largest, true},
                          {"one byte more", largest + 1, false},
                          {"about 64 KB of JSON", 64000, false}};
    for (const Case& c : cases) {
        // Removes the previous case's list, so that finding or missing the file says something
        // about this case's command.
        std::filesystem::remove(dir / "list.txt");
        Write("plain.json", WriteSdkKeyList(listOf(c.KeyBytes)));
        const int encrypted = Run({"encrypt", "--in", Path("plain.json"), "--out", Path("list.txt")});
        // Copied now, because the decrypt run below clears the stream.
        const std::string encryptError = err.str();
        if (c.Fits) {
            EXPECT_EQ(encrypted, 0) << c.Name << ": " << encryptError;
            EXPECT_EQ(Run({"decrypt", "--in", Path("list.txt"), "--out", Path("back.json")}), 0)
                << c.Name << ": " << err.str();
            EXPECT_EQ(ParseSdkKeyList(Read("back.json"), "back"), listOf(c.KeyBytes)) << c.Name;
            continue;
        }
        EXPECT_EQ(encrypted, 1) << c.Name;
        EXPECT_FALSE(std::filesystem::exists(dir / "list.txt")) << c.Name;
        // The list it would have written, written by hand, is what decrypt refuses.
        Write("list.txt", Encryption::AESEncryption(WriteSdkKeyList(listOf(c.KeyBytes))) + "\n");
        EXPECT_EQ(Run({"decrypt", "--in", Path("list.txt"), "--out", Path("back.json")}), 1) << c.Name;
        // Both commands name list.txt, which is the output of one and the input of the other.
        // Encrypt reports the size of a file it did not write, so the user sees the problem before
        // shipping the list.
        const std::string expected = Platform::SizeProblem(Path("list.txt"), encryptedBytes(c.KeyBytes),
                                                           SDKSettings::MAX_KEY_LIST_BYTES);
        EXPECT_EQ(encryptError, "swishfall keys encrypt: " + expected + "\n") << c.Name;
        EXPECT_EQ(err.str(), "swishfall keys decrypt: " + expected + "\n") << c.Name;
    }
}

TEST_F(KeysCommandTest, AFifoOrADirectoryAsInputIsNamedAsSuch) {
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test.
    // The file type has to be checked before that.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    for (const std::string command : {"encrypt", "decrypt"}) {
        EXPECT_EQ(Run({command, "--in", Path("pipe"), "--out", Path("output")}), 1);
        EXPECT_EQ(err.str(), "swishfall keys " + command + ": " + Path("pipe") +
                                 ": is a fifo, not a data file (" + Path("pipe") + ")\n");
        EXPECT_EQ(Run({command, "--in", Path("folder"), "--out", Path("output")}), 1);
        EXPECT_NE(err.str().find(": is a directory, not a data file"), std::string::npos) << err.str();
        EXPECT_FALSE(std::filesystem::exists(dir / "output"));
    }
}

TEST_F(KeysCommandTest, ABadCommandLineShowsTheUsage) {
    // In order: no command, an unknown command, a missing option, an option without its value, a
    // repeated option and an unknown option. Status 2 rather than 1 shows that they are turned
    // down before the files, which do not exist, are looked at.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"rotate"},
                                               {"encrypt", "--in", "a"},
                                               {"decrypt", "--in"},
                                               {"encrypt", "--in", "a", "--in", "b", "--out", "c"},
                                               {"encrypt", "--force", "--in", "a", "--out", "b"}}) {
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(err.str().find("usage: swishfall keys encrypt|decrypt --in FILE --out FILE"),
                  std::string::npos);
    }
}

TEST(SdkAssetsCheckTest, TheShippedAssetsPass) {
    // ctest names the assets; a test program run by hand finds them next to the sources.
    const char* fromEnvironment = std::getenv("SWISHFALL_ASSETS");
    // Without the variable the path is worked out from this source file: three parent steps lead
    // from tests/toolkit/ and the file name to the project root. It is made canonical first
    // because __FILE__ may be a relative path.
    const std::filesystem::path assets =
        fromEnvironment != nullptr
            ? std::filesystem::path(fromEnvironment)
            : std::filesystem::weakly_canonical(__FILE__).parent_path().parent_path().parent_path() /
                  "assets";
    EXPECT_EQ(CheckSdkAssets(assets), std::vector<std::string>{});
}

TEST(SdkAssetsCheckTest, BrokenCopiesAreReportedByTheirFileName) {
    std::string pattern = (std::filesystem::temp_directory_path() / "swishfall-assets-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(dir / "sdk");
    // The settings name the list file relative to the sdk folder, which is why the messages speak
    // of sdk/sdk_keys.txt.
    std::ofstream(dir / "sdk" / "SdkKeySettings.json") << R"({"textKeys": "sdk_keys.txt"})";
    // The last two cases use the same list, which lacks two keys and has an empty third. Both
    // faults must be reported for it, so the problems are joined and searched instead of compared
    // as a whole.
    const std::pair<std::string, std::string> cases[] = {
        {"AAAA" + std::string(10, '!'), "sdk/sdk_keys.txt: the SDK key list cannot be decrypted"},
        {Encryption::AESEncryption(R"({"keys": [{"_keyName": "MAX_SdkKey", "_key": ""}]})"),
         "sdk/sdk_keys.txt: the SDK key list lacks MAX_InterKey, MAX_RewardedKey"},
        {Encryption::AESEncryption(R"({"keys": [{"_keyName": "MAX_SdkKey", "_key": ""}]})"),
         "sdk/sdk_keys.txt: the SDK key list has empty keys for MAX_SdkKey"},
    };
    for (const auto& [list, message] : cases) {
        std::ofstream(dir / "sdk" / "sdk_keys.txt") << list;
        const auto problems = CheckSdkAssets(dir);
        std::string joined;
        for (const auto& problem : problems) {
            joined += problem + "\n";
        }
        EXPECT_NE(joined.find(message), std::string::npos) << joined;
    }
    std::filesystem::remove(dir / "sdk" / "sdk_keys.txt");
    // The bounds-checked access throws if no problem is reported, so an empty result fails the
    // test instead of reading past the end.
    EXPECT_NE(CheckSdkAssets(dir).at(0).find("sdk/sdk_keys.txt: file not found"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(SdkAssetsCheckTest, AKeyListAtTheSizeLimitIsReadAndOneByteMoreIsRefused) {
    std::string pattern = (std::filesystem::temp_directory_path() / "swishfall-assets-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(dir / "sdk");
    std::ofstream(dir / "sdk" / "SdkKeySettings.json") << R"({"textKeys": "sdk_keys.txt"})";
    SdkKeyPairs keys;
    // Fills in every name the toolkit asks for with a non-empty key, so that the size is the one
    // thing that can be wrong with the list.
    for (const char* name : SDK_KEY_NAMES) {
        keys.emplace_back(name, std::string("key-of-") + name);
    }
    const std::string list = Encryption::AESEncryption(WriteSdkKeyList(keys));
    // Line breaks are skipped as in a wrapped file, so padding brings the file to any size.
    struct Case {
        std::uintmax_t Bytes;
        std::string Expected;  // empty: it passes
    };
    // The limit is written out as 65536 in the expected message, so changing the constant means
    // changing this text too.
    const Case cases[] = {
        {SDKSettings::MAX_KEY_LIST_BYTES, ""},
        {SDKSettings::MAX_KEY_LIST_BYTES + 1,
         "sdk/sdk_keys.txt: 65537 bytes, larger than the limit of 65536 bytes"},
    };
    for (const Case& c : cases) {
        // The padding is the target size minus the list size. Both are unsigned, so the list has
        // to stay smaller than the limit or the count would wrap around.
        std::ofstream(dir / "sdk" / "sdk_keys.txt", std::ios::trunc)
            << list << std::string(c.Bytes - list.size(), '\n');
        ASSERT_EQ(std::filesystem::file_size(dir / "sdk" / "sdk_keys.txt"), c.Bytes);
        const auto problems = CheckSdkAssets(dir);
        if (c.Expected.empty()) {
            EXPECT_EQ(problems, std::vector<std::string>{}) << c.Bytes;
        } else {
            EXPECT_EQ(problems, std::vector<std::string>{c.Expected}) << c.Bytes;
        }
    }
    std::filesystem::remove_all(dir);
}
