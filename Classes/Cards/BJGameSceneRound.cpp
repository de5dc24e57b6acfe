// The blackjack round on the table: chips, the deal, the player's decisions, the dealer's play and
// the settlement, each shown as timed steps over what the round's rules answered.

#include "Classes/Cards/BJGameScene.h"
#include "Classes/Cards/TableEconomy.h"
#include "Classes/Profile/GameConstants.h"
#include "Classes/Shell/AudioManager.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"

using namespace engine;

namespace {
constexpr float kHitSettle = 0.5f;
constexpr float kBustSeconds = 1.0f;
constexpr float kInsuranceSeconds = 0.5f;
constexpr float kEvenMoneySeconds = 2.0f;
constexpr float kSurrenderSeconds = 1.0f;
constexpr float kDoubleSeconds = 2.0f;
constexpr float kSplitSeconds = 3.0f;
constexpr float kFinishSeconds = 1.0f;
constexpr float kDealerStep = 0.5f;
constexpr float kPayoutStep = 0.25f;
constexpr float kCreditDelay = 2.0f;
constexpr float kNextRoundDelay = 0.5f;
constexpr int32_t kPayoutSkin = 1;
// Zero-based index: the dealer's second card, dealt in the second pass of dealStartCards and
// opened by nextHand.
constexpr int32_t kHoleCard = 1;

Ref<CoinToken> payoutChip(int32_t value) {
    return CoinToken::create(value, CoinToken::StaticToken, kPayoutSkin, nullptr);
}
} // namespace

// Chains the round's steps. A step that captures a HandView pointer relies on the seat still
// holding that hand when the delay ends; newRound drops the hands, so it must run after the other
// steps of the round.
void BJGameScene::after(float seconds, std::function<void()> step) {
    runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(step))}));
}

void BJGameScene::startNewGame() {
    // The seats are built once and serve every later round. The local references end with this
    // block, so it is the child list that keeps both seats alive behind the plain pointers player_
    // and dealer_.
    if (!player_) {
        Ref<BJDealer> dealer = BJDealer::create();
        Ref<BJPlayer> player = BJPlayer::create("You");
        const Size win = Stage::shared().getWinSize();
        dealer->setPosition(win.width / 2, win.height * DealerSeatY);
        player->setPosition(win.width / 2, win.height * PlayerSeatY);
        addChild(player, 1);
        addChild(dealer, 0);
        player_ = player.get();
        dealer_ = dealer.get();
    }
    newRound();
}

void BJGameScene::newRound() {
    // The rules reset first, then each seat drops its old hands and starts anew. The calls to
    // getHands().front() during betting and dealing depend on StartHand having run here.
    round_.newRound();
    for (BJPlayer* seat : {static_cast<BJPlayer*>(player_), static_cast<BJPlayer*>(dealer_)}) {
        seat->FinishRound();
        seat->StartHand();
    }
    // Keeps the chips shown equal to the stake in the rules: the check says yes only when round_
    // has accepted taking that value off. It is set each round because FinishRound has discarded
    // the previous view.
    player_->getHands().front()->setChipTakenCheck(
        [this](int32_t value) { return round_.takeChip(value) == RoundAnswer::Done; });
    busy_ = false;
    glow_->setVisible(false);
    enableInput(true);
    ShowPossibleActions();
}

bool BJGameScene::onBetButtonPressed(CoinToken::CoinTokenEvent, CoinToken* chip) {
    AudioManager::getInstance()->PlaySoundEffect("music/SlotsSound/TapBt", false);
    if (!player_ || !chip) {
        return false;
    }
    // The rules judge the chip against the balance before the view gets it, so a refused chip
    // never lies on the hand. No coins are booked yet; deal() takes the whole stake at once.
    switch (round_.addChip(chip->getTotalValue(), balance())) {
    case RoundAnswer::Done:
        player_->getHands().front()->addBet(chip);
        return true;
    case RoundAnswer::NotEnough:
        showNotEnoughView();
        return false;
    default:
        // Past the deal, or a stake whose payout the credit could not hold.
        return false;
    }
}

