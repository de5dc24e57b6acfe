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
constexpr Size kAreaSize{92, 92};
// Lower left corners of the main, war and tie areas.
constexpr Vec2 kAreaCorner[] = {{637, 86}, {767, 113}, {505, 113}};
// Wherever the table walks its areas, it goes main, tie, war.
constexpr CasinowarBetType kAreas[] = {Main, TieBet, War};
constexpr float kSecondCardDelay = 0.5f;
constexpr float kDecisionDelay = 1.0f;
constexpr float kWarCardStep = 0.25f;
constexpr int kWarCardsDown = 3;
constexpr float kWarDecisionDelay = 2.25f;
constexpr float kSettleDelay = 1.5f;
constexpr float kInputDelay = 2.0f;
constexpr float kAway = 100;
constexpr float kResultStartScale = 0.5f;
constexpr float kResultGrow = 0.25f;
constexpr float kResultHold = 1.0f;
constexpr float kResultFade = 0.12f;
constexpr int32_t kRebetSkin = 3;

void playEffect() {
    AudioManager::getInstance()->PlaySoundEffect("music/Sounds/effect", false);
}

// A stack glides onto its area at the speed stacks fly to the player.
void glideTo(CoinToken* stack, Vec2 to) {
    const Vec2 from = stack->getPosition();
    const float seconds = std::hypot(to.x - from.x, to.y - from.y) / TableKit::FlySpeed;
    stack->runAction(Sequence::create({MoveTo::create(seconds, to), CallFunc::create(playEffect)}));
}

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
    if (Ref<CasinowarGameScene> table = create(theme)) {
        scene->addChild(table);
    }
    return scene;
}

Ref<CasinowarGameScene> CasinowarGameScene::create(const std::string& theme) {
    return make<CasinowarGameScene>(theme);
}

Rect CasinowarGameScene::areaRect(CasinowarBetType area) {
    return Rect{kAreaCorner[area], kAreaSize};
}

bool CasinowarGameScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    chapter_ = CasinowarConfig::themeNameToChapter(theme_);
    const Stage& stage = Stage::shared();
    const Size win = stage.getWinSize();
    const Vec2 origin = stage.getVisibleOrigin();

    Ref<Picture> table = Picture::create("ui/CasinoWar/casinowar_table.png");
    table->setPosition(win.width / 2, win.height / 2);
    addChild(table);
    table_ = table.get();
    const Size size = table->getContentSize();

    Ref<CasinowarHand> player = CasinowarHand::create();
    player->setPosition(win.width / 2, PlayerHandY);
    table->addChild(player);
    player_ = player.get();
    Ref<CasinowarHand> dealer = CasinowarHand::create();
    dealer->setPosition(win.width / 2, DealerHandY);
    table->addChild(dealer);
    dealer_ = dealer.get();

    Ref<Picture> logo = Picture::create(fmt::format("ui/Cities/{}/logo.png", theme_));
    logo->setAnchorPoint({0, 0.5f});
    logo->setPosition(origin.x + 15, size.height - 120);
    table->addChild(logo);

    if (Ref<TopBar> top = TopBar::create([this] { onBackButtonPressed(); })) {
        top->setPosition(size.width / 2, size.height);
        addChild(top, TopBarZ);
        topBar_ = top.get();
    }

    const auto listener = [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); };
    Ref<Node> row = Node::create();
    row->setPosition(size.width / 2, ButtonRowY);
    table->addChild(row);
    buttons_ = TableKit::buildButtonRow(*row, "ui/CasinoWar", {"clear", "deal", "rebet"}, false, listener);
    // The choice after a tie sits left and right of the row's centre, in place of the row.
    for (const char* name : {"surrender", "war"}) {
        const std::string picture = fmt::format("ui/CasinoWar/{}_button.png", name);
        Ref<Button> button = Button::create(picture, picture, picture);
        button->setName(name);
        button->addTouchEventListener(listener);
        const float half = button->getContentSize().width / 2;
        button->setPosition(std::string_view(name) == "war" ? half : -half, 0);
        button->setVisible(false);
        row->addChild(button);
        (std::string_view(name) == "war" ? warButton_ : surrenderButton_) = button.get();
    }

    Ref<Node> column = Node::create();
    column->setPosition(origin);
    table->addChild(column);
    chipColumn_ = column.get();
    chips_ = TableKit::buildChipColumn(
        *column, CasinowarConfig::chipValues(chapter_),
        [this](CoinToken::CoinTokenEvent event, CoinToken* token) { return onTokenAction(event, token); });

    history_.build(*table, listener);
    return true;
}

void CasinowarGameScene::onEnter() {
    BaseScene::onEnter();
    AudioManager::getInstance()->PlayBackgroundMusic("music/BackgroundMusic/Ingame");
}

void CasinowarGameScene::onBackButtonPressed() {
    Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::CasinowarCities, ""));
}

void CasinowarGameScene::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

