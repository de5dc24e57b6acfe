#include "Classes/Tournaments/TournamentMode.h"

#include "Classes/Backend/PlayfabHelper.h"

#include <algorithm>
#include <limits>

TournamentConfig TournamentMode::definitionFor(const std::string& tournamentId) {
    const std::vector<TournamentConfig> definitions = tournamentDefinitions();
    if (const TournamentConfig* found = findTournament(definitions, tournamentId)) {
        return *found;
    }
    TournamentConfig fallback;
    fallback.id = tournamentId;
    fallback.theme = FallbackTheme;
    return fallback;
}

engine::Ref<TournamentSideBar> TournamentMode::attachSideBar(engine::Node* layer,
                                                             const std::string& tournamentId) {
    const TournamentConfig definition = definitionFor(tournamentId);
    engine::Ref<TournamentSideBar> bar = TournamentSideBar::create(
        PlayfabHelper::getTournamentRewardsTable(definition.pool), tournamentId, definition.duration);
    if (bar) {
        bar->attach(layer);
    }
    return bar;
}

void TournamentMode::reportWin(const std::string& tournamentId, uint64_t coins) {
    if (tournamentId.empty() || coins == 0) {
        return;
    }
    const auto points =
        static_cast<uint32_t>(std::min<uint64_t>(coins, std::numeric_limits<uint32_t>::max()));
    PlayfabHelper::getInstance()->SendStats(tournamentId, points, [](int) {});
}
