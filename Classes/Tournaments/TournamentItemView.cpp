/*
 * Builds a list row as one large button and keeps its labels, bar and joined mark current. The
 * timer runs refreshData, which polls the leaderboard once the known period has ended; the reply
 * goes to onAnswer, which stores the period end, version and participants and refreshes again.
 * Clicks reach the caller's handler only after a successful answer, since that answer supplies the
 * version passed along. Times are unsigned Unix seconds.
 */
#include "Classes/Tournaments/TournamentItemView.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/TextHelpers.h"
#include "hostbridge/Platform.h"

#include <algorithm>
#include <fmt/format.h>

using namespace engine;

namespace {
constexpr char kPrizeFont[] = "fonts/prize.fnt";
constexpr char kCountFont[] = "fonts/CoinNumbers.fnt";
constexpr float kFontSize = 25;
constexpr float kIconX = 86;
constexpr float kFeeX = 255;
constexpr float kFeeIconDrop = 3;
constexpr float kProgressX = 464;
constexpr float kPlayerIconX = 642;
constexpr float kPlayersX = 685;
constexpr float kPoolX = 805;
constexpr float kTimeLift = 2;
constexpr uint32_t kFull = 100;

// A negative host time becomes 0, because a plain cast would turn -1 into 4294967295, later than
// any real period end.
uint32_t now() {
    const int32_t time = Platform::unixTime();
    return time < 0 ? 0 : static_cast<uint32_t>(time);
}

// The stored period as a number, or -1 when the player has not joined.
int64_t joinedVersion(const std::string& id) {
    const std::string stored = PlayerProfile::getInstance()->getCollectionItem("tournaments", id);
    if (stored.empty()) {
        return -1;
    }
    // The mask keeps the low 32 bits where unsigned long is wider, so the result is never negative
    // and cannot be mistaken for -1. A stored "7" gives 7, and text with no number at its start
    // gives 0.
    return static_cast<int64_t>(std::strtoul(stored.c_str(), nullptr, 10) & 0xffffffffu);
}
} // namespace

Ref<TournamentItemView> TournamentItemView::create(const TournamentConfig& config, OnSelect onSelect) {
    return make<TournamentItemView>(config, std::move(onSelect));
}

bool TournamentItemView::init() {
    if (!Button::init()) {
        return false;
    }
    loadTextures("ui/Tournament/tournament_row.png", "", "");
    setPressedActionEnabled(false);
    setCascadeOpacityEnabled(true);
    setAnchorPoint({0.5f, 1});
    setName(tournamentId);
    // Must be set before the first refreshData below, which caps the remaining time with it.
    duration = config.duration;
    addClickEventListener([this](Button*) { onClicked(); });

    const float h = getContentSize().height;
    Ref<Picture> icon = Picture::create(fmt::format("ui/Slots/{}/theme_icon.png", config.theme));
    icon->setPosition(kIconX, h / 2);
    addChild(icon);
    Ref<Picture> mark = Picture::create("ui/Tournament/green-mark.png");
    mark->setAnchorPoint({1, 0});
    mark->setPosition(icon->getContentSize().width, 0);
    mark->setVisible(false);
    icon->addChild(mark);
    joinedMark = mark.get();

    Ref<Picture> player = Picture::create("ui/Tournament/player_icon.png");
    player->setPosition(kPlayerIconX, h / 2);
    addChild(player);

    auto label = [this](const char* font, const std::string& text, Vec2 at) {
        Ref<Label> made = Label::createWithBitmapFont(font, text, TextAlign::Center);
        made->setBitmapFontSize(kFontSize);
        made->setPosition(at);
        addChild(made);
        return made;
    };
    label(kPrizeFont, fmt::format("${}", ShortenNumber(config.pool, true)), {kPoolX, h / 2})->setName("pool");
    Ref<Label> fee = label(kPrizeFont, ShortenNumber(config.fee, true), {kFeeX, h / 2});
    fee->setName("fee");
    Ref<Picture> currency = Picture::create(config.isGems ? "ui/Shop/gem.png" : "ui/Shop/coin.png");
    addChild(currency);
    // Needs the finished fee text and the loaded icon, as both widths enter the placement.
    placeFee(currency.get(), fee.get());

    Ref<Picture> back = Picture::create("ui/Tournament/progress_bar_back.png");
    back->setPosition(kProgressX, h / 2);
    addChild(back);
    const Size backSize = back->getContentSize();
    Ref<Progress> bar = Progress::create("ui/Tournament/progress_bar_fill.png", ProgressKind::Rightwards);
    bar->setPercentage(kFull);
    bar->setPosition(backSize.width / 2, backSize.height / 2);
    back->addChild(bar);
    progressBar = bar.get();
    Ref<Label> time = Label::createWithBitmapFont(kPrizeFont, "", TextAlign::Center);
    time->setBitmapFontSize(kFontSize);
    time->setName("time");
    time->setPosition(backSize.width / 2, backSize.height / 2 + kTimeLift);
    back->addChild(time);
    timeLabel = time.get();

    playersLabel = label(kCountFont, "0", {kPlayersX, h / 2}).get();
    playersLabel->setName("players");

    // Fills the labels at once instead of a second later; while the row is outside a scene this
    // sends no poll.
    refreshData(0);
    schedule([this](float elapsed) { refreshData(elapsed); }, RefreshSeconds, RefreshTimer);
    return true;
}

