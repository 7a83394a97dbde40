// Small touch ids for the pointers of a window: the first pointer down is 0, the next
// the lowest id not in use, as a phone numbers its fingers. SDL reports device-wide
// finger ids, often large, and the game follows only finger 0.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace host {

class PointerIds {
public:
    // A pointer is one finger of one touch device; the mouse is a pointer too.
    using Key = std::pair<int64_t, int64_t>;

    // A pointer went down: its id (a pointer already down keeps its id).
    int down(Key key) {
        if (int id = find(key); id >= 0) return id;
        int id = 0;
        while (inUse(id)) ++id;
        held_.push_back({key, id});
        return id;
    }
    // The id of a pointer that is down, or -1.
    int find(Key key) const {
        for (const auto& h : held_)
            if (h.first == key) return h.second;
        return -1;
    }
    // A pointer went up: its id (now free again), or -1 if it was not down.
    int up(Key key) {
        for (std::size_t i = 0; i < held_.size(); ++i) {
            if (held_[i].first != key) continue;
            int id = held_[i].second;
            held_.erase(held_.begin() + long(i));
            return id;
        }
        return -1;
    }

private:
    bool inUse(int id) const {
        for (const auto& h : held_)
            if (h.second == id) return true;
        return false;
    }
    std::vector<std::pair<Key, int>> held_;
};

}  // namespace host
