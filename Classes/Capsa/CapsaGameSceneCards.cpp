// The cards on the table: every seat's hand and last play drawn from the room record, the local
// player's selection by touch, the category hint buttons, the button panel and the bomb bonuses.

#include "Classes/Capsa/CapsaGameScene.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/CapsaHints.h"
#include "Classes/Capsa/Rules/CapsaJson.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

using capsa::room;

// The local hand stands just above its own seat, whose picture would otherwise cover its middle,
// and just below the place of its own plays.
const SeatPoints gCardPosRatio{Vec2{0.5F, 0.27F}, Vec2{0.06F, 0.6F}, Vec2{0.5F, 0.8F}, Vec2{0.94F, 0.6F}};
// On a tablet the side hands stand further in, at 0.2 and 0.8 of the width instead of 0.06 and
// 0.94; the own and the opposite seat keep their places.
const SeatPoints gCardPosRatioForIPad{Vec2{0.5F, 0.27F}, Vec2{0.2F, 0.6F}, Vec2{0.5F, 0.8F},
                                      Vec2{0.8F, 0.6F}};
// A play lies nearer the middle than the hand it came from: the own one at 0.45 of the height
// above a hand at 0.27, the side ones at 0.25 and 0.75 of the width.
const SeatPoints gCardPosRatioForThrown{Vec2{0.5F, 0.45F}, Vec2{0.25F, 0.6F}, Vec2{0.5F, 0.6F},
                                        Vec2{0.75F, 0.6F}};
const SeatPoints gCardPosRatioForThrownForIPad{Vec2{0.5F, 0.45F}, Vec2{0.33F, 0.6F}, Vec2{0.5F, 0.6F},
                                               Vec2{0.66F, 0.6F}};

// Seconds of movement per card of distance from the middle of the row. In a hand of 13 the
// outermost cards have offset 6 and take 0.3 seconds, while the middle card takes none.
constexpr float MoveSecondsPerStep = 0.05F;
constexpr float SelectSeconds = 0.05F;
constexpr float SelectedLift = 0.25F;
constexpr float FanDegrees = 10;
constexpr float ThrownScale = 0.8F;
constexpr float PairButtonStep = 1.1F;
constexpr float PairTitleShare = 0.5F;
constexpr float PairEdgeGap = 8;

// Scales of the local hand and of the other hands; on both kinds of device the others are drawn at
// 0.8 of the local size.
struct HandScale {
    float local;
    float other;
};
constexpr HandScale PhoneHand{1.0F, 0.8F};
constexpr HandScale TabletHand{0.8F, 0.64F};

// The layout follows the record's maxplayers, not the number of seated players, so angles and
// directions do not change when somebody leaves.
uint32_t playerCount() {
    return room().maxplayers;
}

} // namespace

// Rotation of the cards in degrees for a screen position, where 0 is upright for any count. Two
// players face each other at 0 and 180, three sit at 0, 90 and 270, and four take 90 degrees per
// position.
float CapsaGameScene::getCardAngle(uint32_t count, uint32_t position) {
    if (count == 2) {
        return position == 1 ? 180.0F : 0.0F;
    }
    if (count == 3) {
        return position == 1 ? 90.0F : (position == 2 ? 270.0F : 0.0F);
    }
    return static_cast<float>(position) * 90.0F;
}

// Moves a card away from the middle of its row by offset cards of step points each. Side hands run
// along y at half the distance, the others along x. With four players, position 1, offset -2 and
// step 40, d is -80 and the card lands 40 points below base.
Vec2 CapsaGameScene::getCardPos(Vec2 base, uint32_t count, uint32_t position, float offset, float step) {
    const float d = offset * step;
    if (count == 2) {
        return {base.x + d, base.y};
    }
    if (count == 3) {
        return position == 0 ? Vec2{base.x + d, base.y} : Vec2{base.x, base.y + d / 2};
    }
    if (count == 4) {
        return position % 2 == 1 ? Vec2{base.x, base.y + d / 2} : Vec2{base.x + d, base.y};
    }
    // For other player counts there is no row: the cards of a hand all lie on the base point.
    return base;
}

