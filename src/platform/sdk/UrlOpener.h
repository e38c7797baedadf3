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

// The desktop's URL opener, through SDL_OpenURL: on Linux it starts xdg-open directly, with the address
// as its one argument and never through a shell, and does not wait for it (xdg-open may wait for a browser
// it starts); other systems use their own. Only an address that IsOpenableUrl accepts is passed on. False
// when the address was refused or the opener could not be started; what the opener then does with the
// address is its own business.
class DesktopUrlOpener final : public IUrlOpener {
public:
    bool Open(std::string_view url) override;
};

}  // namespace Platform::Sdk
