// The tournaments in the game: the screens that the shell's bars and menu open, the check of an
// entered tournament, and the popup of a finished period's result.

#include "Classes/App/AppWiring.h"
#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Shell/ShellServices.h"
#include "Classes/Tournaments/SelectModeView.h"
#include "Classes/Tournaments/TournamentResults.h"
#include "Classes/Tournaments/TournamentView.h"

namespace app {

void wireTournaments() {
    auto& shell = shellServices();
    shell.showTournaments = [](engine::Node* node) {
        if (engine::Ref<TournamentView> screen = TournamentView::create()) {
            screen->show(node);
        }
    };
    shell.showModeChooser = [](engine::Node* node, std::function<void(int32_t)> chosen) {
        engine::Ref<SelectModeView> chooser = SelectModeView::create([chosen](SelectModeView::ModeType mode) {
            if (chosen) {
                chosen(mode);
            }
        });
        if (chooser) {
            chooser->show(node);
        }
    };
    shell.checkTournament = [](const std::string& tournamentId) {
        PlayfabHelper::getInstance()->GetLeaderboardAround(tournamentId, "", {});
    };
    PlayfabHelper::getInstance()->setTournamentResultPresenter(presentTournamentResult);
}

} // namespace app