void BJGameScene::act(BlackJackActions action) {
    // Presses made while a step is being shown are dropped, not queued. Each step that sets busy_
    // must therefore lead to nextHand, checkAndPay or newRound, which clear it.
    if (busy_) {
        return;
    }
    if (action == Deal) {
        deal();
        return;
    }
    if (action == Rebet) {
        if (round_.act(Rebet, balance()).answer == RoundAnswer::Done) {
            HandView* hand = player_->getHands().front().get();
            // The old chips leave before the repeated bet is laid as one token, so a last bet of
            // 150 shows as a single 150 chip. With a last bet of 0 the hand stays empty.
            hand->grabAllTokens(0, false);
            if (round_.getLastBet() > 0) {
                Ref<CoinToken> chip =
                    CoinToken::create(round_.getLastBet(), CoinToken::StaticToken, 0, nullptr);
                hand->addBet(chip.get());
            }
        }
        return;
    }
    // Read before the action, because taking it can move the turn on. If a Hit busts hand 0 of a
    // split pair, the new card must still be read from hand 0 and shown there.
    const int32_t current = round_.getCurrent();
    HandView* hand = current >= 0 ? viewOf(static_cast<size_t>(current)) : nullptr;
    if (!hand) {
        return;
    }
    switch (action) {
    case Hit:
        if (take(Hit)) {
            busy_ = true;
            // The rules have already drawn the card, so the newest one is at the back. The table
            // stays busy until it lands and checkAndPay decides how to go on.
            const auto& cards = round_.getHands().at(static_cast<size_t>(current)).hand.getCards();
            hand->Hit(
                cards.back(), 0, [this, hand] { checkAndPay(hand); }, false);
        }
        break;
    case Stand:
    case Pass:
        if (take(action)) {
            nextHand();
        }
        break;
    case Insurance:
        if (const std::optional<RoundStep> step = take(Insurance)) {
            // A step's coins are signed from the player's side, while takeStake is given a
            // positive amount: coins of -50 become a stake of 50.
            TableEconomy::takeStake(*this, GAME_BLACK_JACK, -step->coins);
            hand->addInsurance();
            busy_ = true;
            after(kInsuranceSeconds, [this] { nextHand(); });
        }
        break;
    case EvenMoney:
        equalmoneyHand(hand);
        break;
    case Surrender:
        surrenderHand(hand);
        break;
    case Double:
        doubleHand(hand);
        break;
    case Split:
        // The rules split first and the coins are booked next; splitHand then reads both resulting
        // hands from round_.
        if (const std::optional<RoundStep> step = take(Split)) {
            TableEconomy::moveCoins(*this, step->coins);
            splitHand(hand);
        }
        break;
    default:
        break;
    }
}

// Only a lack of coins brings up a notice; other refusals pass silently and leave the action row
// as it was. On success the row is emptied, so nothing more can be chosen from it until
// ShowPossibleActions fills it again. Booking the step's coins is left to the caller.
std::optional<RoundStep> BJGameScene::take(BlackJackActions action) {
    const RoundStep step = round_.act(action, balance());
    if (step.answer == RoundAnswer::NotEnough) {
        showNotEnoughView();
        return std::nullopt;
    }
    if (step.answer != RoundAnswer::Done) {
        return std::nullopt;
    }
    actionRow_->removeAllChildren();
    return step;
}

void BJGameScene::equalmoneyHand(HandView* hand) {
    const int32_t index = indexOf(hand);
    if (index < 0) {
        return;
    }
    // Read before the action is played, so the payout chip matches the stake as it stood at the
    // decision.
    const Credit stake = round_.getHands().at(static_cast<size_t>(index)).bet;
    const std::optional<RoundStep> step = take(EvenMoney);
    if (!step) {
        return;
    }
    // Even money pays the blackjack 1:1 at once.
    hand->addPayout(payoutChip(stake), 0);
    // The delays build on each other: the payout starts at 0, the chips are gathered from 0.5
    // seconds, the cards go from 1 second and the turn moves on at 2.
    hand->grabAllTokens(kHitSettle, true);
    TableEconomy::moveCoins(*this, step->coins);
    hand->removeCards(kFinishSeconds, true);
    busy_ = true;
    after(kEvenMoneySeconds, [this] { nextHand(); });
}

void BJGameScene::surrenderHand(HandView* hand) {
    const std::optional<RoundStep> step = take(Surrender);
    if (!step) {
        return;
    }
    // The house takes half the stake and any insurance; the kept half comes back at once.
    hand->takeHalfBet(0);
    hand->takeInsurance(0);
    hand->grabAllTokens(0, true);
    TableEconomy::moveCoins(*this, step->coins);
    hand->removeCards(kHitSettle, true);
    busy_ = true;
    after(kSurrenderSeconds, [this] { nextHand(); });
}

// Talks to the round directly instead of through take(), because a balance that is too small must
// also bring the action row up again.
void BJGameScene::doubleHand(HandView* hand) {
    const int32_t index = indexOf(hand);
    if (index < 0) {
        return;
    }
    // Taken before Double changes the bet: a stake of 100 gets a second chip of 100, not one of
    // the doubled 200.
    const Credit stake = round_.getHands().at(static_cast<size_t>(index)).bet;
    const RoundStep step = round_.act(Double, balance());
    if (step.answer == RoundAnswer::NotEnough) {
        showNotEnoughView();
        ShowPossibleActions();
        return;
    }
    if (step.answer != RoundAnswer::Done) {
        return;
    }
    actionRow_->removeAllChildren();
    TableEconomy::moveCoins(*this, step.coins);
    Ref<CoinToken> chip = payoutChip(stake);
    hand->addBet(chip.get());
    // This card has no landing callback, unlike the one in Hit: the hand gets no further decision,
    // so the fixed delay below moves the turn on whatever the total is.
    hand->Hit(round_.getHands().at(static_cast<size_t>(index)).hand.getCards().back(), kHitSettle, {}, false);
    // A bust of the doubled hand is settled at the end of the round, not now.
    busy_ = true;
    after(kDoubleSeconds, [this] { nextHand(); });
}

