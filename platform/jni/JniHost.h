#pragma once
// The host reached through a Java virtual machine: each call finds the class and the static
// method by class path, name and signature, as the phone's host classes expect, converts the
// values both ways and gives back every local reference it made. A missing class or method is
// nullopt, never a crash; a method that throws is logged and yields its kind's empty value.
// Calls may come from any thread; one the machine does not know is attached first.
//
// A thread that the game attached has no Java caller, so the machine looks its classes up with
// the system's class loader, which does not know the application's classes on a phone. Those
// calls fall back to the class loader that was current when the host was made, in the load hook.

#include "platform/engine/Host.h"

#include <jni.h>

#include <string>

namespace jni {

class JniHost : public engine::Host {
public:
    // Made on a thread that the machine knows, as the load hook's is. The class loader stays
    // referenced for the life of the process, as the loaded library does.
    explicit JniHost(JavaVM* vm);

    std::optional<engine::HostValue> callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                std::span<const engine::HostValue> args) override;

    // Whether the host has the static method, found as a call finds it; nothing is called.
    bool hasStaticMethod(std::string_view classPath, std::string_view method, std::string_view signature);

private:
    jclass findClass(JNIEnv* env, const std::string& classPath) const;

    JavaVM* vm;
    jobject classLoader = nullptr;
};

} // namespace jni
