#pragma once
// The informer at the left edge of the slot machine in a tournament: the time left on a clock,
// the prize tiers and pool, the participants, the player's place on a scale, the players around
// the player and the top three. It follows the tournament's current period until a newer one
// shows up.

#include "Classes/Backend/PlayfabHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/Clip.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Progress.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TournamentSideBar : public engine::Node {
public:
    using Entries = std::vector<PlayfabHelper::PlayerTournamentInfo>;

    static constexpr float UpdateSeconds = 0.5f;
    static constexpr float PlayersSeconds = 30;
    static constexpr float SlideSeconds = 0.5f;
    static constexpr uint32_t RefreshGuardSeconds = 1;
    static constexpr uint32_t RefreshEverySeconds = 5;

    enum DisplayState : int32_t { Closed = 0, Shown = 1, Expanded = 2 };

    struct TopPlayerElements {
        engine::Label* score = nullptr;
        engine::Label* name = nullptr;
        engine::Label* prize = nullptr;
        engine::Node* avatar = nullptr;
        engine::Clip* clip = nullptr;
    };

    static engine::Ref<TournamentSideBar> create(const std::vector<PlayfabHelper::RankRewardType>& rewards,
                                                 const std::string& tournamentId, uint32_t duration);
    std::string className() const override { return "TournamentSideBar"; }

    // Adds the bar to the layer, closed, with only its open tab showing at the left edge.
    void attach(engine::Node* layer);

    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    void toggle();
    void show();
    void expand();
    void close();

    void refresh();
    void update(float elapsed) override;
    void updateTotalPlayers(float elapsed);
    void updatePlayers(const Entries& entries);
    void updateTopPlayers(const Entries& entries);
    void updateUserPosition(uint32_t place);

    // Whether the period the bar follows is the one of that version and has not ended by the clock.
    // Before its first answer the bar knows no period and takes the player's word for it.
    bool isPeriodRunning(uint32_t version) const;
    // Points came when no joined period runs: the bar asks about the period at once, so that the
    // answer's result check takes the finished period's result without waiting for the next beat.
    void askAboutPeriodNow();

    DisplayState getDisplayState() const { return state; }
    uint32_t getParticipants() const { return participants; }
    uint32_t getPeriodEnd() const { return periodEnd; }
    const std::string& getTournamentId() const { return tournamentId; }
    bool isFinished() const { return finished; }
    float getMarkerY() const;

    TournamentSideBar(std::vector<PlayfabHelper::RankRewardType> rewards, std::string tournamentId,
                      uint32_t duration)
        : rewards(std::move(rewards))
        , tournamentId(std::move(tournamentId))
        , duration(duration) {}

protected:
    bool init() override;

private:
    void buildTopPanel();
    void buildPrizesPanel();
    void onAround(int error, const Entries& entries, uint32_t nextReset, uint32_t version);
    void slideTo(float x, DisplayState next, bool flipped);
    float compactX() const;
    float closedX() const;
    engine::Ref<engine::Node> avatarFor(const std::string& facebookId, float width) const;

    engine::Button* expandButton = nullptr;
    engine::Button* openButton = nullptr;
    engine::Picture* background = nullptr;
    engine::Picture* topPanel = nullptr;
    engine::Picture* marker = nullptr;
    engine::Picture* prizesPanel = nullptr;
    engine::Label* statusLabel = nullptr;
    engine::Label* participantsLabel = nullptr;
    engine::Label* placeLabel = nullptr;
    engine::Progress* clockFill = nullptr;
    engine::Node* playersContainer = nullptr;
    DisplayState state = Closed;
    std::array<TopPlayerElements, 3> topPlayers{};
    std::vector<PlayfabHelper::RankRewardType> rewards;
    std::string tournamentId;
    uint32_t participants = 0;
    uint32_t periodEnd = 0;
    uint32_t duration = 0;
    uint32_t lastRefresh = 0;
    uint32_t knownVersion = 0;
    uint32_t userPlace = 1;
    bool finished = false;
};
