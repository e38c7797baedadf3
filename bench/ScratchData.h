/*
 * Creates a uniquely named directory under /tmp on construction and deletes its whole tree on
 * destruction; copying is off, so two objects never remove the same path.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace SwishfallBench {

// A fresh data directory for one benchmark run, removed afterwards.
class ScratchData {
public:
    ScratchData() {
        std::string pattern = "/tmp/swishfall-bench-XXXXXX";
        // mkdtemp fills in the X's in place, so pattern holds the real name only after this call.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        _path = pattern;
    }
    ~ScratchData() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace SwishfallBench
