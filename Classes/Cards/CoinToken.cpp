/*
 * Turns touches on a chip into drags, taps and flights, and writes the sum of the chips it holds
 * on its face. The list of chips is the state: addToken, popToken and reset change it and have
 * updateSkin redraw the picture and total. A touch runs through touchBegan, touchMoved and
 * touchEnded, which branch on the role, and the callback's answer decides whether a dragged copy
 * stays with the owner or goes back through flyHome. Child nodes are held as plain pointers, so
 * one that is removed is nulled or replaced at once.
 */
#include "Classes/Cards/CoinToken.h"

#include "Classes/Shell/AudioManager.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr char kDropSound[] = "music/Sounds/effect";
constexpr char kTakeBackSound[] = "music/Sounds/moneyGain";
constexpr int32_t kCopyZ = 2;
constexpr int32_t kHomeZ = 1;
constexpr int32_t kMagnifierViewZ = 1;
constexpr int32_t kMagnifierFrameZ = 2;
constexpr char kMagnifierFrame[] = "ui/Roulette/magnifier.png";
constexpr uint64_t kThousand = 1000;
constexpr uint64_t kMillion = 1000 * kThousand;
constexpr uint64_t kBillion = 1000 * kMillion;

CoinToken::CoinTokenSkin clampSkin(int32_t skin) {
    // Skins out of range go to the nearest end, so 7 becomes 3 and -1 becomes 0, and the picture
    // name stays within coin_blank0 to coin_blank3.
    return static_cast<CoinToken::CoinTokenSkin>(std::clamp(skin, 0, 3));
}
} // namespace

Ref<CoinToken> CoinToken::create(int32_t value, CoinTokenType role, int32_t skin, CoinToken* source) {
    Ref<CoinToken> token = make<CoinToken>(role);
    if (token) {
        token->addToken(value, skin, source);
    }
    return token;
}

bool CoinToken::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](const Touch& touch) { return touchBegan(touch); };
    listener->onMoved = [this](const Touch& touch) { touchMoved(touch); };
    listener->onEnded = [this](const Touch& touch) { touchEnded(touch); };
    addTouchListener(listener);
    return true;
}

void CoinToken::addToken(int32_t value, int32_t skin, CoinToken* source) {
    // A null source is allowed and marks a chip with nowhere to fly back to; popToken then just
    // drops it. A source destroyed in the meantime reads as null and is treated the same way.
    chips_.push_back(Chip{value, clampSkin(skin), WeakRef<CoinToken>(source)});
    updateSkin(skin);
}

bool CoinToken::popToken() {
    if (chips_.empty()) {
        return false;
    }
    // Leaving the parent could drop the last owning reference, so this one keeps the stack alive
    // until the method returns.
    Ref<CoinToken> self(this);
    if (chips_.size() == 1) {
        CoinToken* source = chips_.back().source.get();
        if (!source) {
            removeFromParent();
        } else {
            flyHome(self, source);
        }
        return true;
    }
    if (CoinToken* source = chips_.back().source.get()) {
        Ref<CoinToken> copy = create(chips_.back().value, StaticToken, chips_.back().skin, source);
        if (getParent()) {
            // The copy has no parent yet, and flyHome reads a parentless chip's position as a
            // screen position, so the world point is stored here.
            copy->setPosition(getParent()->convertToWorldSpace(getPosition()));
        }
        copy->setScale(getScale());
        flyHome(copy, source);
    }
    chips_.pop_back();
    // The chip below is now on top and the total is summed again: chips of 5, 10 and 25 show 40,
    // and after the pop 15 in the skin of the 10.
    updateSkin(chips_.back().skin);
    return false;
}

void CoinToken::flyHome(const Ref<CoinToken>& chip, CoinToken* source) {
    // The chip keeps its place on the screen while it changes parent.
    const Vec2 world =
        chip->getParent() ? chip->getParent()->convertToWorldSpace(chip->getPosition()) : chip->getPosition();
    // The caller's reference keeps the chip alive while it has no parent. The world point has to
    // be read before this line, since it depends on the old parent.
    chip->removeFromParent(false);
    chip->setPosition(source->convertToNodeSpace(world));
    source->addChild(chip, kHomeZ);
    const Size size = source->getContentSize();
    // The target is the source's centre in the source's own space, so the chip follows a source
    // that moves. Scaling to 1 undoes the shrinking of a drag.
    chip->runAction(Sequence::create(
        {Ease::create(Easing::SineOut,
                      Spawn::create({MoveTo::create(FlyBackSeconds, {size.width / 2, size.height / 2}),
                                     ScaleTo::create(FlyBackSeconds, 1.0f)})),
         RemoveSelf::create()}));
}

