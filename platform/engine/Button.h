#pragma once
// A button with optional, replaceable normal, pressed and disabled pictures and a title. It takes
// its normal picture's size, or stretches its pictures to a size that is set. Without pictures it
// is an invisible hit area. Pressing zooms it a little (on by default). A disabled button shows its
// disabled picture, or its normal one greyed. Released inside it raises "ended" and a click;
// released outside, "cancelled". Buttons also serve as picture menus.

#include "platform/engine/Label.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Widget.h"

#include <functional>

namespace engine {

enum class ButtonEvent { Began, Moved, Ended, Cancelled };

class Button : public Widget {
public:
    static Ref<Button> create();
    static Ref<Button> create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    std::string className() const override { return "Button"; }

    // An empty path leaves that picture out.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& path);
    void loadTexturePressed(const std::string& path);
    void loadTextureDisabled(const std::string& path);
    const std::string& getNormalFile() const { return normalPath_; }
    const std::string& getPressedFile() const { return pressedPath_; }
    const std::string& getDisabledFile() const { return disabledPath_; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontPath);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B colour);
    // Created on first use; centred on the button.
    Label* getTitleLabel();

    void setPressedActionEnabled(bool zoom) { zoomOnPress_ = zoom; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flipX_; }
    bool isHighlighted() const { return pressed_; }

    // Setting a size stretches the pictures to it from then on.
    void setContentSize(Size size) override;

    void addTouchEventListener(std::function<void(Button*, ButtonEvent)> listener);
    void addClickEventListener(std::function<void(Button*)> listener);

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    void draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) override;
    void describe(NodeInfo& info) const override;

    Button() = default;

protected:
    bool init() override;

private:
    void adaptSize();
    void placeTitle();
    void setPressed(bool pressed);
    Ref<Texture> load(const std::string& path);

    std::string normalPath_, pressedPath_, disabledPath_;
    Ref<Texture> normal_, pressedTexture_, disabled_;
    Ref<Label> title_;
    std::string titleFont_;
    float titleSize_ = 24;
    Color3B titleColour_ = Color3B::White;
    bool zoomOnPress_ = true;
    bool pressed_ = false;
    bool flipX_ = false;
    bool stretched_ = false;
    bool adapting_ = false;
    std::function<void(Button*, ButtonEvent)> touchListener_;
    std::function<void(Button*)> clickListener_;
};

} // namespace engine
