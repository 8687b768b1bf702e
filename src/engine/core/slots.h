#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Names a live object or component: an index into the slot table and the generation it had.
struct SlotId {
    std::uint32_t index = 0;  // 0 is none
    std::uint32_t generation = 0;
    constexpr bool operator==(const SlotId&) const = default;
};

/// The table behind weak references. A released slot's generation moves on, so every reference
/// that still names it reads as none; the slot itself is reused by the next acquire.
class Slots {
public:
    Slots() { entries.push_back({}); }

    SlotId Acquire(void* target) {
        std::uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<std::uint32_t>(entries.size());
            entries.push_back({});
        }
        entries[index].target = target;
        return {index, entries[index].generation};
    }

    void Release(SlotId id) {
        if (!IsAlive(id)) return;
        Entry& e = entries[id.index];
        e.target = nullptr;
        ++e.generation;
        freeList.push_back(id.index);
    }

    bool IsAlive(SlotId id) const {
        return id.index != 0 && id.index < entries.size() && entries[id.index].generation == id.generation &&
               entries[id.index].target != nullptr;
    }

    void* Resolve(SlotId id) const { return IsAlive(id) ? entries[id.index].target : nullptr; }

    /// The table that references read; set by the running application.
    static Slots*& Current() {
        static Slots* current = nullptr;
        return current;
    }

private:
    struct Entry {
        void* target = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeList;
};

}  // namespace engine