// Sorts by card number and gives each card its index as z order, so that a higher card covers the
// lower one beside it. Touch selection and the fan of a play both rely on this order, the fan
// taking the last card as its root.
void CapsaGameScene::sortCardArray(CardList& cards) {
    std::stable_sort(cards.begin(), cards.end(),
                     [](const auto& a, const auto& b) { return a->getCardNumber() < b->getCardNumber(); });
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->setLocalZOrder(static_cast<int32_t>(i));
    }
}

// Rebuilds both card lists of the seats in play from the record and then draws them. Only the
// plays leave the layer at the start; hand cards are not detached here, so updateCard can slide a
// card on from where it already is.
void CapsaGameScene::updateCards() {
    auto* handler = GameHandler::getInstance();
    const size_t seats = room().seatsInPlay();
    for (size_t seat = 0; seat < seats; ++seat) {
        m_playerCards[seat].clear();
        for (const auto& card : m_thrownCards[seat]) {
            card->removeFromParent(true);
        }
        m_thrownCards[seat].clear();
    }
    for (size_t seat = 0; seat < seats; ++seat) {
        // A seat without a player is skipped after its lists were cleared, so a later draw finds
        // no cards there.
        if (room().players[seat].empty()) {
            continue;
        }
        const auto& hand = room().cards[seat];
        m_cardCountLabels[seat]->setString(hand.empty() ? "" : std::to_string(hand.size()));
        for (int32_t number : hand) {
            // A number for which the handler has no sprite is left out, so the list can be shorter
            // than the hand in the record; the label above counts the record.
            if (CardSprite* card = handler->getCard(number)) {
                if (static_cast<int32_t>(seat) == m_playerIndex) {
                    // A new record drops the local selection, and updateCard then brings the
                    // raised cards back to the base line.
                    card->setSelected(false);
                }
                m_playerCards[seat].emplace_back(card);
            }
        }
        for (int32_t number : room().throwncards[seat]) {
            if (CardSprite* card = handler->getCard(number)) {
                m_thrownCards[seat].emplace_back(card);
            }
        }
        sortCardArray(m_playerCards[seat]);
        sortCardArray(m_thrownCards[seat]);
    }
    // The hints are worked out only while the card layer is still empty. The test must come after
    // the lists are filled, because the hints read the local hand, and before the drawing below,
    // which puts cards on the layer.
    if (m_cardLayer->getChildrenCount() == 0) {
        updateAvailableCardPairs();
    }
    for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
        if (!room().players_stored[seat].empty() && !room().players[seat].empty()) {
            updateCard(seat);
            updateThrownCard(seat);
        }
    }
    // The reselect, chat and emoticon buttons belong to a seated player while his hand holds cards.
    const bool holding = m_playerIndex >= 0 && !m_playerCards[static_cast<size_t>(m_playerIndex)].empty();
    m_reselectButton->setVisible(holding);
    m_chatButton->setVisible(holding);
    m_emojiButton->setVisible(holding);
}

// The point on which the local hand rests; the selection code uses its y as the height of an
// unselected card. An unseated viewer has index -1, which is raised to 0 because the cast to
// size_t would turn it into a huge index.
Vec2 CapsaGameScene::handBaseLine() const {
    return tablePoint(gCardPosRatio, gCardPosRatioForIPad, static_cast<size_t>(std::max(0, m_playerIndex)));
}

// Lays a hand out symmetrically about its base point. Offsets run from -(count - 1) / 2 to (count
// - 1) / 2: four cards get -1.5, -0.5, 0.5 and 1.5. The step is half a scaled card width, so
// neighbours in a horizontal row overlap by half.
void CapsaGameScene::updateCard(size_t seat) {
    const uint32_t position = screenPosition(seat);
    const Vec2 base = tablePoint(gCardPosRatio, gCardPosRatioForIPad, seat);
    const float angle = getCardAngle(playerCount(), position);
    const bool local = static_cast<int32_t>(seat) == m_playerIndex;
    const HandScale scales = m_isTablet ? TabletHand : PhoneHand;
    const float scale = local ? scales.local : scales.other;
    const auto& hand = m_playerCards[seat];
    const auto count = static_cast<float>(hand.size());
    for (size_t i = 0; i < hand.size(); ++i) {
        CardSprite* card = hand[i].get();
        // A card new to the layer starts on the base point and slides outward; one already there
        // slides from its present position.
        if (card->getParent() == nullptr) {
            m_cardLayer->addChild(hand[i], static_cast<int32_t>(i));
            card->setPosition(base);
        }
        card->setRotation(angle);
        card->setScale(scale);
        card->show(local);
        const float offset = static_cast<float>(i) - (count - 1) / 2;
        const float step = card->getContentSize().width * scale / 2;
        Vec2 target = getCardPos(base, playerCount(), position, offset, step);
        if (local && card->isSelected()) {
            target.y += card->getContentSize().height * SelectedLift;
        }
        // A move still running from an earlier record would pull the card towards its old target,
        // so it is stopped first.
        card->stopAllActions();
        card->runAction(MoveTo::create(std::fabs(offset) * MoveSecondsPerStep, target));
    }
}

