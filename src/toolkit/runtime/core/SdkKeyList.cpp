/*
 * Converts the decrypted key list between JSON text and name/key pairs, keeping the order of the
 * entries in both directions. Reading rejects blank and repeated names, and strips from parser
 * errors whatever could reveal a key.
 */
#include "toolkit/runtime/core/SdkKeyList.h"

#include <set>

#include "platform/engine/DataNode.h"
#include "platform/engine/JsonWriter.h"

namespace Tarvo::TarvoToolKit::Runtime {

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
        // The set takes a copy, because `name` is still needed for the error text and is moved
        // into the pair below. A blank key is not refused here; CheckSdkKeyList reports it.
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
        // Both parts are escaped, since a quote or backslash in a key would otherwise end the JSON
        // string early.
        json += "  {\"_keyName\": \"" + Platform::JsonWriter::Escape(keys[i].first) + "\", \"_key\": \"" +
                Platform::JsonWriter::Escape(keys[i].second) + "\"}";
    }
    // With no pairs the brackets close on the same line, giving {"keys": []}.
    json += keys.empty() ? "]}\n" : "\n]}\n";
    return json;
}

}  // namespace Tarvo::TarvoToolKit::Runtime
