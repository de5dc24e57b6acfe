/*
 * Lays out a picture with a right-aligned number and keeps the number current by polling the
 * derived class's balance on a timer.
 */
#include "Classes/Shell/BalancePanel.h"

#include "Classes/Shell/TextHelpers.h"
#include "platform/engine/Picture.h"

using namespace engine;

namespace {
constexpr float kRightMargin = 20;
constexpr float kNumberSize = 36;
} // namespace

bool BalancePanel::build(const char* background, const char* timerKey) {
    setCascadeOpacityEnabled(true);
    Ref<Picture> back = Picture::create(background);
    back->setAnchorPoint({0, 0});
    back->setCascadeOpacityEnabled(true);
    addChild(back);
    const Size size = back->getContentSize();
    Ref<Label> label = Label::createWithTTF("0", "fonts/gadugi.ttf", kNumberSize);
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(size.width - kRightMargin, size.height * 0.5f);
    back->addChild(label);
    // Must be set before the first refresh, which uses the pointer without a check.
    label_ = label.get();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    // Calls the pure virtual balance(), so build has to run after construction, not from this
    // class's constructor.
    refresh(0);
    schedule([this](float elapsed) { refresh(elapsed); }, kPanelRefreshSeconds, timerKey);
    return true;
}

void BalancePanel::refresh(float) {
    label_->setString(FormatWithCommas(balance()));
}
