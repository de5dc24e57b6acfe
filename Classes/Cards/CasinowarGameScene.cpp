/*
 * Plays a casino war round, which may pass through playRound twice. After deal, newRound lays one
 * card each and playRound looks at the round's phase: a decided round goes on to checkWinOrLose
 * and cleanTable, a first tie opens the surrender and war buttons. Surrender settles at once,
 * while startWar adds a stake and more cards and then returns to playRound. round_ keeps the
 * stakes, cards and phase, and the hands and stacks_ show them. The paths meet again in
 * cleanTable, which opens the input after a delay.
 */
#include "Classes/Cards/CasinowarGameScene.h"

#include "Classes/Cards/Rules/CasinowarConfig.h"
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

#include <cmath>

using namespace engine;
using namespace CasinowarRules;

namespace {
// Indexed by area: main, war, tie.
const CasinowarGameScene::CasinowarBet kBets[] = {
    {Main, Rect{{637, 86}, {92, 92}}, MainPayout},
    {War, Rect{{767, 113}, {92, 92}}, WarPayout},
    {TieBet, Rect{{505, 113}, {92, 92}}, TiePayout},
};
// Wherever the table walks its areas, it goes main, tie, war.
constexpr CasinowarBetType kAreas[] = {Main, TieBet, War};
// The dealer's card is due at 0 and the player's at 0.5, so the decision at 1.0 comes half a
// second after the second card.
constexpr float kSecondCardDelay = 0.5f;
constexpr float kDecisionDelay = 1.0f;
constexpr float kWarCardStep = 0.25f;
constexpr int kWarCardsDown = 3;
// Eight war cards a quarter second apart put the last one at 1.75; 2.25 leaves it half a second
// before the round goes on.
constexpr float kWarDecisionDelay = 2.25f;
constexpr float kSettleDelay = 1.5f;
constexpr float kInputDelay = 2.0f;

// A tie at war is shown on the left in green like a win, and cleanTable also counts it as won for
// the main stake.
HistoryTab::Entry entryOf(CasinowarResultType result) {
    switch (result) {
    case PlayerWins:
        return {"W", {0, 220, 90, 255}, TextAlign::Left};
    case DealerWins:
        return {"L", {235, 40, 40, 255}, TextAlign::Right};
    case Surrendered:
        return {"S", {255, 255, 255, 255}, TextAlign::Center};
    case TieAtWar:
        return {"T", {0, 220, 90, 255}, TextAlign::Left};
    }
    return {};
}
} // namespace

Ref<Scene> CasinowarGameScene::createScene(const std::string& theme) {
    Ref<Scene> scene = Scene::create();
    // A null table leaves the scene empty but still valid to return.
    if (Ref<CasinowarGameScene> table = create(theme)) {
        scene->addChild(table);
    }
    return scene;
}

Ref<CasinowarGameScene> CasinowarGameScene::create(const std::string& theme) {
    return make<CasinowarGameScene>(theme);
}

const CasinowarGameScene::CasinowarBet& CasinowarGameScene::betArea(CasinowarBetType type) {
    return kBets[type];
}

bool CasinowarGameScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    chapter_ = CasinowarConfig::themeNameToChapter(theme_);
    const float middle = Stage::shared().getWinSize().width / 2;
    // The returned row of table buttons is kept because the two choice buttons are hung on the
    // same node below.
    Node* row = buildFelt({.background = "ui/CasinoWar/casinowar_table.png",
                           .buttonFolder = "ui/CasinoWar",
                           .chipValues = CasinowarConfig::chipValues(chapter_),
                           .stackZ = StackZ,
                           .addHands = [this, middle](Picture& felt) {
                               Ref<CasinowarHand> player = CasinowarHand::create();
                               player->setPosition(middle, PlayerHandY);
                               felt.addChild(player);
                               player_ = player.get();
                               Ref<CasinowarHand> dealer = CasinowarHand::create();
                               dealer->setPosition(middle, DealerHandY);
                               felt.addChild(dealer);
                               dealer_ = dealer.get();
                           }});
    // The choice after a tie sits left and right of the row's centre, in place of the row.
    const auto listener = [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); };
    // The name serves twice: it picks the picture here, and ProcessButtonAction tells the buttons
    // apart by it later.
    for (const char* name : {"surrender", "war"}) {
        const std::string picture = fmt::format("ui/CasinoWar/{}_button.png", name);
        Ref<Button> button = Button::create(picture, picture, picture);
        button->setName(name);
        button->addTouchEventListener(listener);
        // Half a width to either side makes the two buttons meet at the row's centre: at 200 wide,
        // surrender sits at -100 and war at 100.
        const float half = button->getContentSize().width / 2;
        button->setPosition(std::string_view(name) == "war" ? half : -half, 0);
        // Both stay hidden until playRound meets a first tie and calls showChoice(true).
        button->setVisible(false);
        row->addChild(button);
        (std::string_view(name) == "war" ? warButton_ : surrenderButton_) = button.get();
    }
    return true;
}

