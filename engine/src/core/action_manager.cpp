// The action manager: running actions per target, stepped once per frame.
//
// Callbacks run inside step() and may stop actions, remove nodes or start new
// actions. So: every action is retained while it steps; removal only empties its
// slot during a walk and the slots and entries are compacted afterwards; actions
// added during a walk carry the walk's generation and start stepping next frame.
// The map owns the entries; the ordered list points into it. A target whose last
// action goes between frames leaves an empty slot in the list (its entry is gone at
// once and its target released); the slots close up in one pass once they are more
// than the live entries, so stopping the actions of n targets costs O(n).
#include <algorithm>
#include <unordered_map>

#include "pond/action.h"
#include "pond/log.h"
#include "pond/node.h"

namespace pond {

struct ActionManager::Impl {
    struct Slot {
        Action* action;
        unsigned long generation;  // the walk it was added in (0: outside any walk)
    };
    struct Entry {
        Node* target = nullptr;  // retained while the entry exists
        std::vector<Slot> slots;
        bool paused = false;
        bool dirty = false;     // has empty slots
        std::size_t index = 0;  // its place in `entries`
    };

    std::vector<Entry*> entries;                      // in order of the target's first action; null: gone
    std::unordered_map<const Node*, Entry> byTarget;  // node-based: entries stay in place
    unsigned long generation = 0;
    bool updating = false;
    bool needsPurge = false;
    std::size_t holes = 0;       // null slots in entries
    std::vector<Node*> scratch;  // purge(): targets to release

    Entry* find(const Node* target) {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : &it->second;
    }
    const Entry* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : &it->second;
    }

    static std::size_t liveCount(const Entry* e) {
        std::size_t n = 0;
        for (const Slot& s : e->slots)
            if (s.action) ++n;
        return n;
    }

    // Empties one slot: the action is stopped and released.
    void clearSlot(Entry* e, std::size_t i) {
        Action* a = e->slots[i].action;
        e->slots[i].action = nullptr;
        e->dirty = true;
        needsPurge = true;
        if (a->getTarget()) a->stop();
        a->release();
    }

    static void dropEmptySlots(Entry* e) {
        if (!e->dirty) return;
        e->slots.erase(
            std::remove_if(e->slots.begin(), e->slots.end(), [](const Slot& s) { return !s.action; }),
            e->slots.end());
        e->dirty = false;
    }

    // Outside a walk: drops empty slots now and the entry when it has none left.
    void tidy(Entry* e) {
        if (updating) return;
        dropEmptySlots(e);
        if (!e->slots.empty()) return;
        Node* target = e->target;
        entries[e->index] = nullptr;
        ++holes;
        byTarget.erase(target);  // the entry itself
        if (holes > 16 && 2 * holes > entries.size()) closeHoles();
        target->release();  // last: the node's destructor may call back in
    }

    void closeHoles() {
        std::size_t kept = 0;
        for (Entry* e : entries) {
            if (!e) continue;
            e->index = kept;
            entries[kept++] = e;
        }
        entries.resize(kept);
        holes = 0;
    }

    // After a walk: closes the holes, and drops the entries the walk emptied.
    void purge() {
        needsPurge = false;
        scratch.clear();
        std::size_t kept = 0;
        for (Entry* e : entries) {
            if (!e) continue;
            dropEmptySlots(e);
            if (e->slots.empty()) {
                scratch.push_back(e->target);
                continue;
            }
            e->index = kept;
            entries[kept++] = e;
        }
        entries.resize(kept);
        holes = 0;
        if (scratch.empty()) return;
        for (Node* target : scratch) byTarget.erase(target);
        // Releasing may destroy nodes, whose destructors call back in: the lists are
        // consistent by now, and scratch is not touched by those calls.
        for (std::size_t i = 0; i < scratch.size(); ++i) scratch[i]->release();
        scratch.clear();
    }
};

ActionManager::ActionManager() : impl_(new Impl) {}

ActionManager::~ActionManager() {
    removeAllActions();
    delete impl_;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: null %s", action ? "target" : "action");
        return;
    }
    if (action->getTarget()) {
        log("ActionManager::addAction: the action already runs on %s; ignored",
            action->getTarget()->className().c_str());
        return;
    }
    Impl& m = *impl_;
    Impl::Entry* e = m.find(target);
    if (!e) {
        e = &m.byTarget[target];
        e->target = target;
        e->paused = paused;
        e->index = m.entries.size();
        m.entries.push_back(e);
        target->retain();
    }
    action->retain();
    e->slots.push_back({action, m.updating ? m.generation : 0});
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    Impl& m = *impl_;
    // Copy the target list: clearing may destroy nodes that call back in.
    std::vector<Node*> targets;
    targets.reserve(m.entries.size());
    for (Impl::Entry* e : m.entries)
        if (e) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl& m = *impl_;
    Impl::Entry* e = m.find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->slots.size(); ++i)
        if (e->slots[i].action) m.clearSlot(e, i);
    m.tidy(e);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Impl& m = *impl_;
    Impl::Entry* e = m.find(action->getOriginalTarget());
    if (!e) return;
    for (std::size_t i = 0; i < e->slots.size(); ++i) {
        if (e->slots[i].action == action) {
            m.clearSlot(e, i);
            m.tidy(e);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Impl& m = *impl_;
    Impl::Entry* e = m.find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->slots.size(); ++i) {
        if (e->slots[i].action && e->slots[i].action->getTag() == tag) {
            m.clearSlot(e, i);
            m.tidy(e);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Impl::Entry* e = impl_->find(target);
    if (!e) return nullptr;
    for (const Impl::Slot& s : e->slots)
        if (s.action && s.action->getTag() == tag) return s.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Impl::Entry* e = impl_->find(target);
    return e ? Impl::liveCount(e) : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Impl::Entry* e = impl_->find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Entry* e = impl_->find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    Impl& m = *impl_;
    if (m.updating) return;  // not re-entrant
    m.updating = true;
    const unsigned long gen = ++m.generation;
    // Entries appended during the walk hold only this walk's actions, which wait.
    for (std::size_t i = 0; i < m.entries.size(); ++i) {
        Impl::Entry* e = m.entries[i];
        if (!e) continue;
        for (std::size_t j = 0; j < e->slots.size() && !e->paused; ++j) {
            Action* a = e->slots[j].action;
            if (!a || e->slots[j].generation == gen) continue;
            a->retain();
            a->step(dt);
            if (e->slots[j].action == a && a->isDone()) m.clearSlot(e, j);
            a->release();
        }
    }
    m.updating = false;
    if (m.needsPurge || m.holes) m.purge();
}

}  // namespace pond