int32_t CoinToken::getTotalValue() const {
    int32_t total = 0;
    for (const Chip& chip : chips_) {
        total += chip.value;
    }
    return total;
}

int32_t CoinToken::getSkin() const {
    return chips_.empty() ? 0 : chips_.back().skin;
}

CoinToken* CoinToken::getSourceToken() const {
    return chips_.empty() ? nullptr : chips_.back().source.get();
}

Ref<CoinToken> CoinToken::getTopTokenClone() const {
    if (chips_.empty()) {
        return nullptr;
    }
    // Only the top chip is cloned: a stack of 5 and 25 gives a chip that reads 25, not 30.
    return create(chips_.back().value, StaticToken, chips_.back().skin, nullptr);
}

void CoinToken::reset() {
    // The node keeps its parent and its visibility and now reads 0 in skin 0, so a caller that
    // wants it out of sight must hide it as well.
    chips_.clear();
    updateSkin(0);
}

std::string CoinToken::getCompactNumberString(uint64_t value) {
    // A unit is used only when it divides the value exactly, so no digits are lost: 25000 gives
    // 25K, while 1500 and 1500000 are written out in full.
    if (value >= kBillion && value % kBillion == 0) {
        return fmt::format("{}B", value / kBillion);
    }
    if (value >= kMillion && value < kBillion && value % kMillion == 0) {
        return fmt::format("{}M", value / kMillion);
    }
    if (value >= kThousand && value < kMillion && value % kThousand == 0) {
        return fmt::format("{}K", value / kThousand);
    }
    return fmt::format("{}", value);
}

bool CoinToken::IsPhoneSizeDevice() {
    const Stage& stage = Stage::shared();
    const Size frame = stage.getFrameSize();
    // The diagonal in pixels over the density gives inches: 1080 by 1920 at 400 is about 2203 /
    // 400 = 5.5, which counts as a phone.
    const float inches =
        std::sqrt(frame.width * frame.width + frame.height * frame.height) / stage.getDensity();
    logGame("Screen size: {:f} inches", inches);
    return inches < PhoneDiagonalInches;
}

void CoinToken::updateSkin(int32_t skin) {
    if (chipPicture_) {
        chipPicture_->removeFromParent();
    }
    Ref<Picture> picture = Picture::create(fmt::format("ui/Roulette/coin_blank{}.png", clampSkin(skin)));
    // Anchor and position use the same fraction of the height, so the picture exactly fills the
    // node while its pivot lies on the spot where the label is centred.
    picture->setAnchorPoint({0.5f, FaceCentre});
    addChild(picture);
    chipPicture_ = picture.get();
    const Size size = picture->getContentSize();
    setContentSize(size);
    picture->setPosition(size.width / 2, size.height * FaceCentre);
    if (!label_) {
        Ref<Label> label = Label::createWithBitmapFont("fonts/CoinNumbers.fnt", "0", TextAlign::Center);
        label->setTextColor({0, 0, 0, 255});
        label->setWrapEnabled(false);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setDimensions(LabelBox.width, LabelBox.height);
        label->setAlignment(TextAlign::Center, VerticalAlign::Center);
        label->setOverflow(Overflow::Shrink);
        addChild(label, 1);
        label_ = label.get();
    }
    label_->setPosition(size.width / 2, size.height * FaceCentre);
    const int32_t total = getTotalValue();
    // A negative total would become a huge number in the unsigned cast, so it is shown as 0.
    label_->setString(getCompactNumberString(total > 0 ? static_cast<uint64_t>(total) : 0));
    setAnchorPoint({0.5f, 0.5f});
}

void CoinToken::describe(NodeInfo& info) const {
    info.text = label_ ? label_->getString() : "";
    info.enabled = enabled_;
}

bool CoinToken::touchBegan(const Touch& touch) {
    // Of the touch methods only this one tests enabled_, so a drag under way when the chip is
    // disabled still runs to its end.
    if (!enabled_ || !isVisibleInTree() || role_ == StaticToken) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(touch.location);
    const Size size = getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) {
        return false;
    }
    if (role_ == DraggableToken) {
        if (CoinToken* old = draggedCopy_.get()) {
            old->removeFromParent();
        }
        const Chip& bottom = chips_.front();
        Ref<CoinToken> copy = create(bottom.value, StaticToken, bottom.skin, this);
        copy->setPosition(local);
        addChild(copy, kCopyZ);
        draggedCopy_ = copy;
        if (IsPhoneSizeDevice()) {
            showMagnifier(touch, local);
        }
    } else if (role_ == ButtonToken && chipPicture_) {
        chipPicture_->setColor(ButtonTint);
    }
    return true;
}

