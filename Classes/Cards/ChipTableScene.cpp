/*
 * Carries what the chip tables share: building the felt, moving chips, the common buttons, and the
 * frame around a round. A derived scene supplies the areas and the round through stackArea,
 * placeChip, takeChip, stakeOn and similar hooks. A hook is asked first and the chips on the felt
 * change after it answers Done, which keeps stacks_ in line with the round's stakes. buildFelt has
 * to run before the other methods, since they use the felt, the buttons and the chip column it
 * creates.
 */
#include "Classes/Cards/ChipTableScene.h"

#include "Classes/Cards/TableEconomy.h"
#include "Classes/Cards/TableKit.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;

namespace {
constexpr float kAway = 100;
// The banner takes 0.25 to grow, 1.0 to hold and 0.12 to fade, 1.37 in all, so it is gone just
// before the table is cleared at 1.5.
constexpr float kSettleDelay = 1.5f;
constexpr float kResultStartScale = 0.5f;
constexpr float kResultGrow = 0.25f;
constexpr float kResultHold = 1.0f;
constexpr float kResultFade = 0.12f;
constexpr uint8_t kDimmedOpacity = 127;
constexpr int32_t kRebetSkin = 3;
constexpr float kLogoInset = 15;
constexpr float kLogoBelowTop = 120;

} // namespace

// One empty slot for each area. The size of stacks_ is the area count wherever the class walks or
// checks areas.
ChipTableScene::ChipTableScene(int32_t areaCount, std::string theme)
    : theme_(std::move(theme))
    , stacks_(static_cast<size_t>(areaCount)) {}

// The felt, row, column and top bar are owned by their parent nodes; the members set here are
// plain pointers for later use. The button row is returned so that a game can add buttons of its
// own.
Node* ChipTableScene::buildFelt(const Felt& felt) {
    dimButtons_ = felt.dimButtons;
    stackZ_ = felt.stackZ;
    const Stage& stage = Stage::shared();
    const Size win = stage.getWinSize();
    const Vec2 origin = stage.getVisibleOrigin();

    Ref<Picture> table = Picture::create(felt.background);
    table->setPosition(win.width / 2, win.height / 2);
    addChild(table);
    table_ = table.get();
    const Size size = table->getContentSize();
    // Runs after table_ is set, and the hands join the felt ahead of the logo, buttons and chips.
    if (felt.addHands) {
        felt.addHands(*table);
    }

    Ref<Picture> logo = Picture::create(fmt::format("ui/Cities/{}/logo.png", theme_));
    logo->setAnchorPoint({0, 0.5f});
    logo->setPosition(origin.x + kLogoInset, size.height - kLogoBelowTop);
    table->addChild(logo);

    // topBar_ stays null if the bar cannot be made, which is why enableTableInput tests it.
    if (Ref<TopBar> top = TopBar::create([this] { onBackButtonPressed(); })) {
        top->setPosition(size.width / 2, size.height);
        addChild(top, TopBarZ);
        topBar_ = top.get();
    }

    const auto listener = [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); };
    Ref<Node> row = Node::create();
    row->setPosition(size.width / 2, ButtonRowY);
    table->addChild(row);
    // The order fixes the indexes used below: 0 is clear, 1 is deal and 2 is rebet.
    buttons_ = TableKit::buildButtonRow(*row, felt.buttonFolder, {"clear", "deal", "rebet"},
                                        felt.pressedPictures, listener);

    Ref<Node> column = Node::create();
    column->setPosition(origin);
    table->addChild(column);
    chipColumn_ = column.get();
    chips_ = TableKit::buildChipColumn(
        *column, felt.chipValues,
        [this](CoinToken::CoinTokenEvent event, CoinToken* token) { return onTokenAction(event, token); });

    history_.build(*table, listener);
    return row.get();
}

// A point kAway below the felt, in its own coordinates; toHouse is its match above the top edge.
Vec2 ChipTableScene::toPlayer() const {
    return {table_->getContentSize().width / 2, -kAway};
}

Vec2 ChipTableScene::toHouse() const {
    const Size size = table_->getContentSize();
    return {size.width / 2, size.height + kAway};
}