Vec2 CasinowarGameScene::toPlayer() const {
    return {table_->getContentSize().width / 2, -kAway};
}

Vec2 CasinowarGameScene::toHouse() const {
    const Size size = table_->getContentSize();
    return {size.width / 2, size.height + kAway};
}

void CasinowarGameScene::placeStack(CasinowarBetType area, const Ref<CoinToken>& stack) {
    const Rect rect = areaRect(area);
    stack->setType(CoinToken::BetToken);
    stack->setCallback(
        [this](CoinToken::CoinTokenEvent event, CoinToken* token) { return onTokenAction(event, token); });
    stack->setBetPlace(area);
    stack->setScale(1);
    stack->setPosition(rect.midX(), rect.midY());
    table_->addChild(stack, StackZ);
    stacks_[area] = stack;
}

bool CasinowarGameScene::onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* chip) {
    if (!chip) {
        return false;
    }
    if (event == CoinToken::TokenDropped) {
        const Vec2 world = chip->getParent()->convertToWorldSpace(chip->getPosition());
        const Vec2 at = table_->convertToNodeSpace(world);
        for (CasinowarBetType area : kAreas) {
            // The war area is filled by the war alone.
            if (area == War || !areaRect(area).contains(at)) {
                continue;
            }
            // Refused past the deal, or when the round's payout would not fit in the credit.
            if (round_.placeChip(area, chip->getTotalValue()) != RoundAnswer::Done) {
                return false;
            }
            Ref<CoinToken> copy(chip);
            if (CoinToken* stack = stacks_[area].get()) {
                stack->addToken(copy->getTotalValue(), copy->getSkin(), copy->getSourceToken());
                copy->removeFromParent();
            } else {
                copy->removeFromParent(false);
                placeStack(area, copy);
            }
            buttons_[0]->setEnabled(true);
            buttons_[2]->setEnabled(true);
            return true;
        }
        return false;
    }
    if (event == CoinToken::BetTokenTapped) {
        const auto area = static_cast<CasinowarBetType>(chip->getBetPlace());
        if (chip->chips().empty() || round_.takeChip(area, chip->chips().back().value) != RoundAnswer::Done) {
            return false;
        }
        if (chip->popToken()) {
            stacks_[area].reset();
        }
        return true;
    }
    return false;
}

void CasinowarGameScene::clearStacks() {
    for (CasinowarBetType area : kAreas) {
        if (CoinToken* stack = stacks_[area].get()) {
            TableKit::flyAway(stack, toPlayer(), TableKit::FlySpeed);
        }
        stacks_[area].reset();
    }
}

void CasinowarGameScene::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "history") {
        history_.toggle();
    } else if (name == "clear") {
        if (round_.clear() == RoundAnswer::Done) {
            buttons_[0]->setEnabled(false);
            buttons_[2]->setEnabled(true);
            clearStacks();
        }
    } else if (name == "rebet") {
        if (round_.rebet() != RoundAnswer::Done) {
            return;
        }
        buttons_[2]->setEnabled(false);
        buttons_[0]->setEnabled(true);
        clearStacks();
        for (CasinowarBetType area : {Main, TieBet}) {
            const Credit amount = round_.getStake(area);
            if (amount <= 0) {
                continue;
            }
            Ref<CoinToken> stack = CoinToken::create(amount, CoinToken::BetToken, kRebetSkin,
                                                     chips_.empty() ? nullptr : chips_.front().get());
            placeStack(area, stack);
            const Vec2 spot = stack->getPosition();
            stack->setPosition(toPlayer());
            glideTo(stack.get(), spot);
        }
    } else if (name == "deal") {
        deal();
    } else if (name == "surrender") {
        if (round_.surrender() == RoundAnswer::Done) {
            showChoice(false);
            rebuildHistory();
            cleanTable();
        }
    } else if (name == "war") {
        startWar();
    }
}

void CasinowarGameScene::showChoice(bool shown) {
    surrenderButton_->setVisible(shown);
    surrenderButton_->setEnabled(shown);
    warButton_->setVisible(shown);
    warButton_->setEnabled(shown);
}

void CasinowarGameScene::enableInput(bool on) {
    if (topBar_) {
        topBar_->setEnabled(on);
    }
    chipColumn_->setVisible(on);
    for (const Ref<CoinToken>& chip : chips_) {
        chip->setEnabled(on);
    }
    for (Button* button : buttons_) {
        button->setEnabled(on);
        button->setVisible(on);
    }
    for (CasinowarBetType area : {Main, TieBet}) {
        if (CoinToken* stack = stacks_[area].get()) {
            stack->setEnabled(on);
        }
    }
    showChoice(false);
}

