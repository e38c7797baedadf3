/*
 * Converts an SDK key list file between plain and encrypted form from the command line.
 * RunKeysCommand parses the options and calls one of two converters, which share a path: refuse
 * equal paths, read within the size limit, convert, parse, and write through a temporary file.
 * Parsing comes before writing in both directions, so a malformed list never reaches the output.
 * Errors travel back as text in `error`, and only RunKeysCommand prints.
 */
#include "toolkit/runtime/core/KeysCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <system_error>

#include "platform/engine/DataNode.h"
#include "toolkit/runtime/core/Encryption.h"
#include "toolkit/runtime/core/SDKSettings.h"
#include "toolkit/runtime/core/SdkKeyList.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

constexpr const char* USAGE = "usage: swishfall keys encrypt|decrypt --in FILE --out FILE\n";

// The limit is the game's: a list this reads, the game reads too.
bool ReadSmallFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    try {
        text = Platform::ReadDataFileText(path, path.string(), SDKSettings::MAX_KEY_LIST_BYTES);
    } catch (const Platform::DataError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Written beside the target and renamed over it, so a failed write never leaves half a list; `mode` is
// set on creation, before any byte is written.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, mode_t mode,
                         std::string& error) {
    // The temporary name only adds a suffix, as in keys.txt.tmp for keys.txt, so both lie in one
    // directory and the rename need not cross file systems.
    const std::filesystem::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        error = path.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    // An existing temporary file keeps its old mode through O_CREAT, so set it again.
    bool ok = ::fchmod(fd, mode) == 0;
    std::size_t written = 0;
    // write may take only part of the text, so the loop continues from `written`. An interrupted
    // call is repeated, and a zero-byte result counts as failure, which keeps the loop from
    // spinning.
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        written += n > 0 ? static_cast<std::size_t>(n) : 0U;
    }
    // The data is flushed to disk before the rename, so that after a crash the target name does
    // not point at content that was never stored.
    ok = ok && ::fsync(fd) == 0;
    const int savedErrno = errno;
    // close stands first in the expression so that it runs even when an earlier step failed; the
    // other order would leak the descriptor.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
    }
    if (!ok) {
        error = path.string() + ": cannot be written (" + std::strerror(savedErrno) + ")";
        ::unlink(temporary.c_str());
    }
    return ok;
}

// equivalent compares the files themselves and so sees through links, but it needs existing files.
// For an output not yet created, the resolved paths are compared instead: x/../keys.txt equals
// keys.txt when x is a directory.
bool SamePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code code;
    if (std::filesystem::equivalent(a, b, code)) {
        return true;
    }
    return std::filesystem::weakly_canonical(a, code) == std::filesystem::weakly_canonical(b, code);
}

// Builds the report from names alone and never touches the key values. Two entries A and B give "2
// keys (A, B)", and an empty list gives "0 keys" without parentheses. Expected names that are
// absent are only mentioned; they do not make the command fail.
std::string Describe(const SdkKeyPairs& keys) {
    std::string names;
    for (const auto& [name, key] : keys) {
        names += names.empty() ? name : ", " + name;
    }
    std::string text = std::to_string(keys.size()) + (keys.size() == 1 ? " key" : " keys");
    if (!names.empty()) {
        text += " (" + names + ")";
    }
    std::string missing;
    for (const char* expected : SDK_KEY_NAMES) {
        bool found = false;
        for (const auto& [name, key] : keys) {
            found = found || name == expected;
        }
        if (!found) {
            missing += missing.empty() ? expected : std::string(", ") + expected;
        }
    }
    if (!missing.empty()) {
        text += "; the toolkit also asks for " + missing;
    }
    return text;
}

}  // namespace

bool EncryptKeyListFile(const std::filesystem::path& in, const std::filesystem::path& out,
                        std::string& report, std::string& error) {
    if (SamePath(in, out)) {
        error = "the output must not replace the input";
        return false;
    }
    std::string text;
    if (!ReadSmallFile(in, text, error)) {
        return false;
    }
    SdkKeyPairs keys;
    try {
        keys = ParseSdkKeyList(text, in.filename().string());
    } catch (const Platform::DataError& e) {
        error = e.what();
        return false;
    }
    // The parsed list is written out afresh, so the encrypted text holds the toolkit's own layout
    // and not the input's formatting.
    const std::string cipher = Encryption::AESEncryption(WriteSdkKeyList(keys));
    if (cipher.empty()) {
        error = "encryption failed";
        return false;
    }
    // The newline counts towards the limit of 65536 bytes. A ciphertext of 49152 bytes gives 65536
    // unbroken Base64 characters, and the newline makes it one too many.
    const std::string encrypted = cipher + "\n";
    // What `decrypt` and the game would refuse to read is not written: the same limit, the same message.
    if (encrypted.size() > SDKSettings::MAX_KEY_LIST_BYTES) {
        error = Platform::SizeProblem(out.string(), encrypted.size(), SDKSettings::MAX_KEY_LIST_BYTES);
        return false;
    }
    if (!WriteFileAtomically(out, encrypted, 0644, error)) {
        return false;
    }
    report = "Encrypted " + Describe(keys) + " into " + out.string();
    return true;
}

bool DecryptKeyListFile(const std::filesystem::path& in, const std::filesystem::path& out,
                        std::string& report, std::string& error) {
    if (SamePath(in, out)) {
        error = "the output must not replace the input";
        return false;
    }
    std::string text;
    if (!ReadSmallFile(in, text, error)) {
        return false;
    }
    const std::optional<std::string> plain = Encryption::AESDecryption(text);
    if (!plain) {
        error = in.filename().string() +
                ": cannot be decrypted (not Base64, or made with another AES key or IV, or damaged)";
        return false;
    }
    SdkKeyPairs keys;
    try {
        keys = ParseSdkKeyList(*plain, DecryptedKeyListName(in.filename().string()));
    } catch (const Platform::DataError& e) {
        error = e.what();
        return false;
    }
    // The plaintext gets mode 0600, while the encrypted list gets 0644 and can be read by other
    // users.
    if (!WriteFileAtomically(out, WriteSdkKeyList(keys), 0600, error)) {
        return false;
    }
    report = "Decrypted " + Describe(keys) + " into " + out.string() + " (readable by its owner only)";
    return true;
}

int RunKeysCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || (args[0] != "encrypt" && args[0] != "decrypt")) {
        err << USAGE;
        return 2;
    }
    std::filesystem::path in;
    std::filesystem::path output;
    // Options may come in either order. For encrypt --in a --out b, i is 1 at --in, the value step
    // moves it to 2, and the loop goes on at 3.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        std::filesystem::path* target = option == "--in" ? &in : option == "--out" ? &output : nullptr;
        // Refuses an unknown option, an option without a value and a repeated one, since its
        // target is already filled.
        if (target == nullptr || i + 1 >= args.size() || !target->empty()) {
            err << USAGE;
            return 2;
        }
        *target = args[++i];
    }
    // Catches a missing option and also one given an empty value, which leaves its path empty.
    if (in.empty() || output.empty()) {
        err << USAGE;
        return 2;
    }
    std::string report;
    std::string error;
    const bool ok = args[0] == "encrypt" ? EncryptKeyListFile(in, output, report, error)
                                         : DecryptKeyListFile(in, output, report, error);
    if (!ok) {
        err << "swishfall keys " << args[0] << ": " << error << "\n";
        return 1;
    }
    out << report << "\n";
    return 0;
}

}  // namespace Tarvo::TarvoToolKit::Runtime
