#pragma once
// A chip stack on a table, shown as its top chip with the stack's total written on it. One class
// plays four roles: an inert chip (flying chips, payouts, dragged copies), a source chip that the
// player drags onto a betting area, a chip button that bets by tapping, and a stack lying on a
// hand or area that reports taps so that its owner can take a chip back. It reports to its owner
// through one callback and never changes the player's coins itself.

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/OffscreenTarget.h"
#include "platform/engine/Picture.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>

class CoinToken : public engine::Node {
public:
    enum CoinTokenType : int32_t { StaticToken = 0, DraggableToken = 1, ButtonToken = 2, BetToken = 3 };
    enum CoinTokenEvent : int32_t { TokenDropped = 0, BetTokenTapped = 1, ButtonTokenTapped = 2 };
    enum CoinTokenSkin : int32_t { Skin0 = 0, Skin1 = 1, Skin2 = 2, Skin3 = 3 };
    using Callback = std::function<bool(CoinTokenEvent event, CoinToken* stack)>;

    static constexpr float FlyBackSeconds = 0.5f;
    static constexpr float FaceCentre = 0.56f;
    static constexpr engine::Size LabelBox{52, 35};
    static constexpr engine::Color3B ButtonTint{127, 127, 127};
    // The distance over which a dragged copy shrinks to its drag scale.
    static constexpr float ShrinkDistance = 100;
    static constexpr float PhoneDiagonalInches = 6.5f;
    // The magnified view under the finger on a phone: a square of this side, drawn at twice the
    // table's size and held up and to the right of the finger so that the finger does not hide it.
    static constexpr int32_t MagnifierSide = 200;
    static constexpr float MagnifierZoom = 2.0f;
    static constexpr engine::Vec2 MagnifierOffset{100, 100};

    struct Chip {
        int32_t value = 0;
        CoinTokenSkin skin = Skin0;
        // The chip the value came from and flies back to; not owned.
        engine::WeakRef<CoinToken> source;
    };

    static engine::Ref<CoinToken> create(int32_t value, CoinTokenType role, int32_t skin, CoinToken* source);
    std::string className() const override { return "CoinToken"; }

    void addToken(int32_t value, int32_t skin, CoinToken* source);
    // Takes the top chip away; true when the stack itself went away with its last chip.
    bool popToken();
    int32_t getTotalValue() const;
    int32_t getSkin() const;
    CoinToken* getSourceToken() const;
    engine::Ref<CoinToken> getTopTokenClone() const;
    void reset();
    const std::list<Chip>& chips() const { return chips_; }

    void setType(CoinTokenType role) { role_ = role; }
    CoinTokenType getType() const { return role_; }
    void setBetPlace(int32_t place) { betPlace_ = place; }
    int32_t getBetPlace() const { return betPlace_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setScaleForDragingTokens(float scale) { dragScale_ = scale; }

    static std::string getCompactNumberString(uint64_t value);
    static bool IsPhoneSizeDevice();
    void updateSkin(int32_t skin);
    // Redraws the magnified view around the touch; nothing when no magnifier is shown.
    void updateMagnifier(const engine::Touch& touch);
    engine::OffscreenTarget* magnifierView() const { return magnifierView_; }
    engine::Picture* magnifierPicture() const { return magnifierPicture_; }
    CoinToken* draggedCopy() const { return draggedCopy_.get(); }

    void describe(engine::NodeInfo& info) const override;

    explicit CoinToken(CoinTokenType role)
        : role_(role) {}

protected:
    bool init() override;

private:
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    // Sends a chip home to its source over half a second, then removes it.
    static void flyHome(const engine::Ref<CoinToken>& chip, CoinToken* source);
    void showMagnifier(const engine::Touch& touch, engine::Vec2 local);
    void removeMagnifier();

    CoinTokenType role_ = StaticToken;
    std::list<Chip> chips_;
    Callback callback_;
    engine::Label* label_ = nullptr;
    engine::Picture* chipPicture_ = nullptr;
    engine::Picture* magnifierPicture_ = nullptr;
    engine::OffscreenTarget* magnifierView_ = nullptr;
    engine::WeakRef<CoinToken> draggedCopy_;
    int32_t betPlace_ = -1;
    bool enabled_ = true;
    float dragScale_ = 1.0f;
};
