#pragma once
// A clean engine for each test: no scenes, timers, actions, listeners or cached pictures, and a
// running scene to add nodes to. Steps are the fixed 1/60 s of the test driver.

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

constexpr float Frame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n frame steps of dt.
    void step(int n = 1, float dt = Frame);
    // A new running scene, entered at once.
    Ref<Scene> runScene();

    Ref<Scene> scene;
};

// A folder of its own under the system's temporary folder, removed at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Writes a w x h PNG of one colour; the picture tests make their files this way.
void writePng(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

} // namespace engine::testing
