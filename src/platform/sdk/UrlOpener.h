#pragma once

#include <string>
#include <string_view>

namespace Platform::Sdk {

// Opens an address in the system browser.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the address was refused or the opener could not be started.
    virtual bool Open(std::string_view url) = 0;
};

// Only absolute http and https addresses with a host, at most MAX_URL_LENGTH characters of printable
// ASCII without spaces: the address comes from data and goes to another program, so nothing that could
// read as an option, a local file or a second argument gets through.
bool IsOpenableUrl(std::string_view url);
inline constexpr std::size_t MAX_URL_LENGTH = 2048;

// The desktop's URL opener (xdg-open), run directly with an argument vector, never through a shell. It is
// started detached, so the game neither waits for the browser nor leaves a zombie behind; a program that
// cannot be started is reported.
class DesktopUrlOpener final : public IUrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
    bool Open(std::string_view url) override;

private:
    std::string _program;
};

}  // namespace Platform::Sdk
