/*
 * Carries a wheel popup from layout to credited prize. A derived wheel calls build from its init,
 * show places the popup in a scene, and a press on the hub leads to the derived SpinWheel, which
 * calls startTurn. That fixes the prize in the members before the wheel moves; the animation
 * merely shows it and ends in the derived onTurnEnded, which calls creditPrize. The members filled
 * by build and startTurn are what the later steps read, so the order matters.
 */
#include "Classes/Wheels/PrizeWheel.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/TextHelpers.h"
#include "Classes/Wheels/Rules/WheelSpin.h"
#include "hostbridge/Platform.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

using namespace engine;

// The search starts with the node itself, so a scene passed in is returned at once; a null node
// gives null.
Scene* PrizeWheel::findScene(Node* node) {
    for (; node; node = node->getParent()) {
        if (auto* scene = dynamic_cast<Scene*>(node)) {
            return scene;
        }
    }
    return nullptr;
}

// Without a scene it returns before changing anything, so the popup is neither added nor faded.
void PrizeWheel::show(Node* node) {
    Scene* scene = findScene(node);
    if (!scene) {
        return;
    }
    const Size window = Stage::DesignSize;
    setPosition(scene->convertToNodeSpace({window.width / 2, window.height / 2}));
    // Transparent before it joins the scene, so that it is not drawn at full opacity before the
    // fade.
    setOpacity(0);
    runAction(FadeIn::create(FadeInSeconds));
    scene->addChild(Ref<Node>(this), PopupZ);
}

namespace {
constexpr float PrizeTextSize = 54;
constexpr int32_t PrizeOutline = 4;
constexpr Color4B PrizeColour{255, 220, 85, 255};
constexpr float PrizePopSeconds = 0.25f;
constexpr float PrizePopFrom = 0.2f;
} // namespace

// Only an amount of exactly 1 takes the singular; 0 reads "You won 0 Coins".
std::string PrizeWheel::prizeText(uint32_t amount, bool gems) {
    const char* unit = gems ? (amount == 1 ? "Gem" : "Gems") : (amount == 1 ? "Coin" : "Coins");
    return "You won " + FormatWithCommas(amount) + " " + unit;
}

