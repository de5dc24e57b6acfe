#pragma once
// A JNI local reference that is deleted when it goes out of scope. A native call may hold only a
// few local references at once, so every one that we create is given back as soon as it is done.

#include <jni.h>

#include <utility>

namespace jni {

template <typename T> class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref)
        : env(env)
        , ref(ref) {}
    ~LocalRef() { reset(); }

    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept
        : env(other.env)
        , ref(std::exchange(other.ref, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env = other.env;
            ref = std::exchange(other.ref, nullptr);
        }
        return *this;
    }

    T get() const { return ref; }
    explicit operator bool() const { return ref != nullptr; }

    void reset() {
        if (ref != nullptr) {
            env->DeleteLocalRef(ref);
            ref = nullptr;
        }
    }

private:
    JNIEnv* env = nullptr;
    T ref = nullptr;
};

} // namespace jni
