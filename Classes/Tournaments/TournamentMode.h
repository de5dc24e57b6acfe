#pragma once
// What the slot machine does differently in a tournament: it plays the tournament's theme on 30
// lines, shows the side bar, reports the coins of every winning spin as points, and tells this
// side while a round runs, so that a prize taken meanwhile leads back to the menu only after it.

#include "Classes/Backend/TournamentConfig.h"
#include "Classes/Tournaments/TournamentSideBar.h"

#include <cstdint>
#include <string>

class TournamentMode {
public:
    static constexpr uint32_t Lines = 30;
    // The theme of a tournament that no definition knows.
    static constexpr char FallbackTheme[] = "theme1";

    // The definition of the id, or a default one with the fallback theme.
    static TournamentConfig definitionFor(const std::string& tournamentId);
    static std::string themeFor(const std::string& tournamentId) { return definitionFor(tournamentId).theme; }
    // Builds the side bar for the tournament and attaches it to the layer.
    static engine::Ref<TournamentSideBar> attachSideBar(engine::Node* layer, const std::string& tournamentId);
    // A spin's credited win (with its level-up bonus) as points; nothing for no win. The report is
    // not waited for. Points go only to a period the player has joined and that still runs, as the
    // side bar follows it: after its end they would count in a period he has not paid for, so the
    // bar is asked about the period instead, and its result check takes the finished one.
    static void reportWin(const std::string& tournamentId, uint64_t coins);
    // The period the player has joined (the stored version), or -1 when he has joined none.
    static int64_t joinedVersion(const std::string& tournamentId);

    static void setRoundRunning(bool running) { roundRunning = running; }
    static bool isRoundRunning() { return roundRunning; }

private:
    static inline bool roundRunning = false;
    // The bar of the machine now in tournament mode, which knows the period that runs.
    static inline engine::WeakRef<TournamentSideBar> sideBar;
};
