/*
 * Reduces the running game and its data files to short texts that can be compared for equality.
 * ProbeState collects named readings from the automation context and adds digests of the stored
 * record and of the loaded scenes. Both digests serialise their input into one byte string and
 * hash it, so order and exact bits count. GameDataChecksum does the same for the files on disk,
 * hashing a sorted list of per-file hashes.
 */
#include "app/replay/ReplayState.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/automation/AutomationContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/Crypto.h"

namespace Swishfall::App::Replay {

namespace {

// These names are looked up in the automation values and written to checkpoints as they stand, in
// this order.
constexpr std::array READINGS{"screen",    "level", "coins",    "tickets",    "goals.player",
                              "goals.bot", "ball",  "tutorial", "bonus.score"};

// Copies the value's raw bytes, so two floats match only when their bits do: 0.0 and -0.0 differ.
// T must be trivially copyable, without padding or pointers, for the digest to be repeatable.
template <typename T>
void Append(std::string& bytes, const T& value) {
    std::array<char, sizeof(T)> raw{};
    std::memcpy(raw.data(), &value, sizeof(T));
    bytes.append(raw.data(), raw.size());
}

// The letter before each value keeps kinds apart: a key "coins" holding the integer 5 gives coins,
// a zero byte, i5 and a newline, while the string "5" gives s5. Entries are hashed in the order of
// Keys.
std::string RecordDigest(const Platform::IKeyValueStore& store) {
    std::string bytes;
    for (const std::string& key : store.Keys()) {
        bytes += key;
        bytes += '\0';
        switch (store.KindOf(key).value_or(Platform::StoredKind::String)) {
            case Platform::StoredKind::Int:
                bytes += "i" + std::to_string(store.GetInt(key));
                break;
            case Platform::StoredKind::Float:
                bytes += 'f';
                Append(bytes, store.GetFloat(key));
                break;
            case Platform::StoredKind::String:
                bytes += "s" + store.GetString(key);
                break;
        }
        bytes += '\n';
    }
    return Platform::Crypto::Sha256Hex(bytes);
}

// Writes the object before its children, depth first, so sibling order affects the digest.
// ActiveSelf is the object's own flag; a parent being switched off shows in the parent's entry.
void AppendObject(std::string& bytes, const Platform::GameObject& object) {
    bytes += object.Name();
    bytes += object.ActiveSelf() ? '+' : '-';
    const Platform::Transform& t = object.GetTransform();
    const Platform::Vector3 p = t.LocalPosition();
    const Platform::Quaternion q = t.LocalRotation();
    const Platform::Vector3 s = t.LocalScale();
    for (const float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) {
        Append(bytes, f);
    }
    for (const auto& child : object.Children()) {
        AppendObject(bytes, *child);
    }
}

// Every object of every loaded scene, its name, whether it is active and its local pose: a ball off by a
// hair shows here long before any score does.
std::string WorldDigest(Platform::Engine& engine) {
    std::string bytes;
    for (Platform::Scene* scene : engine.Scenes().LoadedScenes()) {
        for (const Platform::GameObject* root : scene->GetRootGameObjects()) {
            AppendObject(bytes, *root);
        }
        // Ends each scene, so that a root object moving from one scene to the next changes the
        // digest.
        bytes += '\n';
    }
    return Platform::Crypto::Sha256Hex(bytes);
}

}  // namespace

Readings ProbeState(const AutomationContext& automation) {
    Readings readings;
    for (const char* name : READINGS) {
        const auto it = std::find_if(automation.Values.begin(), automation.Values.end(),
                                     [name](const auto& value) { return value.first == name; });
        // A value the context does not offer reads as "-", so the list keeps its length and order.
        readings.emplace_back(name, it != automation.Values.end() ? it->second() : std::string("-"));
    }
    // Without a store, or below without an engine, the digest is left out altogether rather than
    // given as "-".
    if (automation.Store != nullptr) {
        readings.emplace_back("record", RecordDigest(*automation.Store));
    }
    if (automation.Engine != nullptr) {
        readings.emplace_back("world", WorldDigest(*automation.Engine));
    }
    return readings;
}

std::string GameDataChecksum(const std::filesystem::path& assets, std::string& error) {
    std::error_code code;
    std::vector<std::filesystem::path> files;
    // The error code stops the walk without an exception, whether opening the directory or
    // stepping on fails.
    for (auto it = std::filesystem::recursive_directory_iterator(assets, code);
         !code && it != std::filesystem::recursive_directory_iterator(); it.increment(code)) {
        const std::filesystem::path relative = it->path().lexically_relative(assets);
        // Only the sdk directory directly under assets is skipped; one deeper down is still
        // walked.
        if (it->is_directory() && relative == "sdk") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->path().extension() == ".json" && !it->is_directory()) {
            files.push_back(relative);
        }
    }
    // A walk that broke off gives no checksum at all, rather than one over part of the files.
    if (code) {
        error = "the game data in " + assets.string() + " cannot be listed: " + code.message();
        return {};
    }
    // Directory order is unspecified, so sorting is what makes equal data give equal checksums.
    std::sort(files.begin(), files.end());
    std::string list;
    for (const std::filesystem::path& relative : files) {
        std::ifstream stream(assets / relative, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        // A file that could not be opened has its fail bit set without end of file, and is caught
        // here.
        if (!stream.good() && !stream.eof()) {
            error = (assets / relative).string() + ": cannot be read for the game data's checksum";
            return {};
        }
        // generic_string writes forward slashes on every platform, so the separator does not
        // change the checksum.
        list += relative.generic_string() + " " + Platform::Crypto::Sha256Hex(bytes) + "\n";
    }
    return Platform::Crypto::Sha256Hex(list);
}

}  // namespace Swishfall::App::Replay
