#pragma once
// What the shell's tests share: a host whose clock the test sets, a fresh profile in a scratch
// folder that counts its cloud saves, empty service hooks, a resource folder the test fills with
// plain pictures, and frame steps of the fixed 1/60 s.

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/engine/Button.h"
#include "platform/engine/Host.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace shelltest {

constexpr float Frame = 1.0f / 60.0f;

class ClockHost : public engine::Host {
public:
    std::optional<engine::HostValue> callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                std::span<const engine::HostValue> args) override;
    int32_t now = 1'700'000'000;
};

// Writes a PNG of one colour, w x h, creating its folders.
void writePicture(const std::string& path, int32_t width, int32_t height);

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void step(int32_t frames = 1, float dt = Frame);
    void stepSeconds(float seconds);
    // Runs the scene and enters it at once.
    void run(const engine::Ref<engine::Scene>& scene);
    engine::Scene* running() const;
    // The node of that class name among the running scene's direct children, or null.
    template <typename T> T* sceneChild() const {
        if (!running()) {
            return nullptr;
        }
        for (const auto& child : running()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // A picture under the test's resource folder.
    void picture(const std::string& path, int32_t width = 100, int32_t height = 60);
    // A touch-down and release through the button's own handler.
    static void press(engine::Button* button);
    // A real tap through the hit test, at the centre of the named visible widget.
    bool tap(const std::string& name);

    PlayerProfile& profile() { return *PlayerProfile::getInstance(); }

    std::shared_ptr<ClockHost> host = std::make_shared<ClockHost>();
    std::string folder;
    std::string resources;
    int32_t cloudSaves = 0;
};

} // namespace shelltest
