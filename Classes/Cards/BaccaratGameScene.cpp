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
using BaccaratRules::BaccaratBetType;

namespace {
constexpr Size kAreaSize{176, 141};
constexpr float kAreaBottom = 165;
// Left edges of the player, banker and tie areas.
constexpr float kAreaLeft[] = {419, 771, 595};
constexpr float kDealStep = 0.5f;
constexpr float kDrawingAt = 2.0f;
constexpr float kSettleDelay = 1.5f;
constexpr float kInputDelay = 2.0f;
constexpr float kAway = 100;
constexpr float kResultStartScale = 0.5f;
constexpr float kResultGrow = 0.25f;
constexpr float kResultHold = 1.0f;
constexpr float kResultFade = 0.12f;
constexpr uint8_t kDisabledOpacity = 127;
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
    if (Ref<BaccaratGameScene> table = create(theme)) {
        scene->addChild(table);
    }
    return scene;
}

Ref<BaccaratGameScene> BaccaratGameScene::create(const std::string& theme) {
    return make<BaccaratGameScene>(theme);
}

Rect BaccaratGameScene::areaRect(BaccaratBetType area) {
    return Rect{{kAreaLeft[area], kAreaBottom}, kAreaSize};
}

bool BaccaratGameScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    chapter_ = BaccaratConfig::themeNameToChapter(theme_);
    const Stage& stage = Stage::shared();
    const Size win = stage.getWinSize();
    const Vec2 origin = stage.getVisibleOrigin();

    Ref<Picture> table = Picture::create("ui/Baccarat/background.png");
    table->setPosition(win.width / 2, win.height / 2);
    addChild(table);
    table_ = table.get();
    const Size size = table->getContentSize();

    Ref<BaccaratHand> player = BaccaratHand::create();
    player->setPosition(win.width / 2 - HandOffset, HandY);
    table->addChild(player);
    player_ = player.get();
    Ref<BaccaratHand> banker = BaccaratHand::create();
    banker->setPosition(win.width / 2 + HandOffset, HandY);
    table->addChild(banker);
    banker_ = banker.get();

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
    buttons_ = TableKit::buildButtonRow(*row, "ui/Baccarat", {"clear", "deal", "rebet"}, true, listener);

    Ref<Node> column = Node::create();
    column->setPosition(origin);
    table->addChild(column);
    chipColumn_ = column.get();
    chips_ = TableKit::buildChipColumn(
        *column, BaccaratConfig::chipValues(chapter_),
        [this](CoinToken::CoinTokenEvent event, CoinToken* token) { return onTokenAction(event, token); });

    history_.build(*table, listener);
    return true;
}

void BaccaratGameScene::onEnter() {
    BaseScene::onEnter();
    AudioManager::getInstance()->PlayBackgroundMusic("music/BackgroundMusic/Ingame");
}

void BaccaratGameScene::onBackButtonPressed() {
    Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::BaccaratCities, ""));
}

void BaccaratGameScene::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

void BaccaratGameScene::placeStack(BaccaratBetType area, const Ref<CoinToken>& stack) {
    const Rect rect = areaRect(area);
    stack->setType(CoinToken::BetToken);
    stack->setCallback(
        [this](CoinToken::CoinTokenEvent event, CoinToken* token) { return onTokenAction(event, token); });
    stack->setBetPlace(area);
    stack->setScale(1);
    stack->setPosition(rect.midX(), rect.midY());
    table_->addChild(stack);
    stacks_[area] = stack;
}

