/*
 * Builds the sliding tournament bar and keeps it in step with the backend. init creates all the
 * nodes once; after that, a half-second beat redraws the clock and decides when refresh asks for
 * the standings, and a slower beat asks for the participant count. Answers go through onAround,
 * which compares versions: the first one fixes the period to follow, the same one updates the
 * cards, and a newer one marks the bar finished, after which refresh asks nothing more. The
 * sliding is separate from this and depends only on the display state and on whether an action is
 * still running.
 */
#include "Classes/Tournaments/TournamentSideBar.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/ShellServices.h"
#include "Classes/Shell/TextHelpers.h"
#include "hostbridge/Platform.h"
#include "platform/engine/Ease.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

#include <algorithm>
#include <fmt/format.h>

using namespace engine;

namespace {
constexpr char kFont[] = "fonts/Berlin.ttf";
constexpr char kPrizeFont[] = "fonts/prize.fnt";
constexpr char kPlaceholder[] = "ui/Tournament/placeholder.png";
constexpr float kFontSize = 24;
constexpr float kCardFontSize = 22;
constexpr Color4B kNameColour{103, 155, 195, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kPrizeColour{243, 235, 59, 255};
constexpr Color4B kPaleColour{214, 225, 225, 255};
constexpr Color4B kPlaceOutline{132, 49, 37, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

constexpr float kOpenTabY = 83;
constexpr float kOpenTabInset = 2;
constexpr float kExpandX = 370;
constexpr float kPanelX = 235;
constexpr float kAvatarWidth = 66;
constexpr float kTopAvatarX = 72;
constexpr float kTopAvatarY = 332;
constexpr float kTopNameX = 130;
constexpr float kTopNameY = 400;
constexpr float kTopValueX = 190;
constexpr float kTopPrizeY = 303;
constexpr float kTopScoreY = 360;
constexpr float kTopPitch = 135;
constexpr float kTierX = 26;
constexpr float kTierPrizeX = 133;
constexpr float kTierY = 367;
constexpr float kTierPitch = 24;
constexpr Vec2 kPool{583, 204};
// The column between the open top-3 panel and the place marker, where the pool stands.
constexpr float kPoolWidth = 84;
constexpr float kMarkerX = 642;
constexpr Vec2 kParticipants{583, 94};
constexpr Vec2 kClock{583, 378};
constexpr Vec2 kStatus{583, 335};
constexpr Vec2 kPlayers{475, 459};
constexpr float kCardPitch = 140;
constexpr float kCardAvatarShare = 0.45f;
constexpr Vec2 kCardAvatarLift{0, 5};
constexpr float kCardPlaceShift = 24;
constexpr float kCardPlaceY = 130;
constexpr float kCardScoreY = 18;
constexpr float kCardNameY = 36;
// Limits both the cards drawn around the player and the entries asked for the top panel, which has
// three rows of its own.
constexpr size_t kCards = 3;

// The place marker's scale: the prize zone on top, the rest of the field below it.
constexpr float kPrizeZoneTop = 433;
constexpr float kPrizeZoneBottom = 359;
constexpr float kFieldTop = 340;
constexpr float kFieldBottom = 33;

// A negative clock value would become a huge unsigned time. Read as 0, it makes the guard in
// refresh hold instead, because 0 + 1 > 0, so no question goes out until the clock is usable.
uint32_t now() {
    const int32_t time = Platform::unixTime();
    return time < 0 ? 0 : static_cast<uint32_t>(time);
}
} // namespace

Ref<TournamentSideBar> TournamentSideBar::create(const std::vector<PlayfabHelper::RankRewardType>& rewards,
                                                 const std::string& tournamentId, uint32_t duration) {
    return make<TournamentSideBar>(rewards, tournamentId, duration);
}

bool TournamentSideBar::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    Ref<Picture> back = Picture::create("ui/Tournament/tournament_informer_bg.png");
    back->setAnchorPoint({0, 0});
    back->setPosition(0, 0);
    back->setCascadeOpacityEnabled(true);
    addChild(back);
    // The child list keeps the picture alive after the local reference is gone, so a plain pointer
    // is enough here and for the other nodes kept below. Such a pointer must be replaced if its
    // node is ever removed.
    background = back.get();
    const Size size = back->getContentSize();
    setContentSize(size);
    // With the anchor on the left edge, the bar's x is the x of that edge; compactX and closedX
    // rely on this.
    setAnchorPoint({0, 0.5f});

    // Touches on the bar stay with it; all others reach the machine.
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](const Touch& touch) {
        // The background's bounding box is expressed in the space of its parent, the bar, so the
        // touch has to be converted to the bar's space before the two are compared. This keeps the
        // test right wherever the bar has slid.
        const Vec2 point = convertToNodeSpace(touch.location);
        return background->getBoundingBox().contains(point);
    };
    listener->onEnded = [](const Touch&) {};
    listener->onCancelled = [](const Touch&) {};
    addTouchListener(listener);