// Centres icon and amount as one group on kFeeX. With an icon 30 wide and a text 50 wide the group
// spans 215 to 295: the icon's middle lands at 255 - 40 + 15 = 230 and the text's at 255 + 40 - 25
// = 270.
void TournamentItemView::placeFee(Picture* icon, Label* fee) const {
    const float h = getContentSize().height;
    const float wi = icon->getContentSize().width;
    const float wt = fee->getContentSize().width;
    icon->setPosition(kFeeX - (wi + wt) / 2 + wi / 2, h / 2 - kFeeIconDrop);
    fee->setPosition(kFeeX + (wi + wt) / 2 - wt / 2, h / 2);
}

void TournamentItemView::refreshData(float) {
    const uint32_t time = now();
    // A row that left the screen asks nothing more; its timer resumes only if it comes back.
    if ((periodEnd == 0 || periodEnd < time) && getScene()) {
        // Set before the request, this provisional end keeps the following ticks from polling too.
        // At time 1000 it becomes 1015, so an unanswered row asks again at 1016, the first second
        // past it.
        periodEnd = time + PollGuardSeconds;
        // The reply captures this reference, which keeps the row alive until the answer arrives,
        // even if the list has gone.
        Ref<TournamentItemView> self(this);
        PlayfabHelper::getInstance()->GetLeaderboardAround(
            tournamentId, PlayfabHelper::lazyPlayer,
            [self](int error, const std::vector<PlayfabHelper::PlayerTournamentInfo>& entries,
                   uint32_t nextReset,
                   uint32_t answerVersion) { self->onAnswer(error, entries, nextReset, answerVersion); });
    }
    // The subtraction is unsigned, so a passed end has to be caught first; 5 - 10 would wrap to
    // 4294967291.
    uint32_t remaining = time < periodEnd ? periodEnd - time : 0;
    // The backend's period end may lie beyond what the definition says a period lasts.
    remaining = std::min(remaining, duration);
    if (time < periodEnd) {
        // The share of the period left, in whole percent, with a zero duration kept out of the
        // division. With 900 of 3600 seconds left it is 900 * 100 / 3600 = 25, so the bar stands
        // at 75. The 32-bit product holds up to 42949672 seconds.
        const uint32_t left = duration == 0 ? 0 : remaining * kFull / duration;
        progressBar->setPercentage(static_cast<float>(kFull - left));
    }
    playersLabel->setString(fmt::format("{}", participants));
    timeLabel->setString(FormatRemainingTime(remaining));
}

void TournamentItemView::onAnswer(int error, const std::vector<PlayfabHelper::PlayerTournamentInfo>& entries,
                                  uint32_t nextReset, uint32_t answerVersion) {
    // A failed answer teaches nothing: the version stays, and the guard time makes the next poll
    // wait its fifteen seconds.
    if (error == 0) {
        // Replaces the provisional end with the backend's reset time; if that is already past, the
        // refresh below polls again at once for a row in a scene.
        periodEnd = nextReset;
        version = answerVersion;
        for (const auto& entry : entries) {
            if (entry.playFabId != PlayfabHelper::lazyPlayer) {
                continue;
            }
            // The position of this one entry serves as the participant count, and a negative
            // position shows as 0.
            participants = std::max(entry.position, 0);
            if (entry.statValue == 0) {
                PlayfabHelper::getInstance()->InitLazyPlayer(PlayfabHelper::lazyPlayer, tournamentId);
            }
            break;
        }
        // Cleared by a successful answer even when the entry was not among the results; from here
        // on onClicked goes on to its period checks.
        waitingForData = false;
    }
    // Runs after failed answers as well, against the version kept from before. Version 0 means
    // that no period is known, and without that test a stored "0" would count as joined; the -1 of
    // a player who has not joined matches no unsigned version.
    joinedMark->setVisible(version != 0 && joinedVersion(tournamentId) == static_cast<int64_t>(version));
    refreshData(0);
}

void TournamentItemView::onClicked() {
    if (!getParent() || waitingForData || !onSelect) {
        return;
    }
    // Only a known, running period can be entered or paid for.
    if (version == 0 || periodEnd < now()) {
        return;
    }
    // Passes the version the row last learned, which is also the one its joined mark is compared
    // with.
    onSelect(config, version);
}
