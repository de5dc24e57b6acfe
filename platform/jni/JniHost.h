#pragma once
// The host reached through a Java virtual machine: each call finds the class and the static
// method by class path, name and signature, as the phone's host classes expect, converts the
// values both ways and gives back every local reference it made. A missing class or method is
// nullopt, never a crash; a method that throws is logged and yields its kind's empty value.
// Calls may come from any thread; one the machine does not know is attached first.

#include "platform/engine/Host.h"

#include <jni.h>

namespace jni {

class JniHost : public engine::Host {
public:
    explicit JniHost(JavaVM* vm)
        : vm(vm) {}

    std::optional<engine::HostValue> callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                std::span<const engine::HostValue> args) override;

private:
    JavaVM* vm;
};

} // namespace jni
