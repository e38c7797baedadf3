/*
 * Gives tests a private directory that cleans up after itself, and helpers to read and write whole
 * files as raw bytes. The directory lives exactly as long as its TempDirectory object, so stores
 * and files inside it should be finished with before that object goes out of scope.
 */
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace PlatformTests {

// A fresh directory under /tmp, removed with everything in it, even parts a test made read-only.
class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp replaces the six X characters in place, so the string must be writable and
        // afterwards holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "swishfall-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed for " + pattern);
        }
        _path = pattern;
        // Searchable by everyone, so a child that dropped its privileges can reach what it is given.
        std::filesystem::permissions(_path, std::filesystem::perms(0755));
    }
    ~TempDirectory() {
        // Errors go into this variable instead of being thrown, as an exception must not leave a
        // destructor.
        std::error_code error;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        // Each directory gets its permissions back before the iterator steps into it; otherwise a
        // closed one could not be listed or emptied.
        for (auto it = std::filesystem::recursive_directory_iterator(_path, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
        std::filesystem::remove_all(_path, error);
    }
    // A copy would remove the same directory a second time, possibly while the other object still
    // uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// A file that cannot be opened reads as an empty string, so callers that must tell the two apart
// have to check.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace PlatformTests
