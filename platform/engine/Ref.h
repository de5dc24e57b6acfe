#pragma once
// Shared ownership of engine objects. Every node, action and texture counts its owners itself, so a
// plain pointer handed around inside the engine can always be turned back into an owner. Game code
// holds objects through Ref<T> and late answers through WeakRef<T>; nobody retains or releases by
// hand. The counts are not atomic: engine objects live on the main thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // How many owners the object has now; for tests and diagnostics.
    int32_t ownerCount() const { return owners_; }

private:
    template <typename T> friend class Ref;
    template <typename T> friend class WeakRef;

    // Weak handles share this flag; it turns false when the object dies.
    struct Life {
        bool alive = true;
    };

    void addOwner() const { ++owners_; }
    void dropOwner() const;
    std::shared_ptr<Life> life() const;

    mutable int32_t owners_ = 0;
    mutable std::shared_ptr<Life> life_;
};

// An owning, intrusive pointer. Copying adds an owner; the last owner going frees the object.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes shared ownership of an object that may already have owners.
    explicit Ref(T* object)
        : object_(object) {
        grab();
    }
    Ref(const Ref& other)
        : object_(other.object_) {
        grab();
    }
    Ref(Ref&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    Ref(const Ref<U>& other)
        : object_(other.get()) {
        grab();
    }
    template <typename U>
    Ref(Ref<U>&& other) noexcept
        : object_(other.release()) {}
    ~Ref() { drop(); }

    Ref& operator=(const Ref& other) {
        Ref copy(other);
        swap(copy);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref moved(std::move(other));
        swap(moved);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Ref empty;
        swap(empty);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void swap(Ref& other) noexcept { std::swap(object_, other.object_); }
    void reset() { *this = nullptr; }

    // Gives up the pointer without dropping the owner; only for moving between Ref types.
    T* release() { return std::exchange(object_, nullptr); }

    template <typename U> bool operator==(const Ref<U>& other) const { return object_ == other.get(); }
    bool operator==(const T* other) const { return object_ == other; }
    bool operator==(std::nullptr_t) const { return object_ == nullptr; }

private:
    void grab() {
        if (object_) {
            object_->addOwner();
        }
    }
    void drop() {
        if (object_) {
            std::exchange(object_, nullptr)->dropOwner();
        }
    }

    T* object_ = nullptr;
};

// Makes a new object owned by the returned Ref.
template <typename T, typename... Args> Ref<T> makeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// A run-time type test on an owner, as dynamic_cast does on a pointer.
template <typename T, typename U> Ref<T> refCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

// A handle that does not keep the object alive; lock() gives an owner while the object lives.
template <typename T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) { assign(object); }
    template <typename U> WeakRef(const Ref<U>& object) { assign(object.get()); }

    Ref<T> lock() const { return alive() ? Ref<T>(object_) : Ref<T>(); }
    bool alive() const { return life_ && life_->alive; }
    bool expired() const { return !alive(); }
    // The object while it lives, without taking ownership; null once it died.
    T* get() const { return alive() ? object_ : nullptr; }
    void reset() {
        object_ = nullptr;
        life_.reset();
    }

private:
    void assign(T* object) {
        object_ = object;
        if (object) {
            life_ = object->life();
        }
    }

    T* object_ = nullptr;
    std::shared_ptr<Object::Life> life_;
};

} // namespace engine
