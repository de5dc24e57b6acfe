#pragma once
// The tournaments screen: the list of tournaments, each entered through its row (after the
// entrance fee when the player has not paid for the current period), and the history of the
// results taken so far.

#include "Classes/Backend/TournamentConfig.h"
#include "Classes/Tournaments/TournamentPopup.h"
#include "platform/engine/ScrollView.h"

#include <cstdint>
#include <string>
#include <vector>

class TournamentView : public TournamentPopup {
public:
    // The tag of each tab's page.
    static constexpr int32_t PageTag = 42;
    static constexpr int32_t CurrentTabZ = 100;
    static constexpr int32_t AlertZ = 100;

    static std::vector<TournamentConfig> getTournamentsData() { return tournamentDefinitions(); }

    static engine::Ref<TournamentView> create();
    std::string className() const override { return "TournamentView"; }
    void ProcessButtonAction(engine::Button* button) override;

    void onTabClicked(engine::Button* sender);
    void loadTournaments(engine::ScrollView* scroll);
    void loadHistory(engine::ScrollView* scroll);
    void onTournamentSelected(const TournamentConfig& config, uint32_t version);

protected:
    bool init() override;

private:
    void addTab(engine::Picture* background, const std::string& picture, const std::string& name,
                float headerX, float pageHeight, bool list);
    void pay(const TournamentConfig& config, uint32_t version);
    bool isCurrentPeriod(const std::string& id, uint32_t version) const;

    std::vector<engine::Ref<engine::Node>> tabs;
    engine::Node* currentTab = nullptr;
    engine::ScrollView* listScroll = nullptr;
};
