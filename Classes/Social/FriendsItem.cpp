/*
 * Builds the tile of one friend: picture, name, level, balance and, depending on the friend's
 * state, an invitation badge or a gift to collect. init lays everything out from the stored record
 * and sets rewardAmount, which stays 0 unless there is a gift. A press on the collect button
 * passes through onButtonPressed and ProcessButtonAction to CollectReward, which pays that amount
 * and sets it back to 0, so one tile pays once.
 */
#include "Classes/Social/FriendsItem.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Social/FacebookManager.h"
#include "platform/engine/Clip.h"
#include "platform/engine/Picture.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

namespace {

constexpr char kBerlin[] = "fonts/Berlin.ttf";
constexpr char kArial[] = "fonts/arial.ttf";
// The starting size; fieldText lets the label shrink from here until the text fits its box.
constexpr float kFieldTextSize = 31;
constexpr float kRewardTextSize = 24;
constexpr float kPictureRadius = 33;
constexpr float kPictureDiameter = 2 * kPictureRadius;
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kYellow{255, 255, 0, 255};

// Where the parts of a tile stand, in tile points.
constexpr Vec2 kFramePosition{77, 115};
constexpr Vec2 kNamePosition{77, 78};
constexpr Vec2 kLevelPosition{142, 130};
constexpr Vec2 kBalancePosition{148, 105};
constexpr Vec2 kCoinPosition{14, 11};
constexpr Vec2 kStatePosition{77, 33};
constexpr Vec2 kRewardPosition{130, 168};
// The balance text gets a narrow box moved 10 points right of the field's centre, which leaves the
// left end to the coin.
constexpr float kBalanceTextWidth = 42;
constexpr float kBalanceTextShift = 10;

// Adds a background sprite to the tile and returns it, so that the caller can size and place text
// by it. Opacity cascades, so a fade of the tile reaches what stands on the field.
Ref<Picture> field(Node* parent, const std::string& picture, Vec2 position) {
    Ref<Picture> sprite = Picture::create(picture);
    sprite->setPosition(position);
    sprite->setCascadeOpacityEnabled(true);
    parent->addChild(sprite);
    return sprite;
}

// A one-line label that shrinks to its box, centred in the field.
void fieldText(Picture* fieldSprite, const std::string& text, const char* font, Color4B colour, Size box,
               Vec2 shift = {}) {
    Ref<Label> label =
        Label::createWithTTF(text, font, kFieldTextSize, box, TextAlign::Center, VerticalAlign::Center);
    label->setWrapEnabled(false);
    label->setOverflow(Overflow::Shrink);
    label->setTextColor(colour);
    // The position is relative to the field, not the tile, so the label follows the field wherever
    // it is placed.
    const Size size = fieldSprite->getContentSize();
    label->setPosition(size.width / 2 + shift.x, size.height / 2 + shift.y);
    fieldSprite->addChild(label);
}

} // namespace

Ref<FriendsItem> FriendsItem::create(const PlayfabHelper::FriendInfo& record) {
    return make<FriendsItem>(record);
}