void CoinToken::touchMoved(const Touch& touch) {
    CoinToken* copy = draggedCopy_.get();
    if (role_ != DraggableToken || !copy) {
        return;
    }
    const Vec2 local = convertToNodeSpace(touch.location);
    copy->setPosition(local);
    if (magnifierView_) {
        magnifierView_->setPosition(local + MagnifierOffset);
        magnifierPicture_->setPosition(local + MagnifierOffset);
        updateMagnifier(touch);
    }
    const Size size = getContentSize();
    const float distance = std::hypot(local.x - size.width / 2, local.y - size.height / 2);
    // The scale falls evenly from 1 at the chip's centre to dragScale_ at 100 units and stays
    // there beyond. With dragScale_ at 0.6, a distance of 50 gives 1 - 0.4 * 0.5 = 0.8.
    copy->setScale(1 - (1 - dragScale_) * std::min(distance, ShrinkDistance) / ShrinkDistance);
}

void CoinToken::touchEnded(const Touch&) {
    Ref<CoinToken> self(this);
    switch (role_) {
    case DraggableToken:
        removeMagnifier();
        if (Ref<CoinToken> copy = draggedCopy_.lock()) {
            // The member is cleared first, so the callback sees no drag in progress; the local
            // reference keeps the copy alive. When the callback answers true, nothing here moves
            // or removes the copy, and its fate is the callback's to settle.
            draggedCopy_.reset();
            if (callback_ && callback_(TokenDropped, copy.get())) {
                AudioManager::getInstance()->PlaySoundEffect(kDropSound, false);
            } else {
                flyHome(copy, this);
            }
        }
        break;
    case BetToken:
        if (callback_ && callback_(BetTokenTapped, this)) {
            AudioManager::getInstance()->PlaySoundEffect(kTakeBackSound, false);
        }
        break;
    case ButtonToken:
        if (callback_) {
            callback_(ButtonTokenTapped, this);
        }
        if (chipPicture_) {
            chipPicture_->setColor(Color3B::White);
        }
        break;
    case StaticToken:
        break;
    }
}

void CoinToken::showMagnifier(const Touch& touch, Vec2 local) {
    removeMagnifier();
    Ref<OffscreenTarget> view = OffscreenTarget::create(MagnifierSide, MagnifierSide);
    Ref<Picture> frame = Picture::create(kMagnifierFrame);
    if (!view || !frame) {
        return;
    }
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(local + MagnifierOffset);
    addChild(view, kMagnifierViewZ);
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(local + MagnifierOffset);
    addChild(frame, kMagnifierFrameZ);
    magnifierView_ = view.get();
    magnifierPicture_ = frame.get();
    updateMagnifier(touch);
}

void CoinToken::removeMagnifier() {
    if (magnifierView_) {
        magnifierView_->removeFromParent();
        magnifierView_ = nullptr;
    }
    if (magnifierPicture_) {
        magnifierPicture_->removeFromParent();
        magnifierPicture_ = nullptr;
    }
}

void CoinToken::updateMagnifier(const Touch& touch) {
    Scene* scene = Stage::shared().getRunningScene();
    if (!magnifierView_ || !scene) {
        return;
    }
    CoinToken* copy = draggedCopy_.get();
    // The magnifier and the dragged chip stay out of their own picture.
    magnifierView_->setVisible(false);
    magnifierPicture_->setVisible(false);
    if (copy) {
        copy->setVisible(false);
    }
    const Vec2 position = scene->getPosition();
    const float scale = scene->getScale();
    const Vec2 anchor = scene->getAnchorPoint();
    const Vec2 p = scene->convertToNodeSpace(touch.location);
    const float half = static_cast<float>(MagnifierSide) / 2;
    // The point under the finger lands in the middle of the view.
    scene->setScale(MagnifierZoom);
    scene->setAnchorPoint({0, 0});
    // For a touch at p = (300, 200), with half 100 and zoom 2, the scene goes to (-500, -300), and
    // 300 * 2 - 500 = 100 and 200 * 2 - 300 = 100 are the middle. The formula needs the zero
    // anchor, and p must be read before the scene is moved.
    scene->setPosition(half - MagnifierZoom * p.x, half - MagnifierZoom * p.y);
    magnifierView_->clear(Color4B{0, 0, 0, 255});
    magnifierView_->render(*scene);
    // The live scene itself was moved for the picture, so it must be put back before the next
    // frame or the table would appear zoomed.
    scene->setPosition(position);
    scene->setScale(scale);
    scene->setAnchorPoint(anchor);
    magnifierView_->setVisible(true);
    magnifierPicture_->setVisible(true);
    if (copy) {
        copy->setVisible(true);
    }
}
