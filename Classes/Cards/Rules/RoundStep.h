#pragma once
// What a table's round answers to an operation of the player, and the change of the balance it
// asks for now. The rules hold no balance: the table books each change through its scene base.

#include "Classes/Cards/Rules/Credit.h"

enum class RoundAnswer {
    Done,
    // "deal" with no stake on the table.
    NoBet,
    // The balance does not cover it.
    NotEnough,
    // The stakes would grow past what a round can pay back.
    TooLarge,
    // Not open now: a chip after the deal, an action not offered.
    Refused
};

struct RoundStep {
    RoundAnswer answer = RoundAnswer::Refused;
    // Negative for a stake taken, positive for coins handed back at once.
    Credit coins = 0;
};