void CasinowarGameScene::deal() {
    const RoundStep step = round_.deal(PlayerProfile::getInstance()->getCoins());
    if (step.answer == RoundAnswer::NoBet) {
        TableEconomy::showNotice(*this, PlaceBetText);
        return;
    }
    if (step.answer == RoundAnswer::NotEnough) {
        TableEconomy::showNotEnough(*this);
        return;
    }
    if (step.answer != RoundAnswer::Done) {
        return;
    }
    TableEconomy::takeStake(*this, GAME_CASINO_WAR, -step.coins);
    enableInput(false);
    newRound();
}

void CasinowarGameScene::newRound() {
    dealer_->Hit(round_.getDealerCards().at(0), 0, {}, false);
    player_->Hit(round_.getPlayerCards().at(0), kSecondCardDelay, {}, false);
    runAction(
        Sequence::create({DelayTime::create(kDecisionDelay), CallFunc::create([this] { playRound(); })}));
}

void CasinowarGameScene::playRound() {
    if (round_.getPhase() == CasinowarRound::Phase::Decided) {
        checkWinOrLose();
        return;
    }
    // The first tie: the tie bet comes back at once with its winnings, then the player chooses.
    if (const Credit credit = round_.getTieCredit(); credit > 0) {
        TableEconomy::moveCoins(*this, credit);
        if (CoinToken* stack = stacks_[TieBet].get()) {
            TableKit::flyAway(stack, toPlayer(), TableKit::FlySpeed);
        }
        stacks_[TieBet].reset();
    }
    showChoice(true);
}

void CasinowarGameScene::startWar() {
    if (round_.isAtWar()) {
        return;
    }
    const RoundStep step = round_.war(PlayerProfile::getInstance()->getCoins());
    if (step.answer == RoundAnswer::NotEnough) {
        // The choice stays open: the player may still surrender, or try again with more coins.
        TableEconomy::showNotEnough(*this);
        return;
    }
    if (step.answer != RoundAnswer::Done) {
        return;
    }
    TableEconomy::takeStake(*this, GAME_CASINO_WAR, -step.coins);
    CoinToken* main = stacks_[Main].get();
    Ref<CoinToken> stack =
        CoinToken::create(-step.coins, CoinToken::StaticToken, main ? main->getSkin() : 0, nullptr);
    stack->setBetPlace(War);
    stack->setPosition(toPlayer());
    table_->addChild(stack, main ? main->getLocalZOrder() : StackZ);
    stacks_[War] = stack;
    const Rect rect = areaRect(War);
    glideTo(stack.get(), {rect.midX(), rect.midY()});
    showChoice(false);

    // Three cards down and one up to the dealer, then the same to the player, a quarter second apart.
    float delay = 0;
    for (CasinowarHand* hand : {dealer_, player_}) {
        const std::vector<CardObject>& cards =
            hand == dealer_ ? round_.getDealerCards() : round_.getPlayerCards();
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

void CasinowarGameScene::checkWinOrLose() {
    static constexpr const char* kPictures[] = {"ui/Baccarat/player_win.png", "ui/Baccarat/banker_win.png",
                                                "", "ui/Baccarat/tie.png"};
    static constexpr const char* kSounds[] = {"music/Sounds/player_win", "music/Sounds/banker_win", "",
                                              "music/Sounds/tie"};
    const CasinowarResultType result = round_.getHistory().front();
    rebuildHistory();
    AudioManager::getInstance()->PlaySoundEffect(kSounds[result], false);
    Ref<Picture> banner = Picture::create(kPictures[result]);
    banner->setName("result");
    const Size size = table_->getContentSize();
    banner->setPosition(size.width / 2, size.height / 2);
    banner->setOpacity(0);
    banner->setScale(kResultStartScale);
    table_->addChild(banner, ResultZ);
    banner->runAction(Sequence::create(
        {Ease::create(Easing::SineIn,
                      Spawn::create({ScaleTo::create(kResultGrow, 1), FadeIn::create(kResultGrow)})),
         DelayTime::create(kResultHold), Ease::create(Easing::SineOut, FadeOut::create(kResultFade)),
         RemoveSelf::create()}));
    runAction(
        Sequence::create({DelayTime::create(kSettleDelay), CallFunc::create([this] { cleanTable(); })}));
}

void CasinowarGameScene::cleanTable() {
    const std::optional<CasinowarRound::Settlement> settlement = round_.settle();
    if (!settlement) {
        return;
    }
    const CasinowarResultType result = settlement->result;
    const bool mainWon = result == PlayerWins || result == TieAtWar;
    for (CasinowarBetType area : kAreas) {
        CoinToken* stack = stacks_[area].get();
        if (!stack) {
            continue;
        }
        if (area == Main && result == Surrendered) {
            // Half comes back to the player; the other half goes to the house.
            const int32_t skin = stack->getSkin();
            stack->reset();
            stack->addToken(settlement->surrendered, skin, nullptr);
            if (Ref<CoinToken> half = stack->getTopTokenClone()) {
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
    runAction(
        Sequence::create({DelayTime::create(kInputDelay), CallFunc::create([this] { enableInput(true); })}));
}
