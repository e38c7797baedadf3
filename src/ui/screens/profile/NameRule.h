#pragma once

#include <string>
#include <string_view>

namespace Swishfall::Services {
class Storage;
}

namespace Swishfall::UI {

// How an edited name becomes the stored one, wherever it is edited: control characters go, white space
// around it is trimmed, a name past the limit is cut between characters (never inside one), and a name
// left empty is stored as the default one. The stored name is only ever shown as text.
class NameRule {
public:
    // In characters (code points), as the name fields take them.
    static constexpr int CHARACTER_LIMIT = 12;
    static constexpr const char* DEFAULT_NAME = "玩家";

    static std::string Normalize(std::string_view edited);
    // Stores the normalized name as the player's name.
    static void Apply(Services::Storage& storage, std::string_view edited);
};

}  // namespace Swishfall::UI