bool BaccaratGameScene::onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* chip) {
    if (!chip) {
        return false;
    }
    if (event == CoinToken::TokenDropped) {
        const Vec2 world = chip->getParent()->convertToWorldSpace(chip->getPosition());
        const Vec2 at = table_->convertToNodeSpace(world);
        for (BaccaratBetType area : kAreas) {
            if (!areaRect(area).contains(at)) {
                continue;
            }
            // Refused past the deal, or when the area's payout would not fit in the credit.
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
        const BaccaratBetType area = static_cast<BaccaratBetType>(chip->getBetPlace());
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

void BaccaratGameScene::clearStacks() {
    const Vec2 player{table_->getContentSize().width / 2, -kAway};
    for (auto& stack : stacks_) {
        if (CoinToken* token = stack.get()) {
            TableKit::flyAway(token, player, TableKit::FlySpeed);
        }
        stack.reset();
    }
}

void BaccaratGameScene::ProcessButtonAction(Button* button) {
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
        for (BaccaratBetType area : kAreas) {
            const Credit amount = round_.getStakes()[area];
            if (amount > 0) {
                placeStack(area, CoinToken::create(amount, CoinToken::BetToken, 3,
                                                   chips_.empty() ? nullptr : chips_.front().get()));
            }
        }
    } else if (name == "deal") {
        deal();
    }
}

void BaccaratGameScene::enableInput(bool on) {
    if (topBar_) {
        topBar_->setEnabled(on);
    }
    chipColumn_->setVisible(on);
    for (const Ref<CoinToken>& chip : chips_) {
        chip->setEnabled(on);
    }
    for (Button* button : buttons_) {
        button->setEnabled(on);
        button->setOpacity(on ? 255 : kDisabledOpacity);
    }
    for (auto& stack : stacks_) {
        if (CoinToken* token = stack.get()) {
            token->setEnabled(on);
        }
    }
}

void BaccaratGameScene::deal() {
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
    TableEconomy::takeStake(*this, GAME_BACCARAT, -step.coins);
    enableInput(false);
    const BaccaratRules::Coup& coup = round_.getCoup();
    float delay = 0;
    for (size_t i = 0; i < 2; ++i) {
        player_->Hit(coup.player.at(i), delay, {}, false);
        delay += kDealStep;
        banker_->Hit(coup.banker.at(i), delay, {}, false);
        delay += kDealStep;
    }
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
    std::function<void()> bankerThird = [this] {
        const BaccaratRules::Coup& dealt = round_.getCoup();
        if (dealt.banker.size() > 2) {
            banker_->Hit(
                dealt.banker[2], 0, [this] { showResult(); }, false);
        } else {
            showResult();
        }
    };
    if (coup.player.size() > 2) {
        player_->Hit(coup.player[2], 0, bankerThird, false);
    } else {
        bankerThird();
    }
}

void BaccaratGameScene::showResult() {
    static constexpr const char* kPictures[] = {"ui/Baccarat/player_win.png", "ui/Baccarat/banker_win.png",
                                                "ui/Baccarat/tie.png"};
    static constexpr const char* kSounds[] = {"music/Sounds/player_win", "music/Sounds/banker_win",
                                              "music/Sounds/tie"};
    const BaccaratBetType result = round_.getCoup().result;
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

void BaccaratGameScene::cleanTable() {
    const std::optional<BaccaratRound::Settlement> settlement = round_.settle();
    if (!settlement) {
        return;
    }
    const Size size = table_->getContentSize();
    for (BaccaratBetType area : kAreas) {
        CoinToken* stack = stacks_[area].get();
        if (!stack) {
            continue;
        }
        if (area == settlement->result) {
            TableKit::flyAway(stack, {size.width / 2, -kAway}, TableKit::FlySpeed);
        } else if (settlement->result == BaccaratRules::Tie) {
            TableKit::flyAway(stack, {size.width / 2, -kAway}, TableKit::FastFlySpeed);
        } else {
            TableKit::flyAway(stack, {size.width / 2, size.height + kAway}, TableKit::FastFlySpeed);
        }
        stacks_[area].reset();
    }
    player_->removeCards(kSettleDelay, true);
    banker_->removeCards(kSettleDelay, true);
    TableEconomy::settle(*this, GAME_BACCARAT, settlement->credit, settlement->winnings, settlement->lost);
    logGame("BaccaratGameScene --> round is finished!");
    TableEconomy::pacePopups(*this, TableEconomy::BaccaratRating);
    runAction(
        Sequence::create({DelayTime::create(kInputDelay), CallFunc::create([this] { enableInput(true); })}));
}

void BaccaratGameScene::rebuildHistory() {
    std::vector<HistoryTab::Entry> entries;
    for (BaccaratBetType result : round_.getHistory()) {
        entries.push_back(entryOf(result));
    }
    history_.rebuild(entries);
}
