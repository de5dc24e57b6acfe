/*
 * Plays a baccarat round as a chain of timed steps. A press on deal asks round_ for a coup,
 * acceptDeal takes the stake and locks the input, newRound lays four cards, playRound adds the
 * third cards, checkWinOrLose shows the banner and cleanTable settles. round_ holds the stakes,
 * the cards and the history; the two hands and stacks_ show them on the felt, so the round is
 * asked first and the chips move after it agrees. Each step starts the next from a delay or a
 * card's callback, and the last one opens the input again.
 */
#include "Classes/Cards/BaccaratGameScene.h"

#include "Classes/Cards/Rules/BaccaratConfig.h"
#include "Classes/Cards/TableEconomy.h"
#include "Classes/Cards/TableKit.h"
#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/LoadingSplash.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

#include <functional>

using namespace engine;
using BaccaratBetType = BaccaratGameScene::BaccaratBetType;

namespace {
// Indexed by area: player, banker, tie.
const BaccaratGameScene::BaccaratBet kBets[] = {
    {BaccaratRules::Player, Rect{{419, 165}, {176, 141}}, BaccaratRules::PlayerPayout},
    {BaccaratRules::Banker, Rect{{771, 165}, {176, 141}}, BaccaratRules::BankerPayout},
    {BaccaratRules::Tie, Rect{{595, 165}, {176, 141}}, BaccaratRules::TiePayout},
};
// Seconds from one card to the next. The four cards get delays of 0, 0.5, 1.0 and 1.5, so
// kDrawingAt at 2.0 leaves half a second after the last; a longer step needs a later drawing too.
constexpr float kDealStep = 0.5f;
constexpr float kDrawingAt = 2.0f;
constexpr float kSettleDelay = 1.5f;
constexpr float kInputDelay = 2.0f;
constexpr BaccaratBetType kAreas[] = {BaccaratRules::Player, BaccaratRules::Banker, BaccaratRules::Tie};

HistoryTab::Entry entryOf(BaccaratBetType result) {
    switch (result) {
    case BaccaratRules::Player:
        return {"P", {255, 255, 255, 255}, TextAlign::Left};
    case BaccaratRules::Banker:
        return {"B", {235, 40, 40, 255}, TextAlign::Right};
    case BaccaratRules::Tie:
        return {"T", {0, 220, 90, 255}, TextAlign::Center};
    }
    return {};
}
} // namespace

Ref<Scene> BaccaratGameScene::createScene(const std::string& theme) {
    Ref<Scene> scene = Scene::create();
    // If create gives back null, the caller still gets a scene, with no table in it.
    if (Ref<BaccaratGameScene> table = create(theme)) {
        scene->addChild(table);
    }
    return scene;
}

Ref<BaccaratGameScene> BaccaratGameScene::create(const std::string& theme) {
    return make<BaccaratGameScene>(theme);
}

const BaccaratGameScene::BaccaratBet& BaccaratGameScene::betArea(BaccaratBetType type) {
    return kBets[type];
}

bool BaccaratGameScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    // Must come before buildFelt, which is handed the chip values of this chapter.
    chapter_ = BaccaratConfig::themeNameToChapter(theme_);
    const float middle = Stage::shared().getWinSize().width / 2;
    buildFelt({.background = "ui/Baccarat/background.png",
               .buttonFolder = "ui/Baccarat",
               .pressedPictures = true,
               .chipValues = BaccaratConfig::chipValues(chapter_),
               .dimButtons = true,
               .addHands = [this, middle](Picture& felt) {
                   // buildFelt calls this while it builds, so both hands are set when init
                   // returns. The felt owns them as its children, and player_ and banker_ are
                   // plain pointers into it. In a window 1366 wide they stand at 483 and 883.
                   Ref<BaccaratHand> player = BaccaratHand::create();
                   player->setPosition(middle - HandOffset, HandY);
                   felt.addChild(player);
                   player_ = player.get();
                   Ref<BaccaratHand> banker = BaccaratHand::create();
                   banker->setPosition(middle + HandOffset, HandY);
                   felt.addChild(banker);
                   banker_ = banker.get();
               }});
    return true;
}

void BaccaratGameScene::onEnter() {
    BaseScene::onEnter();
    prepareLevelUp();
    PlayBackgroundMusic();
}

void BaccaratGameScene::onBackButtonPressed() {
    Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::BaccaratCities, ""));
}

void BaccaratGameScene::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

Rect BaccaratGameScene::stackArea(int32_t area) const {
    return areaRect(static_cast<BaccaratBetType>(area));
}

RoundAnswer BaccaratGameScene::placeChip(int32_t area, Credit value) {
    return round_.placeChip(static_cast<BaccaratBetType>(area), value);
}

RoundAnswer BaccaratGameScene::takeChip(int32_t area, Credit value) {
    return round_.takeChip(static_cast<BaccaratBetType>(area), value);
}

Credit BaccaratGameScene::stakeOn(int32_t area) const {
    return round_.getStakes()[static_cast<size_t>(area)];
}

bool BaccaratGameScene::onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* chip) {
    return handleChip(event, chip);
}

void BaccaratGameScene::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    // The shared names (history, clear, rebet) are taken by handleTableButton, which returns false
    // for the rest, so deal is tested last.
    if (!handleTableButton(name) && name == "deal") {
        deal();
    }
}

void BaccaratGameScene::enableInput(bool on) {
    enableTableInput(on);
}