void PrizeWheel::onButtonPressed(Button* sender, ButtonEvent event) {
    // ProcessButtonAction is virtual, so the press goes to the concrete wheel's override, which
    // may know more buttons than the hub.
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

void PrizeWheel::ProcessButtonAction(Button* button) {
    if (button->getName() == "spin") {
        SpinWheel();
    }
}

bool PrizeWheel::build(const Look& look, const std::array<WheelPrize, WheelPrizes::segmentCount>& prizes) {
    // Nothing beneath the wheel takes a touch while it is up.
    Ref<TouchListener> modal = TouchListener::create();
    modal->setSwallowTouches(true);
    modal->onBegan = [](const Touch&) { return true; };
    addTouchListener(modal);
    setCascadeOpacityEnabled(true);

    Ref<Picture> back = Picture::create(look.background);
    back->setCascadeOpacityEnabled(true);
    addChild(back);
    // background, wheel and pointer are plain pointers into the node tree. The tree keeps the
    // pictures alive, so they hold only while those children stay attached.
    background = back.get();

    Ref<Picture> disc = Picture::create(look.wheel);
    disc->setPosition(look.centre);
    disc->setCascadeOpacityEnabled(true);
    back->addChild(disc);
    wheel = disc.get();

    Ref<Button> hub = Button::create(look.button);
    hub->setPressedActionEnabled(false);
    hub->setName("spin");
    hub->setAnchorPoint({0.5f, 0.5f});
    hub->setPosition(look.centre);
    hub->setCascadeOpacityEnabled(true);
    hub->addTouchEventListener([this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    back->addChild(hub);

    const Size wheelSize = disc->getContentSize();
    Ref<Picture> finger = Picture::create(look.finger);
    // A child of the background and not of the disc, so it stays still at the disc's top edge
    // while the disc turns.
    finger->setPosition(look.centre.x, look.centre.y + wheelSize.height / 2);
    back->addChild(finger);
    pointer = finger.get();

    // Labels and icons are children of the disc and turn with it. Their positions count from the
    // disc's corner, so each offset from the centre is added to half the disc's size.
    const Vec2 hubOnWheel{wheelSize.width / 2, wheelSize.height / 2};
    for (int segment = 0; segment < WheelPrizes::segmentCount; ++segment) {
        const WheelPrize& prize = prizes[static_cast<size_t>(segment)];
        Ref<Label> label = Label::createWithTTF(FormatWithCommas(prize.amount), LabelFont, LabelSize);
        label->enableOutline({0, 0, 0, 255}, 1);
        label->setAnchorPoint({0.5f, 0.5f});
        Ref<Picture> icon = Picture::create(prize.isGems ? "ui/Shop/gem.png" : "ui/Shop/coin.png");
        const float turn = WheelSpin::segmentTextRotation(segment);
        label->setRotation(turn);
        icon->setRotation(turn);
        const auto labelAt = WheelSpin::segmentOffset(segment, WheelSpin::labelRadius);
        const auto iconAt = WheelSpin::segmentOffset(segment, WheelSpin::iconRadius);
        label->setPosition(hubOnWheel.x + labelAt[0], hubOnWheel.y + labelAt[1]);
        icon->setPosition(hubOnWheel.x + iconAt[0], hubOnWheel.y + iconAt[1]);
        disc->addChild(label);
        disc->addChild(icon);
    }

    Ref<Picture> overlay = Picture::create("ui/Wheel/wheel_overlay.png");
    overlay->setPosition(look.centre);
    back->addChild(overlay, OverlayZ);
    // The words of the prize stand on the floor below the wheel, clear of its numbers and hub.
    prizeWordsAt = {look.centre.x, (look.centre.y - wheelSize.height / 2) / 2};
    return true;
}

// Does not check spun itself: SpinWheel has to, or a second call would replace the prize and start
// another turn.
void PrizeWheel::startTurn(const std::array<WheelPrize, WheelPrizes::segmentCount>& prizes,
                           uint32_t multiplier) {
    AudioManager& audio = *AudioManager::getInstance();
    // Read before the spin music starts; afterwards it would name the spin music, and creditPrize
    // would bring that back instead of the earlier track.
    musicBeforeSpin = audio.getLastBackgroundMusicName();
    audio.PlayBackgroundMusic(SpinMusic);

    const int segment = WheelSpin::drawSegment();
    const WheelPrize& prize = prizes[static_cast<size_t>(segment)];
    // The largest product is 8,000 coins times 15, or 120,000, well inside 32 bits.
    prizeAmount = prize.amount * multiplier;
    prizeIsGems = prize.isGems;
    logGame("Target result: {}, {}", prizeAmount, prizeIsGems ? "Gems" : "Coins");

    targetAngle = WheelSpin::targetAngle(segment);
    // The callback follows the rotation in the sequence, so nothing is credited until the wheel
    // has stopped. One turn per popup means the wheel starts at 0 and targetAngle is also its
    // final rotation.
    wheel->runAction(Sequence::create(
        {Ease::create(Easing::SineOut, RotateBy::create(WheelSpin::turnSeconds, targetAngle)),
         CallFunc::create([this] { onTurnEnded(); })}));
    spun = true;
}

// Pays out what startTurn stored and does not clear it, so it must run once per turn: another call
// would credit the prize again.
void PrizeWheel::creditPrize() {
    // The wheel time goes into the profile before the credit's own save carries it.
    PlayerProfile::getInstance()->setWheelBonusTime(static_cast<uint32_t>(Platform::unixTime()));
    // Gems are counted in 32 bits; coins go whole.
    const auto gems = static_cast<int32_t>(std::min<uint32_t>(prizeAmount, INT32_MAX));
    // One of the two amounts is zero: 120,000 coins go as (120000, 0), 45 gems as (0, 45).
    BaseScene::creditPlayer(prizeIsGems ? 0 : int64_t{prizeAmount}, prizeIsGems ? gems : 0);
    AudioManager::getInstance()->PlayBackgroundMusic(musicBeforeSpin);

    // The coin rain falls for gems too, so the words say which prize it was.
    Ref<Label> said = Label::createWithTTF(prizeText(prizeAmount, prizeIsGems), LabelFont, PrizeTextSize);
    said->setName("prize");
    said->setTextColor(PrizeColour);
    said->enableOutline({0, 0, 0, 255}, PrizeOutline);
    said->setPosition(prizeWordsAt);
    // Starts at a fifth of its size; BackOut carries it slightly past full size before it settles.
    said->setScale(PrizePopFrom);
    said->runAction(Ease::create(Easing::BackOut, ScaleTo::create(PrizePopSeconds, 1)));
    background->addChild(said, OverlayZ + 1);
}
