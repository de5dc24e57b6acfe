#pragma once
// The base of every scene that takes part in the economy. While it lives it beats the cloud-save
// pump, and it offers the one operation through which stakes, winnings and rewards change the
// player's coins, gems and experience and reach the saved profile.

#include "Classes/Shell/ShellServices.h"
#include "platform/engine/Node.h"

#include <cstdint>
#include <vector>

class BaseScene : public engine::Node {
public:
    static constexpr float PumpSeconds = 0.5f;
    static constexpr char PumpKey[] = "playfab_update";

    std::string className() const override { return "BaseScene"; }

    // The pump's beat; the backend decides whether an upload is due.
    void updatePlayfab(float elapsed);
    // Deducts (refused when the balance is short) or adds coins and gems, adds the experience and
    // saves the profile with cloud sync. The level-up flag has no effect; the callers fold the
    // level-up bonus into the coins. Coins move in 64 bits, as the balance is kept.
    void increasePlayerValues(int64_t coins, int32_t gems, uint32_t experience, bool levelUp);
    void increaseForeignPlayersValues(const std::vector<ForeignPlayerChange>& changes);

    // The economy scene that runs now: the first direct child of the running scene that is one.
    static BaseScene* findBaseScene();
    // The one way a reward reaches the player: through the running economy scene when there is
    // one, else straight to the profile, which is saved with cloud sync either way.
    static void creditPlayer(int64_t coins, int32_t gems);

protected:
    // Every derived scene calls this first; it sizes the layer to the window and starts the pump.
    bool init() override;
    // Has the level-up celebration's pictures decoded ahead, off the frame loop, and its sound
    // decoded now: a table calls it as it enters, so that the stake or the win that raises the
    // level shows its celebration in a frame that decodes nothing.
    void prepareLevelUp();
};
