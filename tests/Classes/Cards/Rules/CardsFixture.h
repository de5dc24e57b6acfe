#pragma once
// Cards named by their codes, and a random source that replays, for the card rules' tests.

#include "Classes/Cards/Rules/CardObject.h"
#include "hostbridge/Random.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

// Open cards from codes such as "10H AS"; fails the test on a bad code.
inline std::vector<CardObject> openCards(std::string_view codes) {
    std::vector<CardObject> cards = CardObject::fromCodes(codes).value();
    for (CardObject& card : cards) {
        card.setCardOpen(true);
    }
    return cards;
}

inline std::vector<CardObject> shoeCards(std::string_view codes) {
    return CardObject::fromCodes(codes).value();
}

// Every draw of the test comes from a seeded generator, so that a failure replays.
class SeededRandom {
public:
    explicit SeededRandom(uint32_t seed)
        : engine(seed) {
        casino::setRandomSource([this] { return static_cast<uint32_t>(engine()); });
    }
    ~SeededRandom() { casino::setRandomSource({}); }
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

    uint32_t below(uint32_t bound) { return casino::arc4random_uniform(bound); }

private:
    std::mt19937 engine;
};
