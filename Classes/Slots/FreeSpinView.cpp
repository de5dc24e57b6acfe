/*
 * Plays the free-spin announcement as a picture sequence driven by elapsed time, then hands
 * control on. create() builds the nodes, show() centres the view on its parent, and update() swaps
 * the frames until the last has had its time and then calls hide(). After a short delay hide()
 * runs the continuation and only then takes the view off its parent.
 */
#include "Classes/Slots/FreeSpinView.h"

#include "platform/engine/Button.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

#include <fmt/format.h>

using namespace engine;

namespace {
constexpr char kFont[] = "fonts/Berlin.ttf";
constexpr float kTextSize = 50;
constexpr Color4B kTextColour{255, 220, 85, 255};
constexpr float kFrameY = 0.4f;
constexpr float kTextY = 0.8f;
} // namespace

Ref<FreeSpinView> FreeSpinView::create(int32_t freeSpins, std::function<void()> done) {
    Ref<FreeSpinView> view = make<FreeSpinView>(std::move(done));
    return view && view->build(freeSpins) ? view : Ref<FreeSpinView>();
}

bool FreeSpinView::init() {
    return Node::init();
}

std::string FreeSpinView::framePath(int32_t frame) {
    return fmt::format("ui/FreeSpin/free_spin{:04d}.png", frame);
}

bool FreeSpinView::build(int32_t freeSpins) {
    setCascadeOpacityEnabled(true);
    Ref<Picture> background = Picture::create("ui/FreeSpin/back.png");
    background->setAnchorPoint({0, 0});
    background->setCascadeOpacityEnabled(true);
    addChild(background);
    const Size size = background->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});

    // Swallows the touches meant for the screen beneath.
    Ref<Button> shield = Button::create();
    shield->setContentSize(Stage::shared().getWinSize());
    shield->setAnchorPoint({0.5f, 0.5f});
    shield->setPosition(size.width / 2, size.height / 2);
    // Order -1 keeps the shield behind the background while it still spans the whole window.
    addChild(shield, -1);

    Ref<Picture> frame = Picture::create(framePath(1));
    frame->setPosition(size.width / 2, kFrameY * size.height);
    background->addChild(frame);
    sprite_ = frame.get();

    Ref<Label> text = Label::createWithTTF(fmt::format("{} Free Spins", freeSpins), kFont, kTextSize);
    text->setTextColor(kTextColour);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(size.width / 2, kTextY * size.height);
    background->addChild(text);
    scheduleUpdate();
    return true;
}

void FreeSpinView::show(Node* node) {
    const Size size = node->getContentSize();
    setPosition(size.width / 2, size.height / 2);
    node->addChild(Ref<Node>(this), PopupZ);
}

void FreeSpinView::update(float dt) {
    elapsed_ += dt;
    // Frame 1 stands until 2.2 seconds, since the quotient must reach 2 to pass frame_; 2.55
    // seconds gives 5. Because it is taken from the total time, a slow tick skips frames instead
    // of stretching the animation.
    const auto f = static_cast<int32_t>((elapsed_ - FirstFrameSeconds) / FrameSeconds);
    if (f > frame_ && f <= Frames) {
        loadedAhead_ = false;
        Ref<Picture> next = Picture::create(framePath(f));
        next->setPosition(sprite_->getPosition());
        // The parent is read before the removal, which may free the picture that sprite_ points
        // to.
        Node* parent = sprite_->getParent();
        sprite_->removeFromParent();
        parent->addChild(next);
        sprite_ = next.get();
        // frame_ still names the picture just taken off, so the drop must come before the
        // assignment below.
        TextureCache::shared().drop(framePath(frame_));
        frame_ = f;
    } else if (f <= Frames) {
        // Loads the next picture once per frame, ahead of its turn; frame 96 has no successor.
        if (f == frame_ && f < Frames && !loadedAhead_) {
            TextureCache::shared().get(framePath(f + 1));
            loadedAhead_ = true;
        }
    } else {
        // Reached when f is 97, about 11.7 seconds in.
        unscheduleUpdate();
        hide();
    }
}

void FreeSpinView::hide() {
    // A second call changes nothing, so the continuation runs at most once.
    if (closing_) {
        return;
    }
    closing_ = true;
    runAction(Sequence::create({
        DelayTime::create(CloseSeconds),
        CallFunc::create([this] {
            // The continuation may start the next round; this view is gone by then.
            Ref<FreeSpinView> keep(this);
            // Calling an empty std::function would throw.
            if (done_) {
                done_();
            }
            removeFromParent();
        }),
    }));
}