// Expects a token without a parent and an empty slot, as the token is added to the felt and
// written over the slot. It lands in the middle of the area: baccarat's player rectangle, 176 by
// 141 from (419, 165), gives (507, 235.5).
void ChipTableScene::placeStack(int32_t area, const Ref<CoinToken>& stack) {
    const Rect rect = stackArea(area);
    stack->setType(CoinToken::BetToken);
    stack->setCallback(
        [this](CoinToken::CoinTokenEvent event, CoinToken* token) { return onTokenAction(event, token); });
    stack->setBetPlace(area);
    stack->setScale(1);
    stack->setPosition(rect.midX(), rect.midY());
    table_->addChild(stack, stackZ_);
    stacks_[static_cast<size_t>(area)] = stack;
}

bool ChipTableScene::handleChip(CoinToken::CoinTokenEvent event, CoinToken* chip) {
    if (!chip) {
        return false;
    }
    if (event == CoinToken::TokenDropped) {
        // The chip's position is relative to its own parent, so it goes through world space to be
        // compared with areas given in the felt's coordinates.
        const Vec2 world = chip->getParent()->convertToWorldSpace(chip->getPosition());
        const Vec2 at = table_->convertToNodeSpace(world);
        // The first area that takes chips and contains the point decides. If two overlapped, the
        // lower index would win, and a refusal there ends the search.
        for (int32_t area = 0; area < static_cast<int32_t>(stacks_.size()); ++area) {
            if (!takesChips(area) || !stackArea(area).contains(at)) {
                continue;
            }
            // Refused past the deal, or when the round's payout would not fit in the credit.
            if (placeChip(area, chip->getTotalValue()) != RoundAnswer::Done) {
                return false;
            }
            // Holds the chip alive while it is taken from its parent, which may own the last other
            // reference.
            Ref<CoinToken> copy(chip);
            if (CoinToken* stack = stacks_[static_cast<size_t>(area)].get()) {
                stack->addToken(copy->getTotalValue(), copy->getSkin(), copy->getSourceToken());
                copy->removeFromParent();
            } else {
                copy->removeFromParent(false);
                placeStack(area, copy);
            }
            // With a bet down there is something to clear, and rebet may replace it.
            buttons_[0]->setEnabled(true);
            buttons_[2]->setEnabled(true);
            return true;
        }
        return false;
    }
    if (event == CoinToken::BetTokenTapped) {
        const int32_t area = chip->getBetPlace();
        // The checks go from left to right: the area must be valid and the stack not empty before
        // its top chip is read. From chips of 100, 25 and 5, a tap takes the 5 off the stake.
        if (area < 0 || area >= static_cast<int32_t>(stacks_.size()) || chip->chips().empty() ||
            takeChip(area, chip->chips().back().value) != RoundAnswer::Done) {
            return false;
        }
        // True means the last chip went, so the slot is freed and the next drop starts a new
        // stack.
        if (chip->popToken()) {
            stacks_[static_cast<size_t>(area)].reset();
        }
        return true;
    }
    return false;
}

// Clears the picture alone; the round's stakes must already have been changed by clearBets or
// rebetBets.
void ChipTableScene::clearStacks() {
    for (auto& stack : stacks_) {
        if (CoinToken* token = stack.get()) {
            TableKit::flyAway(token, toPlayer(), TableKit::FlySpeed);
        }
        stack.reset();
    }
}

