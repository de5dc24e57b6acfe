/*
 * Lists the combinations a hand offers, sorted into one list per category. findCardPairs works on
 * a sorted copy of the hand: short runs give the groups of equal cards, and addFiveCardChoices
 * adds the five-card ones. Both leave the judgement to Big2PokerModel::getHigherCardPairFromArray.
 * The order in which groups are found is the order in each list.
 */
#include "Classes/Capsa/Rules/CapsaHints.h"

#include <algorithm>

namespace capsa {

namespace {

constexpr size_t FiveCards = 5;

// Visits every choice of five of the sorted cards, indices increasing, each choice once.
void addFiveCardChoices(const std::vector<int32_t>& sorted, CardPairLists& lists) {
    const size_t count = sorted.size();
    // Besides having nothing to choose from, a shorter hand would make the unsigned count -
    // FiveCards below wrap round.
    if (count < FiveCards) {
        return;
    }
    std::array<size_t, FiveCards> index{0, 1, 2, 3, 4};
    for (;;) {
        CardGroup group;
        group.reserve(FiveCards);
        for (size_t at : index) {
            group.push_back(sorted[at]);
        }
        const int32_t category = Big2PokerModel::getHigherCardPairFromArray(group);
        // Lets through straights, flushes, full houses and straight flushes.
        if (category > CARD_PAIR_TRIPLE && category != CARD_PAIR_FOUR_OF_A_KIND) {
            lists[static_cast<size_t>(category)].push_back(std::move(group));
        }
        // The next choice: raise the last index that can still move, and line up those after it.
        size_t position = FiveCards;
        // Place p, counted from 0, can reach at most count - 5 + p. With six cards and indices
        // 0,1,2,4,5 the last two are at their limits, so the third rises to 3 and the rest line up
        // as 0,1,3,4,5. When all five are at their limits, the search is over.
        while (position > 0 && index[position - 1] == count - FiveCards + position - 1) {
            --position;
        }
        if (position == 0) {
            return;
        }
        ++index[position - 1];
        for (size_t after = position; after < FiveCards; ++after) {
            index[after] = index[after - 1] + 1;
        }
    }
}

} // namespace

CardPairLists findCardPairs(std::span<const int32_t> hand) {
    std::vector<int32_t> sorted(hand.begin(), hand.end());
    std::sort(sorted.begin(), sorted.end());
    CardPairLists lists;
    for (size_t size = 2; size <= 4 && size <= sorted.size(); ++size) {
        // Runs overlap: three equal cards a, b, c give the pairs a-b and b-c as well as the
        // triple.
        for (size_t start = 0; start + size <= sorted.size(); ++start) {
            const std::span<const int32_t> run(sorted.data() + start, size);
            const int32_t category = Big2PokerModel::getHigherCardPairFromArray(run);
            if (category > CARD_PAIR_SINGLE) {
                lists[static_cast<size_t>(category)].emplace_back(run.begin(), run.end());
            }
        }
    }
    addFiveCardChoices(sorted, lists);
    return lists;
}

} // namespace capsa
