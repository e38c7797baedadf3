/*
 * Maps small index-and-generation keys to live objects, so a stored handle yields null instead of
 * a dangling pointer once its target is released. Objects acquire a key when built and release it
 * when they go, and handles resolve theirs at each use. All of them share one process-wide table
 * with no locking, so calls must not overlap across threads.
 */
#include "platform/engine/Handle.h"

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Platform::Detail {

namespace {

struct Slot {
    void* Target = nullptr;
    std::uint32_t Generation = 1;
};

struct Table {
    // Slot 0 stays empty: the zero key is the empty handle.
    std::vector<Slot> Slots{1};
    std::vector<std::uint32_t> Free;
    std::size_t Live = 0;
};

Table& TheTable() {
    // Never destroyed: objects that go during static destruction still release their slots.
    static auto* table = new Table();
    return *table;
}

}  // namespace

HandleKey HandleTable::Acquire(void* target) {
    Table& table = TheTable();
    std::uint32_t index = 0;
    if (!table.Free.empty()) {
        index = table.Free.back();
        table.Free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.Slots.size());
        table.Slots.emplace_back();
    }
    // A reused slot keeps its raised generation. If slot 5 was issued as {5, 1} and released, its
    // next owner gets {5, 2}, and the old key no longer resolves.
    Slot& slot = table.Slots[index];
    slot.Target = target;
    ++table.Live;
    return {index, slot.Generation};
}

void HandleTable::Release(HandleKey key) {
    Table& table = TheTable();
    if (key.Index == 0 || key.Index >= table.Slots.size()) {
        return;
    }
    Slot& slot = table.Slots[key.Index];
    // A second release of the same key stops here; otherwise the index would enter Free twice and
    // two objects would share a slot.
    if (slot.Generation != key.Generation || slot.Target == nullptr) {
        return;
    }
    slot.Target = nullptr;
    // Generation 0 is never handed out, so a wrapped counter cannot match a default key.
    if (++slot.Generation == 0) {
        slot.Generation = 1;
    }
    table.Free.push_back(key.Index);
    --table.Live;
}

void* HandleTable::Resolve(HandleKey key) {
    const Table& table = TheTable();
    if (key.Index == 0 || key.Index >= table.Slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.Slots[key.Index];
    return slot.Generation == key.Generation ? slot.Target : nullptr;
}

std::size_t HandleTable::LiveCount() {
    return TheTable().Live;
}

HandleKey KeyOf(const Component& component) {
    return component._handleKey;
}

}  // namespace Platform::Detail

namespace Platform {

GameObjectHandle::GameObjectHandle(GameObject& object) : _key(object._handleKey) {}

GameObjectHandle::GameObjectHandle(GameObject* object)
    : _key(object != nullptr ? object->_handleKey : Detail::HandleKey{}) {}

GameObject* GameObjectHandle::Get() const {
    // The cast is valid because GameObject's constructor registers its own pointer under this key.
    return static_cast<GameObject*>(Detail::HandleTable::Resolve(_key));
}

}  // namespace Platform