void CapsaGameScene::payBomb(size_t bomber, int32_t points) {
    capsa::payBomb(room(), bomber, points, m_bonusScores);
}

// A bomb is not paid when it is laid but when the same seat next lays a different play. Until then
// m_bombSeat and the weight and suit fields remember it, with -1 for none. If seat 1 lays four of
// a kind and then a pair, the pair pays it. If seat 2 lays a straight flush in between, that
// replaces the remembered bomb and seat 1 gets nothing.
void CapsaGameScene::bookBomb(size_t seat, const Big2PokerModel& play) {
    const int32_t category = play.getCardPairInfo();
    if (static_cast<int32_t>(seat) == m_bombSeat) {
        if (m_fourOfAKindWeight >= 0) {
            // The same category and weight is the remembered bomb itself seen again, and pays
            // nothing.
            if (category != CARD_PAIR_FOUR_OF_A_KIND || play.getHighestCardWeight() != m_fourOfAKindWeight) {
                payBomb(seat, capsa::FourOfAKindBombPoints);
                m_fourOfAKindWeight = -1;
                m_bombSeat = -1;
            }
        } else if (m_straightFlushWeight >= 0) {
            if (category != CARD_PAIR_STRAIGHT_FLUSH ||
                play.getHighestCardWeight() != m_straightFlushWeight ||
                play.getCardSuit() != m_straightFlushSuit) {
                payBomb(seat, capsa::StraightFlushBombPoints);
                m_straightFlushWeight = -1;
                m_straightFlushSuit = -1;
                m_bombSeat = -1;
            }
        }
    }
    // This runs after the payment on purpose: a bomber who follows four of a kind with a straight
    // flush is paid for the first, and the second becomes the bomb now waiting.
    if (category == CARD_PAIR_STRAIGHT_FLUSH &&
        (play.getHighestCardWeight() != m_straightFlushWeight || play.getCardSuit() != m_straightFlushSuit)) {
        m_straightFlushWeight = play.getHighestCardWeight();
        m_straightFlushSuit = play.getCardSuit();
        // Only one kind may wait at a time. The payment above tests four of a kind first, so a
        // weight left over here would be paid out as the wrong bomb.
        m_fourOfAKindWeight = -1;
        m_bombSeat = static_cast<int32_t>(seat);
    } else if (category == CARD_PAIR_FOUR_OF_A_KIND && play.getHighestCardWeight() != m_fourOfAKindWeight) {
        m_fourOfAKindWeight = play.getHighestCardWeight();
        m_straightFlushWeight = -1;
        m_straightFlushSuit = -1;
        m_bombSeat = static_cast<int32_t>(seat);
    }
}