    // All bar buttons share one handler and are told apart by name, so a name given here must
    // match a branch of ProcessButtonAction.
    auto button = [this](const std::string& picture, const std::string& name, Vec2 anchor, Vec2 at,
                         int32_t z) {
        Ref<Button> made = Button::create(picture);
        made->setName(name);
        made->setAnchorPoint(anchor);
        made->setPosition(at);
        made->setPressedActionEnabled(false);
        made->addTouchEventListener(
            [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
        background->addChild(made, z);
        return made.get();
    };
    openButton = button("ui/Tournament/tournament_informer_btn.png", "open", {0, 0.5f},
                        {size.width - kOpenTabInset, kOpenTabY}, 0);
    expandButton = button("ui/Tournament/tournament_informer_expand.png", "expand", {0.5f, 0.5f},
                          {kExpandX, size.height / 2}, 2);
    // Both buttons sit at half height, but this one is anchored at its bottom and the next at its
    // top, so they meet there and extend in opposite directions.
    button("ui/Tournament/allprizes_button.png", "allprizes", {0, 0}, {0, size.height / 2}, 1);
    button("ui/Tournament/top3_button.png", "top3", {0, 1}, {0, size.height / 2}, 1);

    buildTopPanel();
    buildPrizesPanel();

    uint64_t pool = 0;
    for (const auto& tier : rewards) {
        // A tier pays its prize to each place it covers, both ends included: places 4 to 10 at 100
        // add (10 - 4 + 1) * 100 = 700. Widening the first operand keeps the whole product in 64
        // bits.
        pool += (uint64_t{tier.to} - tier.from + 1) * tier.prize;
    }
    Ref<Label> poolLabel =
        Label::createWithBitmapFont(kPrizeFont, ShortenNumber(pool, false), TextAlign::Center);
    poolLabel->setName("pool");
    // A fixed width with wrapping off and shrinking on keeps a long pool on one line and inside
    // its column; it gets smaller instead of running into its neighbours.
    poolLabel->setDimensions(kPoolWidth, 0);
    poolLabel->setWrapEnabled(false);
    poolLabel->setOverflow(Overflow::Shrink);
    poolLabel->setPosition(kPool);
    background->addChild(poolLabel);

    Ref<Picture> slider = Picture::create("ui/Tournament/tournament_slider.png");
    slider->setPosition(kMarkerX, size.height / 2);
    background->addChild(slider);
    marker = slider.get();
    Ref<Label> place = Label::createWithTTF("1", kFont, kFontSize);
    place->setName("place");
    place->enableOutline(kPlaceOutline, 1);
    place->setTextColor(kPaleColour);
    place->setPosition(slider->getContentSize().width / 2, slider->getContentSize().height / 2);
    slider->addChild(place);
    placeLabel = place.get();

    Ref<Label> players = Label::createWithTTF("0", kFont, kFontSize);
    players->setName("participants");
    players->setTextColor(kPaleColour);
    players->setPosition(kParticipants);
    background->addChild(players);
    participantsLabel = players.get();

    Ref<Picture> frame = Picture::create("ui/Tournament/clock_frame.png");
    frame->setPosition(kClock);
    background->addChild(frame);
    Ref<Progress> fill = Progress::create("ui/Tournament/clock_fill.png", ProgressKind::RadialAnticlockwise);
    fill->setName("clock");
    fill->setPercentage(100);
    fill->setPosition(kClock);
    background->addChild(fill);
    clockFill = fill.get();

    Ref<Label> status = Label::createWithTTF("over", kFont, kFontSize);
    status->setName("status");
    status->setTextColor(kPaleColour);
    status->setPosition(kStatus);
    background->addChild(status);
    statusLabel = status.get();

    Ref<Node> container = Node::create();
    container->setPosition(kPlayers);
    container->setCascadeOpacityEnabled(true);
    background->addChild(container);
    playersContainer = container.get();

    // The first questions go out only now that every label and container the answers write to
    // exists. The participant count is not asked for here: onAround asks for it when the first
    // good answer arrives, and the slower timer repeats it.
    refresh();
    schedule([this](float elapsed) { update(elapsed); }, UpdateSeconds, "timer_update");
    schedule([this](float elapsed) { updateTotalPlayers(elapsed); }, PlayersSeconds,
             "timer_update_players_total");
    return true;
}

// Falls back to the placeholder in two cases: when there is no path, and when the picture at the
// path loads with no width. The caller gets a node scaled to the given width and placed for a
// circle clip of that diameter, and has to add it to that clip.
Ref<Node> TournamentSideBar::avatarFor(const std::string& facebookId, float width) const {
    std::string path;
    if (!facebookId.empty() && shellServices().facebookPicture) {
        // Only a picture already stored: the bar never starts a download.
        path = shellServices().facebookPicture(facebookId, false);
    }
    Ref<Picture> picture = Picture::create(path.empty() ? kPlaceholder : path);
    if (picture->getContentSize().width <= 0) {
        picture = Picture::create(kPlaceholder);
    }
    const float pictureWidth = picture->getContentSize().width;
    // The placeholder may have no width either, so this check still guards the division.
    if (pictureWidth > 0) {
        picture->setScale(width / pictureWidth);
    }
    picture->setName("avatar");
    // The middle of a circle clip as wide as the picture.
    picture->setPosition(width / 2, width / 2);
    return picture;
}

void TournamentSideBar::buildTopPanel() {
    const Size size = background->getContentSize();
    Ref<Picture> panel = Picture::create("ui/Tournament/top-3_panel.png");
    panel->setPosition(kPanelX, size.height / 2);
    panel->setVisible(false);
    panel->setCascadeOpacityEnabled(true);
    background->addChild(panel);
    topPanel = panel.get();
    // Each row hangs 135 below the one before, so the third avatar stands at 332 - 270 = 62. The
    // rows start with dashes and a placeholder, and updateTopPlayers later fills them through the
    // pointers kept in elements.
    for (size_t i = 0; i < topPlayers.size(); ++i) {
        const float drop = kTopPitch * static_cast<float>(i);
        TopPlayerElements& elements = topPlayers[i];
        Ref<Clip> clip = Clip::createCircle(kAvatarWidth / 2);
        clip->setAnchorPoint({0.5f, 0.5f});
        clip->setPosition(kTopAvatarX, kTopAvatarY - drop);
        Ref<Node> avatar = avatarFor("", kAvatarWidth);
        clip->addChild(avatar);
        panel->addChild(clip);
        elements.clip = clip.get();
        elements.avatar = avatar.get();

        Ref<Label> name = Label::createWithTTF("-", kFont, kFontSize);
        name->setTextColor(kNameColour);
        name->setPosition(kTopNameX, kTopNameY - drop);
        panel->addChild(name);
        elements.name = name.get();

        // The row takes the prize of the tier with the same index, which is the prize of that
        // place as long as the first three tiers cover one place each. With fewer tiers, the
        // remaining rows show zero.
        const uint64_t prize = i < rewards.size() ? rewards[i].prize : 0;
        Ref<Label> prizeLabel =
            Label::createWithBitmapFont(kPrizeFont, ShortenNumber(prize, true), TextAlign::Center);
        prizeLabel->setPosition(kTopValueX, kTopPrizeY - drop);
        panel->addChild(prizeLabel);
        elements.prize = prizeLabel.get();

        Ref<Label> score = Label::createWithTTF("-", kFont, kFontSize);
        score->setTextColor(kYellow);
        score->setPosition(kTopValueX, kTopScoreY - drop);
        panel->addChild(score);
        elements.score = score.get();
    }
}

void TournamentSideBar::buildPrizesPanel() {
    const Size size = background->getContentSize();
    Ref<Picture> panel = Picture::create("ui/Tournament/prizes_panel.png");
    // Both panels stand at the same spot, so only one may be visible at a time. This one starts
    // visible and the top panel hidden; ProcessButtonAction always switches the two together.
    panel->setPosition(kPanelX, size.height / 2);
    panel->setCascadeOpacityEnabled(true);
    background->addChild(panel);
    prizesPanel = panel.get();
    for (size_t j = 0; j < rewards.size(); ++j) {
        const auto& tier = rewards[j];
        const float y = kTierY - kTierPitch * static_cast<float>(j);
        Ref<Label> place = Label::createWithTTF(
            tier.isSinglePlace() ? fmt::format("{}", tier.from) : fmt::format("{}~{}", tier.from, tier.to),
            kFont, kFontSize);
        place->setTextColor(kWhite);
        place->setAnchorPoint({0, 0.5f});
        place->setPosition(kTierX, y);
        panel->addChild(place);
        Ref<Label> prize =
            Label::createWithTTF(fmt::format("$ {}", FormatWithCommas(tier.prize)), kFont, kFontSize);
        prize->setTextColor(kPrizeColour);
        prize->setAnchorPoint({0, 0.5f});
        prize->setPosition(kTierPrizeX, y);
        panel->addChild(prize);
    }
}

void TournamentSideBar::attach(Node* layer) {
    if (!layer) {
        return;
    }
    // The new reference gives the layer its own share in the bar, so the bar lives on when the
    // creator's reference goes. The position is set from closedX, which needs the background built
    // by init.
    layer->addChild(Ref<Node>(this));
    setPosition(closedX(), Stage::shared().getVisibleSize().height / 2);
}

void TournamentSideBar::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

void TournamentSideBar::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "open") {
        toggle();
    } else if (name == "expand") {
        expand();
    } else if (name == "allprizes") {
        prizesPanel->setVisible(true);
        topPanel->setVisible(false);
    } else if (name == "top3") {
        prizesPanel->setVisible(false);
        topPanel->setVisible(true);
    }
}