void CasinowarGameScene::onEnter() {
    BaseScene::onEnter();
    prepareLevelUp();
    PlayBackgroundMusic();
}

void CasinowarGameScene::onBackButtonPressed() {
    Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::CasinowarCities, ""));
}

void CasinowarGameScene::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

Rect CasinowarGameScene::stackArea(int32_t area) const {
    return areaRect(static_cast<CasinowarBetType>(area));
}

RoundAnswer CasinowarGameScene::placeChip(int32_t area, Credit value) {
    return round_.placeChip(static_cast<CasinowarBetType>(area), value);
}

RoundAnswer CasinowarGameScene::takeChip(int32_t area, Credit value) {
    return round_.takeChip(static_cast<CasinowarBetType>(area), value);
}

Credit CasinowarGameScene::stakeOn(int32_t area) const {
    return round_.getStake(static_cast<CasinowarBetType>(area));
}

bool CasinowarGameScene::onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* chip) {
    return handleChip(event, chip);
}

void CasinowarGameScene::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (handleTableButton(name)) {
        return;
    }
    if (name == "deal") {
        deal();
    } else if (name == "surrender") {
        // A surrender shows no banner, so the two things checkWinOrLose does for other results,
        // the history and the way to cleanTable, are done here. If the round refuses, the choice
        // stays as it is.
        if (round_.surrender() == RoundAnswer::Done) {
            showChoice(false);
            rebuildHistory();
            cleanTable(Surrendered);
        }
    } else if (name == "war") {
        startWar();
    }
}

// These buttons are not among buttons_, so enableTableInput passes them by and their state is set
// here.
void CasinowarGameScene::showChoice(bool shown) {
    surrenderButton_->setVisible(shown);
    surrenderButton_->setEnabled(shown);
    warButton_->setVisible(shown);
    warButton_->setEnabled(shown);
}

// Switching the table's input either way also closes the choice, so it cannot linger into the next
// betting.
void CasinowarGameScene::enableInput(bool on) {
    enableTableInput(on);
    showChoice(false);
}

void CasinowarGameScene::deal() {
    // acceptDeal has taken the stake and shut the input by the time it returns true; any other
    // answer leaves the table open for betting.
    if (acceptDeal(round_.deal(PlayerProfile::getInstance()->getCoins()), GAME_CASINO_WAR)) {
        newRound();
    }
}

void CasinowarGameScene::newRound() {
    dealer_->Hit(round_.getDealerCards().at(0), 0, {}, false);
    player_->Hit(round_.getPlayerCards().at(0), kSecondCardDelay, {}, false);
    runAction(
        Sequence::create({DelayTime::create(kDecisionDelay), CallFunc::create([this] { playRound(); })}));
}

// Called after the first two cards and, when there is a war, again after the war cards. The phase
// tells the calls apart, so it has to be up to date in round_ before the delay that leads here is
// started.
void CasinowarGameScene::playRound() {
    if (round_.getPhase() == CasinowarRound::Phase::Decided) {
        checkWinOrLose(player_->getPoints(), dealer_->getPoints());
        return;
    }
    // The first tie: the tie bet comes back at once with its winnings, then the player chooses.
    if (const Credit credit = round_.getTieCredit(); credit > 0) {
        TableEconomy::moveCoins(*this, credit);
        if (CoinToken* stack = stacks_[TieBet].get()) {
            TableKit::flyAway(stack, toPlayer(), TableKit::FlySpeed);
        }
        // With this slot empty, cleanTable skips the tie area and does not send the bet just paid
        // to the house.
        stacks_[TieBet].reset();
    }
    showChoice(true);
}

void CasinowarGameScene::startWar() {
    // A repeated call during the war does nothing, so the second stake is taken once.
    if (round_.isAtWar()) {
        return;
    }
    // The round checks the war stake against the coins left now, after the first stake has been
    // paid.
    const RoundStep step = round_.war(PlayerProfile::getInstance()->getCoins());
    if (step.answer == RoundAnswer::NotEnough) {
        // The choice stays open: the player may still surrender, or try again with more coins.
        showNotEnoughView();
        return;
    }
    if (step.answer != RoundAnswer::Done) {
        return;
    }
    // step.coins is negative for a stake, so the sign is turned: -100 takes a stake of 100 and
    // makes a war stack worth 100.
    TableEconomy::takeStake(*this, GAME_CASINO_WAR, -step.coins);
    CoinToken* main = stacks_[Main].get();
    // Not made through placeStack: this token is static and gets no callback here, so a tap does
    // not take war chips back as it does on a bet stack. It copies the main stack's skin and
    // layer, or uses 0 and StackZ if there is none.
    Ref<CoinToken> stack =
        CoinToken::create(-step.coins, CoinToken::StaticToken, main ? main->getSkin() : 0, nullptr);
    stack->setBetPlace(War);
    // It starts below the felt on the player's side and glides to the middle of the war area.
    stack->setPosition(toPlayer());
    table_->addChild(stack, main ? main->getLocalZOrder() : StackZ);
    stacks_[War] = stack;
    const Rect rect = areaRect(War);
    TableKit::glideTo(stack.get(), {rect.midX(), rect.midY()});
    showChoice(false);

    // Three cards down and one up to the dealer, then the same to the player, a quarter second apart.
    float delay = 0;
    // delay runs on from one hand to the other. With five cards a side, the dealer's four new ones
    // are due from 0 to 0.75 and the player's from 1.0 to 1.75.
    for (CasinowarHand* hand : {dealer_, player_}) {
        const std::vector<CardObject>& cards =
            hand == dealer_ ? round_.getDealerCards() : round_.getPlayerCards();
        // Card 0 already lies on the table, so the count starts at 1: cards 1 to 3 go face down
        // and card 4 face up.
        for (size_t i = 1; i < cards.size(); ++i) {
            hand->Hit(cards[i], delay, {}, i <= kWarCardsDown);
            delay += kWarCardStep;
        }
    }
    runAction(
        Sequence::create({DelayTime::create(kWarDecisionDelay), CallFunc::create([this] { playRound(); })}));
}

