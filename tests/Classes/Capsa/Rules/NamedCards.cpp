/*
 * Turns card names into numbers by building the text of each number from 0 upward and comparing,
 * so names follow the game's own rank and suit texts; a list is split on whitespace, and one
 * unknown name throws.
 */
#include "tests/Classes/Capsa/Rules/NamedCards.h"

#include "Classes/Capsa/Rules/CardNumber.h"

#include <sstream>
#include <stdexcept>

int32_t card(const std::string& name) {
    for (int32_t number = 0; number < capsa::CardCount; ++number) {
        const std::string text = std::string(capsa::rankText(capsa::cardWeight(number))) +
                                 capsa::suitLetter(capsa::cardSuit(number));
        if (text == name) {
            return number;
        }
    }
    throw std::invalid_argument("no card named " + name);
}

std::vector<int32_t> cards(const std::string& names) {
    std::vector<int32_t> numbers;
    std::istringstream stream(names);
    std::string name;
    while (stream >> name) {
        numbers.push_back(card(name));
    }
    return numbers;
}