// Puts the left edge of the expand button on the left edge of the screen, so what lies left of the
// button is hidden and what lies right of it shows. With a button 40 wide, the bar stands at 370 -
// 20 = 350 left of the visible origin.
float TournamentSideBar::compactX() const {
    return Stage::shared().getVisibleOrigin().x -
           (expandButton->getPositionX() - expandButton->getContentSize().width / 2);
}

// Moves the bar out by its full background width. The open tab begins 2 units inside the
// background's right edge, so nearly all of it stays on screen to be pressed.
float TournamentSideBar::closedX() const {
    return Stage::shared().getVisibleOrigin().x - background->getContentSize().width;
}

// The state changes when the slide starts, not when it ends. Callers must therefore check for
// running actions first; otherwise a second press would start another move against the one under
// way.
void TournamentSideBar::slideTo(float x, DisplayState next, bool flipped) {
    runAction(Ease::create(Easing::QuarticInOut, MoveTo::create(SlideSeconds, {x, getPositionY()})));
    expandButton->setFlippedX(flipped);
    state = next;
}

void TournamentSideBar::toggle() {
    if (state == Closed) {
        show();
    } else {
        close();
    }
}

void TournamentSideBar::show() {
    if (state != Closed || getNumberOfRunningActions() > 0) {
        return;
    }
    slideTo(compactX(), Shown, false);
}

