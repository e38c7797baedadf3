#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Tarvo::TarvoToolKit::Runtime {

// `swishfall keys encrypt|decrypt --in FILE --out FILE`, given the arguments after "keys".
//   encrypt: reads a plaintext key list ({"keys": [{"_keyName", "_key"}, ...]}), checks it and writes the
//            encrypted list (Base64 text) with this build's key and IV;
//   decrypt: reads an encrypted list and writes its plaintext, readable by the owner only.
// Keys go to the output file only, never to the streams; the report names the keys and the file.
// Returns 0 on success, 1 when the input is bad or a file cannot be written, 2 for a bad command line.
int RunKeysCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The two halves, for a command line that parses its own options. False with `error` set on failure.
bool EncryptKeyListFile(const std::filesystem::path& in, const std::filesystem::path& out,
                        std::string& report, std::string& error);
bool DecryptKeyListFile(const std::filesystem::path& in, const std::filesystem::path& out,
                        std::string& report, std::string& error);

}  // namespace Tarvo::TarvoToolKit::Runtime
