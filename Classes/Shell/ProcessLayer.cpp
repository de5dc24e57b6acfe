/*
 * Covers the window with a faint black layer and a centred label, and claims touches between
 * onEnter and onExit.
 */
#include "Classes/Shell/ProcessLayer.h"

#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

using namespace engine;

namespace {
// Alpha out of 255, so about a fifth opaque.
constexpr uint8_t kDim = 50;
constexpr float kTitleShare = 0.05f;
} // namespace

Ref<ProcessLayer> ProcessLayer::create() {
    return make<ProcessLayer>();
}

bool ProcessLayer::init() {
    if (!ColourLayer::init()) {
        return false;
    }
    setColour({0, 0, 0, kDim});
    const Size win = Stage::shared().getWinSize();
    setContentSize(win);
    // Starts blank until setTitle; on a window 720 high the font size is 36.
    Ref<Label> title = Label::createWithTTF(" ", "fonts/Berlin.ttf", kTitleShare * win.height);
    title->setPosition(win.width / 2, win.height / 2);
    addChild(title);
    title_ = title.get();
    return true;
}

void ProcessLayer::setTitle(const std::string& text) {
    title_->setString(text);
}

// Registering here and removing in onExit keeps a layer that is entered again from collecting a
// second listener.
void ProcessLayer::onEnter() {
    ColourLayer::onEnter();
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](const Touch&) { return true; };
    addTouchListener(listener);
}

void ProcessLayer::onExit() {
    // Only this layer's own listener; its children keep theirs.
    removeTouchListeners();
    ColourLayer::onExit();
}