// Switches between the compact and the full position, so the same button also folds the bar back;
// its picture is flipped while expanded to match. A closed bar ignores it and has to be shown
// first.
void TournamentSideBar::expand() {
    if (state == Closed || getNumberOfRunningActions() > 0) {
        return;
    }
    if (state == Shown) {
        slideTo(Stage::shared().getVisibleOrigin().x, Expanded, true);
    } else {
        slideTo(compactX(), Shown, false);
    }
}

void TournamentSideBar::close() {
    if (state == Closed || getNumberOfRunningActions() > 0) {
        return;
    }
    slideTo(closedX(), Closed, false);
}

void TournamentSideBar::refresh() {
    const uint32_t time = now();
    // Once finished, the bar asks nothing more. Otherwise the guard holds back a second call
    // within the same second: after a refresh at 100, a call at 100 is dropped and one at 101 goes
    // through.
    if (finished || lastRefresh + RefreshGuardSeconds > time) {
        return;
    }
    lastRefresh = time;
    // The callbacks hold a reference, so the bar still exists when an answer arrives after the
    // scene has dropped it.
    Ref<TournamentSideBar> self(this);
    PlayfabHelper* backend = PlayfabHelper::getInstance();
    backend->GetLeaderboardAround(
        tournamentId, "", [self](int error, const Entries& entries, uint32_t nextReset, uint32_t version) {
            self->onAround(error, entries, nextReset, version);
        });
    backend->GetLeaderboard(tournamentId, 0, kCards,
                            [self](int error, const Entries& entries, uint32_t, uint32_t version) {
                                // The top three are taken only for the version onAround has
                                // already accepted. If this answer comes before the first accepted
                                // one, it is dropped and the rows wait for the next refresh.
                                if (error == 0 && self->knownVersion == version + 1) {
                                    self->updateTopPlayers(entries);
                                }
                            });
}

