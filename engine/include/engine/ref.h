#pragma once
// Intrusive reference counting. An object starts with one reference; create()
// factories hand that reference to the autorelease pool, which drops it at the
// end of the frame unless a parent (or a RefPtr) has retained the object.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

    // A token that turns false when this object is destroyed; WeakRef uses it.
    std::shared_ptr<const bool> aliveToken();

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned refs_ = 1;
    std::shared_ptr<bool> alive_;
};

// Drops one reference of every object handed to it, once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool& get();
    void add(Ref* r) { objects_.push_back(r); }
    void clear();
    bool contains(const Ref* r) const;

private:
    std::vector<Ref*> objects_;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// Observes an object without keeping it alive; get() is null once it is gone.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : p_(p), token_(p ? p->aliveToken() : nullptr) {}
    T* get() const { return (token_ && *token_) ? p_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* p_ = nullptr;
    std::shared_ptr<const bool> token_;
};

}  // namespace engine
