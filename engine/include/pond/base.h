// Reference counting: every engine object is a Ref. A new object starts with one
// reference owned by its creator; `create...()` factories hand that reference to the
// autorelease pool, which the director drains after every frame. Containers (a
// parent's children, the action manager, RefPtr) retain what they hold.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace pond {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();       // one more owner
    void release();      // one owner less; deletes at zero
    Ref* autorelease();  // release at the end of the current frame
    int referenceCount() const { return refs_; }

    static long liveCount();  // Refs alive in the process (leak checks in tests)

protected:
    Ref();

public:
    virtual ~Ref();

private:
    int refs_ = 1;
};

// The pool of pending releases; drained by Director::mainLoop after drawing.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void add(Ref* object);
    void drain();  // releases every pending object once, in order
    std::size_t size() const { return pending_.size(); }

private:
    std::vector<Ref*> pending_;
    std::vector<Ref*> draining_;
};

// An owning pointer: retains on copy/assign, releases on reset/destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    // Takes over a reference the caller already owns (no extra retain).
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }

    void reset() {
        if (p_) {
            T* p = p_;
            p_ = nullptr;
            p->release();
        }
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator!=(const RefPtr& o) const { return p_ != o.p_; }

private:
    T* p_ = nullptr;
};

// Factory helper: `auto* s = pond::make<Sprite>(args...)` style initialisers.
// Allocates, runs init(args...), autoreleases on success, deletes and returns null on failure.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace pond