// Draws a play as a fan hung on its highest card. That card is the root on the layer, and each
// lower card is a child of the next higher one, so moving or scaling the root carries the whole
// fan.
void CapsaGameScene::updateThrownCard(size_t seat) {
    logInfo("**** updateThrownCard *** for {}", seat);
    auto& played = m_thrownCards[seat];
    // An empty play leaves m_bookedPlays as it is, so a play that was taken off the table and
    // comes again with the next record is not booked twice.
    if (played.empty()) {
        return;
    }
    const std::vector<int32_t> numbers = cardNumbers(played);
    // Every property change redraws every play; a play is booked for bombs only when it is new.
    if (numbers != m_bookedPlays[seat]) {
        m_bookedPlays[seat] = numbers;
        bookBomb(seat, Big2PokerModel(numbers));
    }
    // At least 1, because the count is a divisor in the remainders below.
    const uint32_t n = std::max<uint32_t>(1, playerCount());
    const uint32_t position = screenPosition(seat);
    const float angle = getCardAngle(n, position);
    // Seats back from the current turn to this seat. With n = 4 and turn 2, seat 2 gets 0, seat 1
    // gets 1 and seat 3 gets 3. The z order n - age then puts the plays nearest before the turn on
    // top. Adding n before subtracting keeps the unsigned sum from falling below zero.
    const auto age = static_cast<int32_t>(
        (static_cast<uint32_t>(m_currentTurn) + n - static_cast<uint32_t>(seat) % n) % n);
    const size_t count = played.size();
    CardSprite* root = played.back().get();
    // The sprite may have hung in an earlier fan with a corner or edge as its anchor; the root
    // needs its centre again.
    root->setAnchorPoint({0.5F, 0.5F});
    if (root->getParent() == nullptr) {
        m_cardLayer->addChild(played.back());
    }
    if (count > 1) {
        // Half the fan's spread is added to the root, because each child turns back by FanDegrees
        // from its parent. Five cards then stand at +20, +10, 0, -10 and -20 degrees about the
        // seat's angle.
        root->setRotation(angle + FanDegrees * static_cast<float>(count - 1) * 0.5F);
        root->setLocalZOrder(static_cast<int32_t>(n) - age);
    }
    // Runs from the second highest card down to index 0. The test comes before the decrement, so a
    // single card skips the loop instead of wrapping the unsigned index.
    for (size_t i = count - 1; i-- > 0;) {
        CardSprite* card = played[i].get();
        CardSprite* above = played[i + 1].get();
        card->removeFromParent(false);
        const Size size = above->getContentSize();
        card->stopAllActions();
        // A child inherits its parent's scale, so the scale left from the hand is reset;
        // ThrownScale on the root then applies once to the whole fan.
        card->setScale(1.0F);
        card->setRotation(-FanDegrees);
        // The lower half of the fan hangs by its top right corner from the top middle of the card
        // above, the rest by the top middle from that card's top left corner. In a play of five,
        // cards 0 and 1 take the first form, cards 2 and 3 the second.
        if (i < count / 2) {
            card->setAnchorPoint({1, 1});
            card->setPosition(size.width / 2, size.height);
        } else {
            card->setAnchorPoint({0.5F, 1});
            card->setPosition(0, size.height);
        }
        above->addChild(played[i], -1);
    }
    for (const auto& card : played) {
        card->show(true);
    }
    const Vec2 base = tablePoint(gCardPosRatioForThrown, gCardPosRatioForThrownForIPad, seat);
    root->setScale(ThrownScale);
    // The fan spreads to one side of its root, so the root is moved the other way to keep the play
    // about its base point. Five cards give v = 2 and a shift of one card width; a single card
    // gives 0 and stays on the point.
    const float v = (static_cast<float>(count) - 1) / 2;
    const float shift = v * root->getContentSize().width / 2;
    Vec2 target = base;
    if (position % 2 == 1) {
        target.y += position == 1 ? -shift : shift;
    } else {
        target.x += shift;
    }
    root->stopAllActions();
    root->runAction(MoveTo::create(std::fabs(v) * MoveSecondsPerStep, target));
}

// Takes a seat's play off the table. A negative seat means look it up by name, and a name not
// found stays negative and ends in the return below.
void CapsaGameScene::removePlayerThrownCards(const std::string& name, int32_t seat) {
    if (seat < 0) {
        seat = room().getPlayerIndex(name);
    }
    if (seat < 0 || seat >= static_cast<int32_t>(CapsaRoom::SeatCount)) {
        return;
    }
    const auto index = static_cast<size_t>(seat);
    m_playerNodes[index]->showPass(false);
    // Each card is detached, not just the root, since the lower ones hang on their neighbours and
    // would keep a parent. The anchor goes back to the centre because the fan moved it.
    for (const auto& card : m_thrownCards[index]) {
        card->removeFromParent(true);
        card->setAnchorPoint({0.5F, 0.5F});
    }
    m_thrownCards[index].clear();
}

