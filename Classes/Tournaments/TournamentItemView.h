#pragma once
// One row of the tournaments list: prize pool, entrance fee, the time left in the current period,
// the participants, and a mark when the player has paid for this period. It keeps itself current
// with a one-second timer and a leaderboard poll at the end of each period.

#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Backend/TournamentConfig.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Progress.h"

#include <cstdint>
#include <functional>
#include <string>

class TournamentItemView : public engine::Button {
public:
    using OnSelect = std::function<void(TournamentConfig config, uint32_t version)>;

    // A poll not answered within this time is sent again.
    static constexpr uint32_t PollGuardSeconds = 15;
    static constexpr float RefreshSeconds = 1;
    static constexpr char RefreshTimer[] = "refresh_timer";

    static engine::Ref<TournamentItemView> create(const TournamentConfig& config, OnSelect onSelect);
    std::string className() const override { return "TournamentItemView"; }

    void refreshData(float elapsed);

    // What the row knows of the current period.
    uint32_t getPeriodEnd() const { return periodEnd; }
    uint32_t getVersion() const { return version; }
    int32_t getParticipants() const { return participants; }
    bool isWaitingForData() const { return waitingForData; }

    TournamentItemView(TournamentConfig config, OnSelect onSelect)
        : tournamentId(config.id)
        , config(std::move(config))
        , onSelect(std::move(onSelect)) {}

protected:
    bool init() override;

private:
    void onAnswer(int error, const std::vector<PlayfabHelper::PlayerTournamentInfo>& entries,
                  uint32_t nextReset, uint32_t answerVersion);
    void onClicked();
    void placeFee(engine::Picture* icon, engine::Label* fee) const;

    uint32_t periodEnd = 0;
    uint32_t duration = 0;
    uint32_t version = 0;
    int32_t participants = 0;
    bool waitingForData = true;
    std::string tournamentId;
    TournamentConfig config;
    OnSelect onSelect;
    engine::Progress* progressBar = nullptr;
    engine::Label* timeLabel = nullptr;
    engine::Label* playersLabel = nullptr;
    engine::Picture* joinedMark = nullptr;
};