void BJGameScene::deal() {
    const RoundStep step = round_.act(Deal, balance());
    if (step.answer == RoundAnswer::NoBet) {
        showPlaceBet();
        return;
    }
    if (step.answer == RoundAnswer::NotEnough) {
        showNotEnoughView();
        return;
    }
    if (step.answer != RoundAnswer::Done) {
        return;
    }
    // The first booking of the round: until here the chips could change without touching the
    // balance.
    TableEconomy::takeStake(*this, GAME_BLACK_JACK, -step.coins);
    actionRow_->removeAllChildren();
    enableInput(false);
    busy_ = true;
    dealStartCards();
}

void BJGameScene::dealStartCards() {
    // Two passes round the table, player then dealer, half a second apart; the dealer's second
    // card lands face down.
    HandView* player = player_->getHands().front().get();
    HandView* dealer = dealer_->getHands().front().get();
    // Only the first two cards of each side are shown here. Whatever else the dealer holds in the
    // rules is left to dealerDraws.
    const auto& playerCards = round_.getHands().front().hand.getCards();
    const auto& dealerCards = round_.getDealer().getCards();
    float delay = 0;
    for (size_t pass = 0; pass < 2; ++pass) {
        player->Hit(playerCards.at(pass), delay, {}, false);
        delay += DealStep;
        dealer->Hit(dealerCards.at(pass), delay, {}, false);
        delay += DealStep;
    }
    // The cards start at 0, 0.5, 1 and 1.5 seconds, so the state change at 2 seconds comes half a
    // second after the last one starts. A longer DealStep needs a longer CardsDealtDelay.
    scheduleOnce([this](float dt) { onStateChanged(dt, BlackjackRound::CardsDealt); }, CardsDealtDelay,
                 RoundKey);
}

void BJGameScene::onStateChanged(float, int32_t state) {
    // The rules have run the insurance round, the peek and any skipped hands already; the table
    // shows the points once the first cards lie and then the decision the round waits for.
    if (state == BlackjackRound::CardsDealt) {
        for (BJPlayer* seat : {static_cast<BJPlayer*>(player_), static_cast<BJPlayer*>(dealer_)}) {
            for (const Ref<HandView>& hand : seat->getHands()) {
                hand->showPoints(true);
            }
        }
    }
    nextHand();
}

// The common end of the timed steps. It reads the turn from round_ and not from the caller, so it
// also copes with hands the rules have skipped.
void BJGameScene::nextHand() {
    busy_ = false;
    if (round_.isFinished()) {
        // The dealer's turn: the hole card opens, and the dealer draws unless a blackjack was
        // found at the peek (the round stopped there), every player hand is bust or every one a
        // blackjack.
        busy_ = true;
        actionRow_->removeAllChildren();
        glow_->setVisible(false);
        dealer_->getHands().front()->openCard(kHoleCard);
        // A round that ended at the peek still reports DealerPeek, which tells it apart from one
        // that ended after the player's decisions.
        const bool peekFoundBlackjack = round_.getState() == BlackjackRound::DealerPeek;
        // One hand still standing is enough to make the dealer draw: a split pair with 24 and 18
        // goes to playDealer.
        if (peekFoundBlackjack || isAllBust() || isAllBlackJack()) {
            after(kFinishSeconds, [this] { onRoundFinished(); });
        } else {
            after(kDealerStep, [this] { playDealer(); });
        }
        return;
    }
    selectCurrentHand();
    ShowPossibleActions();
}

// Runs once the card of a Hit has landed. A cleared hand is bust and loses its chips, a hand that
// is otherwise no longer live passes the turn on, and a live hand gets its choices back.
void BJGameScene::checkAndPay(HandView* hand) {
    const int32_t index = indexOf(hand);
    if (index < 0) {
        return;
    }
    const BlackjackRound::SeatHand& seatHand = round_.getHands().at(static_cast<size_t>(index));
    if (seatHand.cleared) {
        after(kBustSeconds, [this, hand] { bustHand(hand); });
        return;
    }
    if (seatHand.hand.GetStatus() != Hand::Live) {
        after(kBustSeconds, [this] { nextHand(); });
        return;
    }
    busy_ = false;
    ShowPossibleActions();
}