bool ChipTableScene::handleTableButton(const std::string& name) {
    if (name == "history") {
        history_.toggle();
    } else if (name == "clear") {
        if (clearBets() == RoundAnswer::Done) {
            buttons_[0]->setEnabled(false);
            buttons_[2]->setEnabled(true);
            clearStacks();
        }
    } else if (name == "rebet") {
        if (rebetBets() != RoundAnswer::Done) {
            // A refused rebet still counts as handled, because the return value tells whether the
            // name was known, not whether it worked.
            return true;
        }
        buttons_[2]->setEnabled(false);
        buttons_[0]->setEnabled(true);
        // Chips of the old bets go first, since stakeOn now reports the stakes rebetBets has
        // restored and each area gets one fresh stack for them.
        clearStacks();
        for (int32_t area = 0; area < static_cast<int32_t>(stacks_.size()); ++area) {
            const Credit amount = stakeOn(area);
            // Areas without a stake are passed by, and so is one that takes no dropped chips, such
            // as the war area.
            if (amount <= 0 || !takesChips(area)) {
                continue;
            }
            Ref<CoinToken> stack = CoinToken::create(amount, CoinToken::BetToken, kRebetSkin,
                                                     chips_.empty() ? nullptr : chips_.front().get());
            placeStack(area, stack);
            // The stake comes back from the player's side of the table, with its sound on landing.
            const Vec2 spot = stack->getPosition();
            stack->setPosition(toPlayer());
            TableKit::glideTo(stack.get(), spot);
        }
    } else {
        // An unknown name, such as deal, is left for the derived scene.
        return false;
    }
    return true;
}

void ChipTableScene::PlayBackgroundMusic() {
    AudioManager::getInstance()->PlayBackgroundMusic("music/BackgroundMusic/Ingame");
}

void ChipTableScene::showPlaceBet() {
    TableEconomy::showNotice(*this, PlaceBetText);
}

void ChipTableScene::showNotEnoughView() {
    TableEconomy::showNotEnough(*this);
}

// Turns the round's answer into what the player sees. A missing bet and too few coins each get a
// notice; other refusals pass silently, and in all these cases the table stays open.
bool ChipTableScene::acceptDeal(const RoundStep& step, const std::string& game) {
    if (step.answer == RoundAnswer::NoBet) {
        showPlaceBet();
        return false;
    }
    if (step.answer == RoundAnswer::NotEnough) {
        showNotEnoughView();
        return false;
    }
    if (step.answer != RoundAnswer::Done) {
        return false;
    }
    // A deal's coins are negative, so -50 becomes a stake of 50. The input is shut in the same
    // call, before the caller deals a card.
    TableEconomy::takeStake(*this, game, -step.coins);
    enableTableInput(false);
    return true;
}

void ChipTableScene::enableTableInput(bool on) {
    if (topBar_) {
        topBar_->setEnabled(on);
    }
    chipColumn_->setVisible(on);
    for (const Ref<CoinToken>& chip : chips_) {
        chip->setEnabled(on);
    }
    for (Button* button : buttons_) {
        button->setEnabled(on);
        // Baccarat asks for dimmed buttons, which stay in view; otherwise the row disappears while
        // the input is shut.
        if (dimButtons_) {
            button->setOpacity(on ? 255 : kDimmedOpacity);
        } else {
            button->setVisible(on);
        }
    }
    for (int32_t area = 0; area < static_cast<int32_t>(stacks_.size()); ++area) {
        // Covers the stacks as well, so a tap cannot take back a stake during the round.
        if (CoinToken* stack = stacks_[static_cast<size_t>(area)].get(); stack && takesChips(area)) {
            stack->setEnabled(on);
        }
    }
}

void ChipTableScene::showResultBanner(const char* picture, const char* sound,
                                      std::function<void()> cleanTable) {
    AudioManager::getInstance()->PlaySoundEffect(sound, false);
    Ref<Picture> banner = Picture::create(picture);
    banner->setName("result");
    const Size size = table_->getContentSize();
    banner->setPosition(size.width / 2, size.height / 2);
    banner->setOpacity(0);
    banner->setScale(kResultStartScale);
    table_->addChild(banner, ResultZ);
    // The growth and fade-in run side by side, then the banner waits, fades and removes itself
    // from the felt.
    banner->runAction(Sequence::create(
        {Ease::create(Easing::SineIn,
                      Spawn::create({ScaleTo::create(kResultGrow, 1), FadeIn::create(kResultGrow)})),
         DelayTime::create(kResultHold), Ease::create(Easing::SineOut, FadeOut::create(kResultFade)),
         RemoveSelf::create()}));
    // Runs on the scene rather than on the banner, which has removed itself by then. The caller's
    // step must open the input again at its end.
    runAction(Sequence::create({DelayTime::create(kSettleDelay), CallFunc::create(std::move(cleanTable))}));
}
