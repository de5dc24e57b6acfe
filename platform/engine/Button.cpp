/*
 * Draws a pressable picture with an optional title and turns touches into listener events. The
 * touch handlers set a pressed state, which draw reads together with the enabled state to choose
 * picture, tint and zoom. The size follows the normal picture until a size is set from elsewhere;
 * a flag raised around the button's own resize tells the two apart. The title label is made on
 * demand and centred again whenever the size changes.
 */
#include "platform/engine/Button.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

namespace engine {
namespace {
// How much a pressed button grows.
constexpr float PressedZoom = 1.1f;
// The grey of a disabled button that has no disabled picture.
constexpr float DisabledGrey = 0.5f;
} // namespace

Ref<Button> Button::create() {
    return make<Button>();
}

Ref<Button> Button::create(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    Ref<Button> button = make<Button>();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init() {
    setAnchorPoint({0.5f, 0.5f});
    return Widget::init();
}

Ref<Texture> Button::load(const std::string& path) {
    return path.empty() ? Ref<Texture>() : TextureCache::shared().get(path);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

// With an empty path there is no picture to measure, so the button keeps the size it had.
void Button::loadTextureNormal(const std::string& path) {
    normalPath_ = path;
    normal_ = load(path);
    adaptSize();
}

void Button::loadTexturePressed(const std::string& path) {
    pressedPath_ = path;
    pressedTexture_ = load(path);
    Stage::shared().markDirty();
}

void Button::loadTextureDisabled(const std::string& path) {
    disabledPath_ = path;
    disabled_ = load(path);
    Stage::shared().markDirty();
}

void Button::adaptSize() {
    if (!stretched_ && normal_) {
        // The flag keeps this resize from counting as a chosen size. A 100 by 40 picture replaced
        // by a 60 by 60 one therefore resizes the button, while after setContentSize({200, 50})
        // both are drawn at 200 by 50.
        adapting_ = true;
        setContentSize(normal_->size());
        adapting_ = false;
    }
    placeTitle();
    Stage::shared().markDirty();
}

void Button::setContentSize(Size size) {
    if (!adapting_) {
        stretched_ = true;
    }
    Widget::setContentSize(size);
    placeTitle();
}

Label* Button::getTitleLabel() {
    if (!title_) {
        title_ =
            Label::createWithTTF("", titleFont_, titleSize_, {}, TextAlign::Center, VerticalAlign::Center);
        title_->setColor(titleColour_);
        // Both cascades are switched on so that the button's colour and opacity carry over to the
        // title.
        setCascadeColorEnabled(true);
        setCascadeOpacityEnabled(true);
        attachChild(title_, 1);
        // The button may have got its size before the label existed, so the label is centred here
        // as well.
        placeTitle();
    }
    return title_.get();
}

void Button::placeTitle() {
    if (title_) {
        Size size = getContentSize();
        title_->setPosition(size.width / 2, size.height / 2);
    }
}

void Button::setTitleText(const std::string& text) {
    getTitleLabel()->setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

// A font change builds a new label. Size and colour come back from the stored fields and the text
// is carried over by hand; anything else set directly on the old label is lost. Without a label
// the path just waits for the first use.
void Button::setTitleFontName(const std::string& fontPath) {
    titleFont_ = fontPath;
    if (title_) {
        std::string text = title_->getString();
        // The old label must leave the button before the reference is dropped, or it would stay
        // attached beside the new one.
        title_->removeFromParent();
        title_ = nullptr;
        getTitleLabel()->setString(text);
    }
}

void Button::setTitleFontSize(float size) {
    titleSize_ = size;
    getTitleLabel()->setFontSize(size);
}

void Button::setTitleColor(Color3B colour) {
    titleColour_ = colour;
    getTitleLabel()->setColor(colour);
}

void Button::setFlippedX(bool flipped) {
    flipX_ = flipped;
    Stage::shared().markDirty();
}

void Button::setPressed(bool pressed) {
    // A moving touch calls this repeatedly, so an unchanged state asks for no redraw.
    if (pressed_ == pressed) {
        return;
    }
    pressed_ = pressed;
    Stage::shared().markDirty();
}

void Button::addTouchEventListener(std::function<void(Button*, ButtonEvent)> listener) {
    touchListener_ = std::move(listener);
}

void Button::addClickEventListener(std::function<void(Button*)> listener) {
    clickListener_ = std::move(listener);
}

bool Button::touchBegan(const Touch&) {
    // Handlers may remove the button; it lives until this returns.
    Ref<Button> keep(this);
    setPressed(true);
    // The listener is copied before the call, so a handler may replace or clear it while it runs.
    // The other touch handlers do the same.
    if (auto listener = touchListener_) {
        listener(this, ButtonEvent::Began);
    }
    return true;
}

void Button::touchMoved(const Touch& touch) {
    Ref<Button> keep(this);
    // Sliding off the button releases its pressed look and sliding back restores it, with a Moved
    // event either way.
    setPressed(hitTest(touch.location));
    if (auto listener = touchListener_) {
        listener(this, ButtonEvent::Moved);
    }
}

void Button::touchEnded(const Touch& touch) {
    Ref<Button> keep(this);
    // The state is cleared before any listener runs, so isHighlighted is already false inside
    // them.
    setPressed(false);
    // Released outside, or after the button left the scene: no click.
    if (!isRunning() || !hitTest(touch.location)) {
        if (auto listener = touchListener_) {
            listener(this, ButtonEvent::Cancelled);
        }
        return;
    }
    if (auto listener = touchListener_) {
        listener(this, ButtonEvent::Ended);
    }
    // The click follows Ended and its listener is read only now, so an Ended handler that sets or
    // clears it decides what this click does.
    if (auto click = clickListener_) {
        click(this);
    }
}

void Button::touchCancelled(const Touch&) {
    Ref<Button> keep(this);
    setPressed(false);
    if (auto listener = touchListener_) {
        listener(this, ButtonEvent::Cancelled);
    }
}

void Button::draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) {
    Texture* texture = normal_.get();
    DrawState s = state;
    if (!isEnabled()) {
        if (disabled_) {
            texture = disabled_.get();
        } else {
            // Halving scales the incoming tint instead of replacing it: a red of 0.8 becomes 0.4,
            // and opacity is untouched.
            s.red *= DisabledGrey;
            s.green *= DisabledGrey;
            s.blue *= DisabledGrey;
        }
    } else if (pressed_ && pressedTexture_) {
        texture = pressedTexture_.get();
    }
    if (!texture) {
        return;
    }
    Size size = getContentSize();
    Transform m = nodeToWorld;
    if (pressed_ && zoomOnPress_ && isEnabled()) {
        // The zoom is drawn only: the button's size and hit area stay.
        Transform zoom = Transform::translation(size.width / 2, size.height / 2) *
                         Transform{PressedZoom, 0, 0, PressedZoom, 0, 0} *
                         Transform::translation(-size.width / 2, -size.height / 2);
        m = nodeToWorld * zoom;
    }
    renderer.drawQuad(texture, m, Rect{Vec2{}, size}, Rect{0, 0, 1, 1},
                      Tint{s.red, s.green, s.blue, s.opacity}, Blend::Normal, flipX_);
}

void Button::describe(NodeInfo& info) const {
    Widget::describe(info);
    info.text = getTitleText();
    info.picture = normalPath_;
}

} // namespace engine
