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
    // A failed save is written again this often until it succeeds.
    static constexpr float SaveRetrySeconds = 2.0f;
    static constexpr int32_t SaveFailureZ = 1000;
    static constexpr char SaveFailureText[] =
        "Your progress cannot be stored on this device: its storage is full or cannot be written. The "
        "game keeps trying, and your online save keeps your coins meanwhile.";

    std::string className() const override { return "BaseScene"; }

    // The pump's beat; the backend decides whether an upload is due. It also writes a profile
    // whose last save failed again, and tells the player.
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

private:
    // Shows the notice that the profile cannot be stored, once until a save succeeds again.
    void tellSaveFailure();

    // Shared by every scene, so that the next one does not tell again what one told.
    static inline bool saveFailureTold = false;
    float sinceSaveRetry = 0;
};
