#pragma once
// A group of one to five cards classified as a Big Two combination, and whether it may be played
// over another. A player creates one for a single decision and drops it; it keeps no reference to
// the cards. The order of the cards never changes a result.

#include <array>
#include <cstdint>
#include <span>

// The order of the values is the order of strength among five-card combinations.
enum CardPairInfo : int32_t {
    CARD_PAIR_NONE = 0,
    CARD_PAIR_SINGLE = 1,
    CARD_PAIR_PAIR = 2,
    CARD_PAIR_TRIPLE = 3,
    CARD_PAIR_STRAIGHT = 4,
    CARD_PAIR_FLUSH = 5,
    CARD_PAIR_FULL_HOUSE = 6,
    CARD_PAIR_FOUR_OF_A_KIND = 7,
    CARD_PAIR_STRAIGHT_FLUSH = 8,
};

inline constexpr size_t CardPairCount = 9;

// The titles by category; index 0 is empty.
extern const std::array<const char*, CardPairCount> gCardPairTitle;

class Big2PokerModel {
public:
    using Cards = std::span<const int32_t>;

    explicit Big2PokerModel(Cards cards) { setCard(cards); }

    // A card number outside the deck or given twice makes the group no combination: such a group
    // can only come from a damaged or hostile record.
    void setCard(Cards cards);

    int32_t getCardPairInfo() const { return m_cardPairInfo; }
    int32_t getCardCount() const { return m_cardCount; }
    int32_t getHighestCardWeight() const { return m_highestCardWeight; }
    int32_t getCardSuit() const { return m_cardSuit; }

    // Whether this combination may be played over the previous one; null means a free lead.
    bool canGo(const Big2PokerModel* previous) const;

    // The classifier of the hint search and of the end-of-game extras: it reports no single card,
    // reports four equal cards alone as four of a kind, and four equal cards with a fifth as none.
    static int32_t getHigherCardPairFromArray(Cards cards);

    // The title of a category, 0 to 8; empty outside that range.
    static const char* getPairTitle(int32_t category);

private:
    int32_t m_cardPairInfo = CARD_PAIR_NONE;
    int32_t m_highestCardWeight = 0;
    int32_t m_cardSuit = 0;
    int32_t m_cardCount = 0;
};
