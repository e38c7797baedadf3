#include "toolkit/runtime/core/SdkKeyList.h"

#include <set>

#include "platform/engine/DataNode.h"

namespace Tarvo::TarvoToolKit::Runtime {

namespace {

std::string EscapeJson(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + 2);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                escaped += "\\\"";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    static constexpr char HEX[] = "0123456789abcdef";
                    escaped += "\\u00";
                    escaped += HEX[byte >> 4U];
                    escaped += HEX[byte & 0x0FU];
                } else {
                    escaped += c;
                }
        }
    }
    return escaped;
}

}  // namespace

SdkKeyPairs ParseSdkKeyList(std::string_view json, const std::string& resourceName) {
    Platform::DataNode root = [&] {
        try {
            return Platform::ParseData(json, resourceName);
        } catch (const Platform::DataError& error) {
            std::string message = error.what();
            // The parser quotes the text it stopped at, which may be part of a key.
            for (const char* echo : {"; last read", " parsing '"}) {
                if (const auto cut = message.find(echo); cut != std::string::npos) {
                    message.erase(cut);
                }
            }
            throw Platform::DataError(message);
        }
    }();
    root.ExpectOnlyKeys({"keys"});
    SdkKeyPairs keys;
    std::set<std::string, std::less<>> names;
    for (const Platform::DataNode& entry : root.Array("keys")) {
        entry.ExpectOnlyKeys({"_keyName", "_key"});
        std::string name = entry.String("_keyName");
        if (name.empty()) {
            entry.FailField("_keyName", "empty key name");
        }
        if (!names.insert(name).second) {
            entry.FailField("_keyName", "duplicate key name " + Platform::QuoteValue(name));
        }
        keys.emplace_back(std::move(name), entry.String("_key"));
    }
    return keys;
}

std::string DecryptedKeyListName(const std::string& encryptedName) {
    return encryptedName + " (decrypted)";
}

std::string WriteSdkKeyList(const SdkKeyPairs& keys) {
    std::string json = "{\"keys\": [";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        json += i == 0 ? "\n" : ",\n";
        json += "  {\"_keyName\": \"" + EscapeJson(keys[i].first) + "\", \"_key\": \"" +
                EscapeJson(keys[i].second) + "\"}";
    }
    json += keys.empty() ? "]}\n" : "\n]}\n";
    return json;
}

}  // namespace Tarvo::TarvoToolKit::Runtime