// With here set, the plays are removed on this client. Otherwise only a CLEARTHROWN message goes
// out by chat, and this call leaves the local lists alone.
void CapsaGameScene::clearThrownCards(bool here) {
    if (here) {
        for (auto& played : m_thrownCards) {
            for (const auto& card : played) {
                card->removeFromParent(true);
            }
            played.clear();
        }
        return;
    }
    capsa::Json message(cJSON_CreateObject());
    cJSON_AddStringToObject(message.get(), "TYPE", "CLEARTHROWN");
    sendChat(capsa::printJson(message.get()));
}

void CapsaGameScene::showPlayerPassed(const std::string& name) {
    const int32_t seat = room().getPlayerIndex(name);
    if (seat >= 0) {
        m_playerNodes[static_cast<size_t>(seat)]->showPass(true);
    }
}

void CapsaGameScene::selectCardByTouchPos(Vec2 location) {
    if (m_playerIndex < 0) {
        return;
    }
    const auto& hand = m_playerCards[static_cast<size_t>(m_playerIndex)];
    // Goes from the last card to the first, because later cards lie over earlier ones: the first
    // hit is the card the player sees under his finger.
    for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
        CardSprite* card = it->get();
        if (!card->getWorldBoundingBox().contains(location)) {
            continue;
        }
        // A card in motion uses up the touch. Going on with the loop would select the covered card
        // beneath it.
        if (card->getNumberOfRunningActions() > 0) {
            return;
        }
        card->setSelected(!card->isSelected());
        // The target is reckoned from the base line and not from the card's present height, so
        // repeated touches do not make it drift.
        float y = handBaseLine().y;
        if (card->isSelected()) {
            y += card->getContentSize().height * card->getScaleY() * SelectedLift;
        }
        card->stopAllActions();
        card->runAction(MoveTo::create(SelectSeconds, {card->getPositionX(), y}));
        updateButtonPanel();
        return;
    }
}

void CapsaGameScene::onReselect() {
    if (m_playerIndex >= 0) {
        const float y = handBaseLine().y;
        for (const auto& card : m_playerCards[static_cast<size_t>(m_playerIndex)]) {
            if (card->isSelected()) {
                card->setSelected(false);
                card->stopAllActions();
                card->runAction(MoveTo::create(SelectSeconds, {card->getPositionX(), y}));
            }
        }
    }
    // Nothing is selected any more, so both buttons can be switched off without going through
    // updateButtonPanel.
    m_reselectButton->setEnabled(false);
    m_goButton->setEnabled(false);
}

void CapsaGameScene::onRank() {
    showResultDialog();
}

// Finds the playable groups in the local hand and builds a button for each category, from triples
// up, that has at least one. The lists and buttons are emptied before the seat is checked, so a
// viewer without a seat keeps no hints from an earlier hand.
void CapsaGameScene::updateAvailableCardPairs() {
    for (auto& list : m_cardPairs) {
        list.clear();
    }
    m_cardPairLayer->removeAllChildren(true);
    // The positions counted through the old lists and mean nothing for the new ones.
    m_cardPairIndex = {};
    if (m_playerIndex < 0) {
        return;
    }
    const auto& hand = m_playerCards[static_cast<size_t>(m_playerIndex)];
    const capsa::CardPairLists found = capsa::findCardPairs(cardNumbers(hand));
    auto* handler = GameHandler::getInstance();
    for (size_t category = 0; category < CardPairCount; ++category) {
        for (const auto& group : found[category]) {
            CardList sprites;
            for (int32_t number : group) {
                if (CardSprite* card = handler->getCard(number)) {
                    sprites.emplace_back(card);
                }
            }
            m_cardPairs[category].push_back(std::move(sprites));
        }
    }
    Vec2 position = m_reselectButton->getPosition();
    if (m_isTablet) {
        // A tablet's hand reaches further out: the buttons keep to the screen's edge beside it.
        const float half = TextureCache::shared().measure("ui/Capsa/cardpair_placeholder.png").width / 2;
        position.x = std::min(position.x, viewPoint(0, 0).x + PairEdgeGap + half);
    }
    // Categories below a triple are listed in m_cardPairs but get no button. Buttons stack upwards
    // from the reselect button, and an empty category leaves no gap: with a height of 40 they
    // stand 44, 88 and so on above it.
    for (size_t category = CARD_PAIR_TRIPLE; category < CardPairCount; ++category) {
        if (m_cardPairs[category].empty()) {
            continue;
        }
        Ref<Button> button = Button::create("ui/Capsa/cardpair_placeholder.png");
        const float height = button->getContentSize().height;
        // The tag carries the category to onSelectCardPair, which uses it as an index after
        // checking its range.
        button->setTag(static_cast<int32_t>(category));
        button->setName(std::string("pair_") + Big2PokerModel::getPairTitle(static_cast<int32_t>(category)));
        button->setTitleFontName("fonts/Berlin.ttf");
        button->setTitleFontSize(height * PairTitleShare);
        button->setTitleText(Big2PokerModel::getPairTitle(static_cast<int32_t>(category)));
        button->addClickEventListener([this](Button* pressed) { onSelectCardPair(pressed); });
        position.y += PairButtonStep * height;
        button->setPosition(position);
        m_cardPairLayer->addChild(button);
    }
}