// Shortens a number to whole thousands, millions or billions, rounded to the nearest by adding
// half a unit before the division: 1,499 gives 1K and 1,500 gives 2K. The unit is chosen before
// rounding, so 999,999 becomes 1000K and not 1M. Below 1,000 the number is shown as it is.
std::string FriendsItem::getCompactNumberString(uint64_t v) {
    if (v >= 1'000'000'000ULL) {
        return fmt::format("{}B", (v + 500'000'000ULL) / 1'000'000'000ULL);
    }
    if (v >= 1'000'000ULL) {
        return fmt::format("{}M", (v + 500'000ULL) / 1'000'000ULL);
    }
    if (v >= 1'000ULL) {
        return fmt::format("{}K", (v + 500ULL) / 1'000ULL);
    }
    return fmt::format("{}", v);
}

bool FriendsItem::init() {
    if (!Button::init()) {
        return false;
    }
    // Cleared first, so that a tile without a gift has nothing to pay.
    rewardAmount = 0;
    setPressedActionEnabled(false);
    setContentSize({TileSize, TileSize});
    setCascadeOpacityEnabled(true);
    // The tile is a Button itself but takes no touches; the collect button inside it has its own
    // listener.
    setTouchEnabled(false);

    Ref<Picture> frame = field(this, "ui/Friends/friends_avatar.png", kFramePosition);
    addPicture(frame.get());
    const Size frameSize = frame->getContentSize();
    Ref<Picture> overlay = Picture::create("ui/Friends/friends_profile.png");
    overlay->setPosition(frameSize.width / 2, frameSize.height / 2);
    // Order 1 keeps the overlay above the friend's picture, which addPicture adds to the same
    // frame at the default order.
    frame->addChild(overlay, 1);

    Ref<Picture> name = field(this, "ui/Friends/friends_name_field.png", kNamePosition);
    const Size nameSize = name->getContentSize();
    fieldText(name.get(), info.name, kArial, kWhite, {nameSize.width * 0.85f, nameSize.height * 0.9f});

    Ref<Picture> level = field(this, "ui/Friends/friends_whitefield.png", kLevelPosition);
    const Size levelSize = level->getContentSize();
    fieldText(level.get(), fmt::format("Lv. {}", info.level), kBerlin, kBlack,
              {levelSize.width * 0.78f, levelSize.height * 0.8f});

    Ref<Picture> balance = field(this, "ui/Friends/friends_greyfield.png", kBalancePosition);
    Ref<Picture> coin = Picture::create("ui/Friends/friends_coin.png");
    coin->setPosition(kCoinPosition);
    balance->addChild(coin, 2);
    fieldText(balance.get(), getCompactNumberString(static_cast<uint64_t>(info.funds)), kBerlin, kYellow,
              {kBalanceTextWidth, balance->getContentSize().height * 0.8f}, {kBalanceTextShift, 0});

    // State 0 shows the invitation badge and state 1 the gift; any other value leaves this part of
    // the tile empty.
    if (info.friendState == 0) {
        Ref<Picture> badge = Picture::create("ui/Friends/friends_invites_sent_btn.png");
        badge->setPosition(kStatePosition);
        addChild(badge);
    } else if (info.friendState == 1) {
        Ref<Button> collect = Button::create("ui/Friends/friends_collect_btn.png");
        // ProcessButtonAction recognises the button by this name, so the two strings must stay
        // equal.
        collect->setName("collect");
        collect->setPosition(kStatePosition);
        collect->setPressedActionEnabled(false);
        collect->addTouchEventListener(
            [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
        addChild(collect);
        // Kept as a plain pointer for CollectReward; it stays null in the other states, hence the
        // test there.
        collectButton = collect.get();
        rewardAmount = GiftCoins;
        Ref<Label> reward = Label::createWithTTF(
            fmt::format("+{}", getCompactNumberString(static_cast<uint64_t>(rewardAmount))), kBerlin,
            kRewardTextSize);
        reward->setWrapEnabled(false);
        reward->setTextColor(kYellow);
        reward->setAnchorPoint({0.5f, 0.5f});
        reward->setPosition(kRewardPosition);
        addChild(reward);
        rewardLabel = reward.get();
    }
    return true;
}

void FriendsItem::addPicture(Node* frame) {
    // Passing true starts a fetch when no file exists yet. The path is then empty and the tile is
    // built without a photo.
    const std::string path = FacebookManager::getInstance()->GetUserProfilePicture(info.facebookId, true);
    if (path.empty()) {
        return;
    }
    // The file may exist and still not load as a picture, so a null result is expected here.
    Ref<Picture> picture = Picture::tryCreate(path);
    if (!picture) {
        return;
    }
    const Size size = picture->getContentSize();
    // Guards the divisions below against a zero side.
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    // Scaled to cover the circle, whichever side is shorter.
    picture->setScale(std::max(kPictureDiameter / size.width, kPictureDiameter / size.height));
    picture->setPosition(kPictureRadius, kPictureRadius);
    Ref<Clip> clip = Clip::createCircle(kPictureRadius);
    clip->setAnchorPoint({0.5f, 0.5f});
    clip->addChild(picture);
    const Size frameSize = frame->getContentSize();
    clip->setPosition(frameSize.width / 2, frameSize.height / 2 - 1);
    frame->addChild(clip);
}

void FriendsItem::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

void FriendsItem::ProcessButtonAction(Button* button) {
    if (button->getName() == "collect") {
        CollectReward();
    }
}

void FriendsItem::CollectReward() {
    if (rewardAmount <= 0) {
        return;
    }
    const int64_t amount = rewardAmount;
    // Zeroed before anything is paid, so another press ends at the test above; the copy keeps the
    // amount for the payment.
    rewardAmount = 0;
    // Must come before creditPlayer, whose save also stores this removal.
    PlayerProfile::getInstance()->removeCollectionItem("rewarded", info.facebookId);
    AudioManager::getInstance()->PlaySoundEffect("music/SlotsSound/CoinDrop", false);
    // Paid with or without an economy scene; the save carries the collection change too.
    BaseScene::creditPlayer(amount, 0);
    if (collectButton) {
        collectButton->setEnabled(false);
    }
}

void FriendsItem::onUserpicReceived(const std::string&, const std::string&) {}
