#pragma once
// What the slot machine needs from the folders beside it: the slot tournaments (their theme, the
// side bar, the points and the rounds under way) and the interstitial advert on the way out. The
// application fills these in; a hook left empty means that part is not in this build.

#include "platform/engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>

struct SlotsServices {
    // The theme of the slot tournament with that id, or empty when there is none.
    std::function<std::string(const std::string& tournamentId)> tournamentTheme;
    // Adds the tournament's side bar to the machine scene.
    std::function<void(engine::Node* scene, const std::string& tournamentId)> attachTournamentSideBar;
    // Adds points to the tournament's statistic; nobody waits for the answer.
    std::function<void(const std::string& tournamentId, int64_t points)> sendTournamentPoints;
    // Told when a round starts and when it has ended, so that whoever would take the player away
    // (a tournament's result) waits for the end of the round.
    std::function<void(bool running)> roundRunning;
    // The advert on leaving the machine.
    std::function<void()> showInterstitial;
};

SlotsServices& slotsServices();
