#pragma once
// The desktop's stand-in requests on screen: the oldest waiting purchase, video, share or social
// login shows as a small panel over the running scene that says it is a stand-in and offers
// "Complete" and "Cancel". An answer given elsewhere (the test driver's) takes the panel away at
// once, as a system dialog that has closed: the next touch already reaches the game.

#include "platform/desktop/StandIn.h"

namespace app {

class StandInPanel {
public:
    // Above every dialog of the game, the shop (10,001) included.
    static constexpr int32_t PanelZ = 1'000'000;

    // Shows the requests of this queue from now on; the queue outlives the game.
    static void install(desktop::StandIn& queue);
    // Brings the panel in line with the queue: the oldest request shown, an answered one gone
    // (faded out when its own button answered it).
    static void refresh();

private:
    // Shows the oldest request, takes an answered one away, and keeps looking while any waits.
    static void update(bool fade);
    static void align(bool fade);
};

} // namespace app