void CasinowarGameScene::rebuildHistory() {
    std::vector<HistoryTab::Entry> entries;
    for (CasinowarResultType result : round_.getHistory()) {
        entries.push_back(entryOf(result));
    }
    history_.rebuild(entries);
}

void CasinowarGameScene::checkWinOrLose(int32_t playerPoints, int32_t dealerPoints) {
    static constexpr const char* kPictures[] = {"ui/Baccarat/player_win.png", "ui/Baccarat/banker_win.png",
                                                "", "ui/Baccarat/tie.png"};
    static constexpr const char* kSounds[] = {"music/Sounds/player_win", "music/Sounds/banker_win", "",
                                              "music/Sounds/tie"};
    // The round is decided: the cards differ, or they are equal at war.
    const CasinowarResultType result = CasinowarRules::result(playerPoints, dealerPoints);
    rebuildHistory();
    // result indexes both arrays, so they follow the order of the enum. It is captured by value,
    // as the banner calls cleanTable after this method has ended.
    showResultBanner(kPictures[result], kSounds[result], [this, result] { cleanTable(result); });
}

void CasinowarGameScene::cleanTable(CasinowarResultType result) {
    // Both a surrender and a shown result end here. Without a settlement nothing moves, and the
    // input is not scheduled to open.
    const std::optional<CasinowarRound::Settlement> settlement = round_.settle();
    if (!settlement) {
        return;
    }
    const bool mainWon = result == PlayerWins || result == TieAtWar;
    for (CasinowarBetType area : kAreas) {
        CoinToken* stack = stacks_[area].get();
        if (!stack) {
            continue;
        }
        if (area == Main && result == Surrendered) {
            // Half comes back to the player; the other half goes to the house.
            const int32_t skin = stack->getSkin();
            // The skin was read first because the stack is emptied here and built again from one
            // token. With 50 surrendered out of 100, the stack becomes a 50 for the player and its
            // clone a 50 for the house.
            stack->reset();
            stack->addToken(settlement->surrendered, skin, nullptr);
            if (Ref<CoinToken> half = stack->getTopTokenClone()) {
                // The clone starts on the same spot and layer, so the stake seems to split in two.
                half->setPosition(stack->getPosition());
                table_->addChild(half, stack->getLocalZOrder());
                TableKit::flyAway(half.get(), toHouse(), TableKit::FastFlySpeed);
            }
            TableKit::flyAway(stack, toPlayer(), TableKit::FlySpeed);
        } else if ((area == Main && mainWon) || (area == War && result == TieAtWar)) {
            TableKit::flyAway(stack, toPlayer(), TableKit::FlySpeed);
        } else {
            TableKit::flyAway(stack, toHouse(), TableKit::FastFlySpeed);
        }
        // Emptied so that the next round's first chip on this area starts a stack of its own.
        stacks_[area].reset();
    }
    player_->removeCards(kSettleDelay, true);
    dealer_->removeCards(kSettleDelay, true);
    // Each lost stake earns experience of its own, and so does the surrendered half handed back.
    std::vector<int32_t> experienceStakes(settlement->lost.begin(), settlement->lost.end());
    if (settlement->surrendered > 0) {
        experienceStakes.push_back(settlement->surrendered);
    }
    TableEconomy::settle(*this, GAME_CASINO_WAR, settlement->credit, settlement->roundWinnings,
                         experienceStakes);
    logGame("CasinowarGameScene --> round is finished!");
    TableEconomy::pacePopups(*this, TableEconomy::CasinowarRating);
    // The table stays shut for two seconds while chips and cards leave, then bets are taken again.
    runAction(
        Sequence::create({DelayTime::create(kInputDelay), CallFunc::create([this] { enableInput(true); })}));
}