bool TournamentSideBar::isPeriodRunning(uint32_t version) const {
    if (knownVersion == 0) {
        return true;
    }
    // knownVersion is one above the backend's number, hence the + 1. The finished flag is needed
    // besides the version, because onAround stores the newer version and its end when it finishes
    // the bar.
    return !finished && knownVersion == version + 1 && now() < periodEnd;
}

void TournamentSideBar::askAboutPeriodNow() {
    if (finished) {
        return;
    }
    // Zero lifts the one-second guard, so the question goes out even right after a regular
    // refresh.
    lastRefresh = 0;
    refresh();
}

void TournamentSideBar::onAround(int error, const Entries& entries, uint32_t nextReset, uint32_t version) {
    // A failed answer says nothing about the period; taking it for version 0 would end the bar's
    // follow-up at the next good answer.
    if (error != 0) {
        return;
    }
    // Stored one higher so that 0 can mean that no answer has come yet, even if the backend counts
    // from 0. Version 4 is kept as 5; when version 5 arrives as 6, the bar is finished. An older
    // version, with v below knownVersion, matches neither branch and is ignored.
    const uint32_t v = version + 1;
    if (knownVersion == v) {
        periodEnd = nextReset;
        updatePlayers(entries);
    } else if (knownVersion < v) {
        // Only a change from a known version ends the bar; the first answer merely starts the
        // following. In both cases the cards are left alone, and after a first answer they come
        // with the next refresh.
        if (knownVersion != 0) {
            finished = true;
        }
        periodEnd = nextReset;
        knownVersion = v;
        updateTotalPlayers(0);
    }
}

void TournamentSideBar::update(float) {
    const uint32_t time = now();
    std::string text = "over";
    uint32_t elapsed = 100;
    // Once a newer period has shown up, the bar's own is over whatever the new one's clock says.
    if (!finished && time < periodEnd) {
        // The backend's end may lie beyond one period as the definition draws it.
        const uint32_t remaining = std::min(periodEnd - time, duration);
        // The text shows the uncapped time, while the clock uses the capped one so that duration -
        // remaining cannot wrap below zero. With a duration of 3600 and 900 left, elapsed is 2700
        // * 100 / 3600 = 75 and the clock stands at 25; with 5000 left, it stays full at 100.
        text = FormatRemainingTime(periodEnd - time);
        elapsed = duration == 0 ? 0 : (duration - remaining) * 100 / duration;
    }
    statusLabel->setString(text);
    clockFill->setPercentage(static_cast<float>(100 - elapsed));
    // The comparison is strict and in whole seconds: after a refresh at 100, the next one is due
    // at 106.
    if (lastRefresh + RefreshEverySeconds < time) {
        refresh();
    }
}

void TournamentSideBar::updateTotalPlayers(float) {
    Ref<TournamentSideBar> self(this);
    PlayfabHelper::getInstance()->GetLeaderboardAround(
        tournamentId, PlayfabHelper::lazyPlayer,
        [self](int error, const Entries& entries, uint32_t, uint32_t) {
            if (error != 0) {
                return;
            }
            for (const auto& entry : entries) {
                // Positions count from 0, so the position of this entry equals the number of
                // entries ranked before it, and that number is taken as the participant count. At
                // position 57 the label shows 57. If the entry is not in the answer, the old count
                // stays.
                if (entry.playFabId == PlayfabHelper::lazyPlayer) {
                    self->participants = static_cast<uint32_t>(std::max(entry.position, 0));
                    self->participantsLabel->setString(fmt::format("{}", self->participants));
                    return;
                }
            }
        });
}

