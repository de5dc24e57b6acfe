#pragma once
// Shows the result of a finished tournament period on the running scene and settles it once the
// player answers: "claim" credits the prize, "close" forfeits it; either way the player goes back
// to the main menu, after the round in play, if any.

#include "Classes/Backend/PlayfabHelper.h"

void presentTournamentResult(const PlayfabHelper::TournamentResult& result,
                             PlayfabHelper::SettleResult settle);

// Replaces the running scene by the main menu's splash once no tournament round runs; nothing on
// the main menu.
void returnToMainMenu();