// Moves chips and cards only. The coins left the balance when the stake was taken, so nothing is
// booked here.
void BJGameScene::bustHand(HandView* hand) {
    // The stake and any insurance go to the house at once.
    hand->takeBet(0);
    hand->takeInsurance(0);
    hand->removeCards(kHitSettle, true);
    after(kBustSeconds, [this] { nextHand(); });
}

void BJGameScene::splitHand(HandView* hand) {
    const int32_t index = indexOf(hand);
    const auto& hands = round_.getHands();
    // The rules have split already: the entry at index ends with the first hand's new card, and
    // the entry after it with the second hand's.
    HandView* added =
        index < 0 ? nullptr
                  : player_->SplitHand(index, hands.at(static_cast<size_t>(index)).hand.getCards().back(),
                                       hands.at(static_cast<size_t>(index) + 1).hand.getCards().back());
    if (!added) {
        // take() has emptied the action row, so it must be filled again for play to continue.
        ShowPossibleActions();
        return;
    }
    added->setChipTakenCheck([](int32_t) { return false; });
    busy_ = true;
    // SplitHand deals the two new cards after 1 and 2 seconds; the third second lets the last one
    // land before the next decision.
    after(kSplitSeconds, [this] { nextHand(); });
}

void BJGameScene::playDealer() {
    // The rules have drawn the dealer's cards already; each lands and opens before the next.
    dealerDraws(dealer_->getHands().front()->getCards().size());
}

// Calls itself from each card's landing callback, with shown as the index of the next card. With
// four cards in the rules and two on the table it deals cards[2], then cards[3], and at shown = 4
// ends the round.
void BJGameScene::dealerDraws(size_t shown) {
    HandView* dealer = dealer_->getHands().front().get();
    const auto& cards = round_.getDealer().getCards();
    if (shown < cards.size()) {
        dealer->Hit(
            cards[shown], 0, [this, shown] { dealerDraws(shown + 1); }, false);
        return;
    }
    after(kFinishSeconds, [this] { onRoundFinished(); });
}

void BJGameScene::onRoundFinished() {
    // Without a settlement nothing is paid and no new round is started from here.
    const std::optional<BlackjackRound::Settlement> settlement = round_.settle();
    if (!settlement) {
        return;
    }
    // One running delay spaces the chips across all hands, with winnings first and lost stakes
    // after. If hand 0 wins and hand 1 loses without insurance, the payout starts at 0 and the
    // stake is taken at 0.25; the delay ends at 0.5, so cleanTable runs at 2.5 seconds and
    // newRound at 3.
    float delay = 0;
    for (size_t i = 0; i < settlement->hands.size(); ++i) {
        const BlackjackRound::HandSettlement& result = settlement->hands[i];
        HandView* hand = viewOf(i);
        if (!hand) {
            continue;
        }
        if (result.insurancePaid > 0) {
            hand->addPayout(payoutChip(result.insurancePaid), delay);
            delay += kPayoutStep;
        }
        if (result.insuranceTaken > 0) {
            hand->takeInsurance(delay);
        }
        if (result.winnings > 0) {
            hand->addPayout(payoutChip(result.winnings), delay);
            delay += kPayoutStep;
        }
    }
    for (size_t i = 0; i < settlement->hands.size(); ++i) {
        if (settlement->hands[i].comparison == BlackjackRules::Comparison::Loses) {
            if (HandView* hand = viewOf(i)) {
                hand->takeBet(delay);
            }
            delay += kPayoutStep;
        }
    }
    // Copied into the callback because the local settlement is gone by the time the sequence
    // reaches it.
    const BlackjackRound::Settlement booked = *settlement;
    runAction(Sequence::create(
        {DelayTime::create(delay + kCreditDelay), CallFunc::create([this, booked] { cleanTable(booked); }),
         DelayTime::create(kNextRoundDelay), CallFunc::create([this] { newRound(); })}));
}

// Books the result only after the chips have been shown moving. The emptied hand views stay with
// their seats until newRound discards them, so their removal can still play.
void BJGameScene::cleanTable(const BlackjackRound::Settlement& settlement) {
    for (BJPlayer* seat : {static_cast<BJPlayer*>(player_), static_cast<BJPlayer*>(dealer_)}) {
        for (const Ref<HandView>& hand : seat->getHands()) {
            if (!seat->isDealer()) {
                hand->grabAllTokens(0, true);
            }
            hand->removeCards(0, true);
        }
    }
    glow_->setVisible(false);
    TableEconomy::settle(*this, GAME_BLACK_JACK, settlement.credit, settlement.won, settlement.lost);
    logGame("BJGameScene --> round is finished!");
    TableEconomy::pacePopups(*this, TableEconomy::BlackjackRating);
}