void TournamentSideBar::updatePlayers(const Entries& entries) {
    // The cards are rebuilt from nothing on each answer, so no pointer to a card may be kept
    // elsewhere.
    playersContainer->removeAllChildren();
    const std::string me = PlayerProfile::getInstance()->getPlayfabID();
    for (size_t k = 0; k < std::min(entries.size(), kCards); ++k) {
        const auto& entry = entries[k];
        // The slot follows the index k, so a skipped entry leaves its slot empty and the later
        // cards do not move up.
        if (entry.position < 0) {
            continue;
        }
        // Without the check for an empty id, a profile that has no id yet would match an entry
        // whose id is empty too.
        const bool mine = !me.empty() && entry.playFabId == me;
        Ref<Picture> card = Picture::create(mine ? "ui/Tournament/tournament_informer_cur_user.png"
                                                 : "ui/Tournament/tournament_informer_user.png");
        card->setAnchorPoint({0.5f, 1});
        card->setPosition(0, -kCardPitch * static_cast<float>(k));
        card->setCascadeOpacityEnabled(true);
        card->setName(mine ? "card_you" : "card");
        playersContainer->addChild(card);
        const uint32_t place = static_cast<uint32_t>(entry.position) + 1;
        // The marker moves only when the player's own entry is among the cards; otherwise it keeps
        // its last place.
        if (mine) {
            updateUserPosition(place);
        }
        const Size cardSize = card->getContentSize();
        const float avatarWidth = kCardAvatarShare * cardSize.width;
        Ref<Clip> clip = Clip::createCircle(avatarWidth / 2);
        clip->setAnchorPoint({0.5f, 0.5f});
        clip->setPosition(Vec2{cardSize.width / 2, cardSize.height / 2} + kCardAvatarLift);
        clip->addChild(avatarFor(entry.facebookId, avatarWidth));
        card->addChild(clip);

        Ref<Label> placeText = Label::createWithTTF(fmt::format("{}", place), kFont, kFontSize);
        placeText->enableOutline(kBlack, 1);
        placeText->setPosition(cardSize.width / 2 + kCardPlaceShift, kCardPlaceY);
        card->addChild(placeText);
        Ref<Label> score = Label::createWithTTF(
            FormatWithCommas(static_cast<uint64_t>(std::max<int64_t>(entry.statValue, 0))), kFont,
            kCardFontSize);
        score->setTextColor(kYellow);
        score->setPosition(cardSize.width / 2, kCardScoreY);
        card->addChild(score);
        Ref<Label> name = Label::createWithTTF(mine ? "You" : entry.displayName, kFont, kCardFontSize);
        name->setPosition(cardSize.width / 2, kCardNameY);
        card->addChild(name);
    }
}

void TournamentSideBar::updateTopPlayers(const Entries& entries) {
    const std::string me = PlayerProfile::getInstance()->getPlayfabID();
    for (const auto& entry : entries) {
        // The row is chosen by the entry's position, not by its order in the answer. The sign is
        // tested before the cast, which would turn -1 into a huge index. Rows that get no entry
        // keep what they showed.
        if (entry.position < 0 || static_cast<size_t>(entry.position) >= topPlayers.size()) {
            continue;
        }
        TopPlayerElements& elements = topPlayers[static_cast<size_t>(entry.position)];
        elements.name->setString(!me.empty() && entry.playFabId == me ? "You" : entry.displayName);
        elements.score->setString(
            FormatWithCommas(static_cast<uint64_t>(std::max<int64_t>(entry.statValue, 0))));
        // The old avatar leaves the clip before its pointer is overwritten; otherwise it would
        // stay there, under the new one, with nothing left to remove it by.
        elements.avatar->removeFromParent();
        Ref<Node> avatar = avatarFor(entry.facebookId, kAvatarWidth);
        elements.clip->addChild(avatar);
        elements.avatar = avatar.get();
    }
}

void TournamentSideBar::updateUserPosition(uint32_t place) {
    // The place is stored first because getMarkerY reads it. It has to be 1 or more, which
    // updatePlayers ensures by skipping negative positions and adding one.
    userPlace = place;
    placeLabel->setString(fmt::format("{}", place));
    marker->setPositionY(getMarkerY());
}

float TournamentSideBar::getMarkerY() const {
    const uint32_t p = userPlace;
    const auto c = static_cast<uint32_t>(rewards.size());
    const uint32_t n = participants;
    // Places up to the number of tiers are spread over the upper zone. With five tiers, place 1
    // stands at 433, place 5 at 359 and place 2 at 359 + 74 * 0.75 = 414.5.
    if (p <= c) {
        // A single tier has no span: its one place stands at the top.
        const float share = c > 1 ? static_cast<float>(p - 1) / static_cast<float>(c - 1) : 0.0f;
        return kPrizeZoneBottom + (kPrizeZoneTop - kPrizeZoneBottom) * (1 - share);
    }
    // This also covers the time before a participant count has arrived, when n is still 0.
    if (p > n) {
        return kFieldBottom;
    }
    // Here c < p <= n, so the divisor is at least 1. With 5 tiers and 105 participants, place 55
    // has a share of 50 / 100 and stands at 33 + 307 * 0.5 = 186.5, and the last place at 33.
    const float share = n > c ? static_cast<float>(p - c) / static_cast<float>(n - c) : 1.0f;
    return kFieldBottom + (kFieldTop - kFieldBottom) * (1 - share);
}
