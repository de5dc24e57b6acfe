/*
 * Builds the fixed table of slot tournaments by value and finds an entry by a linear scan over the
 * ids. A caller keeps the returned list alive while it uses a found entry.
 */
#include "Classes/Backend/TournamentConfig.h"

namespace {
constexpr uint32_t kHour = 3600;
constexpr uint32_t kDay = 24 * kHour;
constexpr uint32_t kWeek = 7 * kDay;
// A fixed 30 days, 2592000 seconds, not a calendar month.
constexpr uint32_t kMonth = 30 * kDay;
} // namespace

std::vector<TournamentConfig> tournamentDefinitions() {
    // After the gems flag come fee, duration and pool: slots_daily_gems costs 3 gems, lasts a day
    // and has a pool of 50000.
    return {
        {"slots_hourly_coins", "theme1", "Farming in the Yard", GameType::Slots, false, 1000, kHour, 10000},
        {"slots_hourly_gems", "theme2", "Great Wall of China", GameType::Slots, true, 1, kHour, 20000},
        {"slots_daily_coins", "theme3", "One Day in Egypt", GameType::Slots, false, 3000, kDay, 30000},
        {"slots_daily_gems", "theme4", "Super Classic Day", GameType::Slots, true, 3, kDay, 50000},
        {"slots_weekly_coins", "theme5", "Christmas is coming!", GameType::Slots, false, 10000, kWeek,
         100000},
        {"slots_weekly_gems", "theme6", "A Week of Olympics", GameType::Slots, true, 10, kWeek, 200000},
        {"slots_monthly_coins", "theme7", "Ninja Town", GameType::Slots, false, 25000, kMonth, 250000},
        {"slots_monthly_gems", "theme8", "Alien Invasion", GameType::Slots, true, 25, kMonth, 500000},
    };
}

const TournamentConfig* findTournament(const std::vector<TournamentConfig>& definitions,
                                       const std::string& id) {
    for (const TournamentConfig& definition : definitions) {
        if (definition.id == id) {
            // Points into the caller's list, not to a copy.
            return &definition;
        }
    }
    return nullptr;
}