// Each press selects the next group of the button's category and starts over after the last: with
// three triples the presses show 0, 1, 2 and 0 again. Whatever was selected before is lowered
// first, so groups do not add up.
void CapsaGameScene::onSelectCardPair(Button* button) {
    if (m_playerIndex < 0 || button->getTag() < 0 ||
        button->getTag() >= static_cast<int32_t>(CardPairCount)) {
        return;
    }
    const auto category = static_cast<size_t>(button->getTag());
    const auto& candidates = m_cardPairs[category];
    if (candidates.empty()) {
        return;
    }
    const float base = handBaseLine().y;
    for (const auto& card : m_playerCards[static_cast<size_t>(m_playerIndex)]) {
        if (card->isSelected()) {
            card->setSelected(false);
            // The height is set at once, without animation; a move still running would overwrite
            // it.
            card->stopAllActions();
            card->setPositionY(base);
        }
    }
    for (const auto& card : candidates[m_cardPairIndex[category] % candidates.size()]) {
        card->setSelected(true);
        card->stopAllActions();
        card->setPositionY(base + card->getContentSize().height * card->getScaleY() * SelectedLift);
    }
    updateButtonPanel();
    m_cardPairIndex[category] = (m_cardPairIndex[category] + 1) % candidates.size();
}

void CapsaGameScene::showButtonPanel(bool show) {
    if (show) {
        // Refreshed before it is shown, so the buttons do not appear in the state of an earlier
        // turn.
        updateButtonPanel();
    }
    m_buttonPanel->setVisible(show);
}

// Enables the buttons for the current selection. Go depends on whether the selected cards beat the
// play of the nearest seat before the local one that has cards on the table.
void CapsaGameScene::updateButtonPanel() {
    m_passButton->setEnabled(m_playPermission);
    std::vector<int32_t> selected;
    if (m_playerIndex >= 0) {
        for (const auto& card : m_playerCards[static_cast<size_t>(m_playerIndex)]) {
            if (card->isSelected()) {
                selected.push_back(card->getCardNumber());
            }
        }
    }
    m_reselectButton->setEnabled(!selected.empty());
    // This return also covers a viewer without a seat, whose list stays empty, so the index is not
    // negative when it is cast below.
    if (selected.empty()) {
        m_goButton->setEnabled(false);
        return;
    }
    const Big2PokerModel play(selected);
    const auto local = static_cast<size_t>(m_playerIndex);
    // Looks backwards round the table: for local seat 1 of 4 it tries 0, 3 and 2. It stops before
    // coming back to the local seat, whose own last play need not be beaten.
    for (size_t back = 1; back < CapsaRoom::SeatCount; ++back) {
        const auto& previous = m_thrownCards[(local + CapsaRoom::SeatCount - back) % CapsaRoom::SeatCount];
        if (!previous.empty()) {
            const Big2PokerModel beaten(cardNumbers(previous));
            m_goButton->setEnabled(play.canGo(&beaten));
            return;
        }
    }
    // No other seat has a play on the table, so the selection is judged as an opening play.
    m_goButton->setEnabled(play.canGo(nullptr));
}