void BaccaratGameScene::deal() {
    // The round judges the bet against the player's present coins. When acceptDeal returns true,
    // the stake has been taken and the input is shut, so the cards can go out without a second
    // deal starting over them.
    if (acceptDeal(round_.deal(PlayerProfile::getInstance()->getCoins()), GAME_BACCARAT)) {
        newRound();
    }
}

void BaccaratGameScene::newRound() {
    const BaccaratRules::Coup& coup = round_.getCoup();
    float delay = 0;
    // The sides alternate, player first. delay is raised after each card, so the banker's first
    // card is due at 0.5 and the player's second at 1.0.
    for (size_t i = 0; i < 2; ++i) {
        player_->Hit(coup.player.at(i), delay, {}, false);
        delay += kDealStep;
        banker_->Hit(coup.banker.at(i), delay, {}, false);
        delay += kDealStep;
    }
    // Each side's points appear half a second after its first card is due: the player's at 0.5,
    // the banker's at 1.0.
    player_->runAction(Sequence::create(
        {DelayTime::create(kDealStep), CallFunc::create([this] { player_->showPoints(true); })}));
    banker_->runAction(Sequence::create(
        {DelayTime::create(2 * kDealStep), CallFunc::create([this] { banker_->showPoints(true); })}));
    runAction(Sequence::create({DelayTime::create(kDrawingAt), CallFunc::create([this] { playRound(); })}));
}

void BaccaratGameScene::playRound() {
    // The coup already holds the third cards the drawing rules gave: the player's comes first, and
    // each next step waits until half a second after the card before it has landed.
    const BaccaratRules::Coup& coup = round_.getCoup();
    // Kept as a function because it runs either at once or as the callback of the player's third
    // card. It captures just this and asks for the coup again, since playRound's own locals may be
    // gone by the time it is called.
    std::function<void()> bankerThird = [this] {
        const BaccaratRules::Coup& dealt = round_.getCoup();
        if (dealt.banker.size() > 2) {
            banker_->Hit(
                dealt.banker[2], 0, [this] { checkWinOrLose(player_->getPoints(), banker_->getPoints()); },
                false);
        } else {
            checkWinOrLose(player_->getPoints(), banker_->getPoints());
        }
    };
    // With three player cards and two banker cards, the third card is dealt and its callback goes
    // straight on to the result. With two each, the result follows in this same call.
    if (coup.player.size() > 2) {
        player_->Hit(coup.player[2], 0, bankerThird, false);
    } else {
        bankerThird();
    }
}

void BaccaratGameScene::checkWinOrLose(int32_t playerPoints, int32_t bankerPoints) {
    static constexpr const char* kPictures[] = {"ui/Baccarat/player_win.png", "ui/Baccarat/banker_win.png",
                                                "ui/Baccarat/tie.png"};
    static constexpr const char* kSounds[] = {"music/Sounds/player_win", "music/Sounds/banker_win",
                                              "music/Sounds/tie"};
    // The points come from the hands on the felt, not from the round, so the whole coup must have
    // been dealt to them by now. The result also indexes both arrays above, which therefore keep
    // the order player, banker, tie.
    const BaccaratBetType result = BaccaratRules::result(playerPoints, bankerPoints);
    rebuildHistory();
    showResultBanner(kPictures[result], kSounds[result], [this, result] { cleanTable(result); });
}

void BaccaratGameScene::cleanTable(BaccaratBetType result) {
    // The round settles before anything moves. Without a settlement this step ends here: no chips
    // fly, no coins are paid and no input is scheduled.
    const std::optional<BaccaratRound::Settlement> settlement = round_.settle();
    if (!settlement) {
        return;
    }
    for (BaccaratBetType area : kAreas) {
        CoinToken* stack = stacks_[area].get();
        if (!stack) {
            continue;
        }
        // When the banker wins, a banker stack flies to the player and stacks on player and tie go
        // to the house. On a tie, player and banker stakes come back too, at the faster speed.
        if (area == result) {
            TableKit::flyAway(stack, toPlayer(), TableKit::FlySpeed);
        } else if (result == BaccaratRules::Tie) {
            TableKit::flyAway(stack, toPlayer(), TableKit::FastFlySpeed);
        } else {
            TableKit::flyAway(stack, toHouse(), TableKit::FastFlySpeed);
        }
        // An empty slot makes the next chip dropped here start a new stack instead of joining the
        // one flying off. The felt holds that token as a child, so it does not depend on this
        // reference.
        stacks_[area].reset();
    }
    player_->removeCards(kSettleDelay, true);
    banker_->removeCards(kSettleDelay, true);
    TableEconomy::settle(*this, GAME_BACCARAT, settlement->credit, settlement->winnings, settlement->lost);
    logGame("BaccaratGameScene --> round is finished!");
    TableEconomy::pacePopups(*this, TableEconomy::BaccaratRating);
    // Two seconds, half a second more than the delay given to removeCards, before the next bets
    // are let in.
    runAction(
        Sequence::create({DelayTime::create(kInputDelay), CallFunc::create([this] { enableInput(true); })}));
}

// The tab is filled from the round's whole list each time, so nothing has to be kept in step
// between the two.
void BaccaratGameScene::rebuildHistory() {
    std::vector<HistoryTab::Entry> entries;
    for (BaccaratBetType result : round_.getHistory()) {
        entries.push_back(entryOf(result));
    }
    history_.rebuild(entries);
}
