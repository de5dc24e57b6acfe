/*
 * Looks up a tournament's definition, builds the side bar from it and turns wins into reported
 * points. attachSideBar leaves a weak reference that reportWin consults to learn whether the
 * joined period still runs. Without a live bar for the same tournament, the stored version alone
 * decides.
 */
#include "Classes/Tournaments/TournamentMode.h"

#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Profile/PlayerProfile.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

TournamentConfig TournamentMode::definitionFor(const std::string& tournamentId) {
    const std::vector<TournamentConfig> definitions = tournamentDefinitions();
    if (const TournamentConfig* found = findTournament(definitions, tournamentId)) {
        return *found;
    }
    // Only the id and theme are filled in; pool and duration, which attachSideBar reads, keep
    // their defaults.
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
    // Held weakly, so this static does not keep a bar alive. An empty result is stored too and
    // replaces an earlier bar.
    sideBar = bar;
    return bar;
}

int64_t TournamentMode::joinedVersion(const std::string& tournamentId) {
    const std::string stored = PlayerProfile::getInstance()->getCollectionItem("tournaments", tournamentId);
    if (stored.empty()) {
        return -1;
    }
    return static_cast<int64_t>(std::strtoul(stored.c_str(), nullptr, 10) & 0xffffffffU);
}

void TournamentMode::reportWin(const std::string& tournamentId, uint64_t coins) {
    if (tournamentId.empty() || coins == 0) {
        return;
    }
    const int64_t joined = joinedVersion(tournamentId);
    const engine::Ref<TournamentSideBar> bar = sideBar.lock();
    const bool followed = bar && bar->getTournamentId() == tournamentId;
    // The sign is tested first, because the cast would turn -1 into version 4294967295.
    if (joined < 0 || (followed && !bar->isPeriodRunning(static_cast<uint32_t>(joined)))) {
        if (followed) {
            bar->askAboutPeriodNow();
        }
        return;
    }
    // Points are 32 bits wide: a win of 5000000000 is reported as 4294967295 instead of wrapping
    // to 705032704.
    const auto points =
        static_cast<uint32_t>(std::min<uint64_t>(coins, std::numeric_limits<uint32_t>::max()));
    PlayfabHelper::getInstance()->SendStats(tournamentId, points, [](int) {});
}
