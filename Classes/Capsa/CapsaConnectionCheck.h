#pragma once
// The connection check that the lobby and the table share. Each sends its own player a private
// chat that carries the time (a ping) and waits for it to come back: a ping still unanswered when
// the next one goes out, or an answer that took too long, shows the network-error alert until a
// timely answer hides it. A lost connection is recovered by asking the client again every second
// under a progress text. The owner keeps the timers, so that they end with it.

#include "Classes/Shell/MessageAlert.h"
#include "platform/engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>

class CapsaConnectionCheck {
public:
    static constexpr int32_t BadConnectionSeconds = 3;
    static constexpr float RecoverSeconds = 1.0F;

    explicit CapsaConnectionCheck(engine::Node& owner)
        : m_owner(owner) {}

    // Starts the ping timer under the key, unless it runs already; an earlier ping is forgotten.
    // Each tick calls the step, which sends the ping (sendPing) beside anything else it does.
    void start(const std::string& key, float interval, std::function<void(float)> step);
    void stop(const std::string& key);
    void sendPing();
    // An echo of the local player's ping: only the answer to the latest one counts.
    void handleEcho(const std::string& message);

    void showNetworkError();
    void hideNetworkError();

    // Runs the step every second under the key, showing the progress text, until unscheduled.
    void scheduleRecover(const std::string& key, const std::string& progressText,
                         std::function<void(float)> step);
    void unscheduleRecover(const std::string& key);

private:
    engine::Node& m_owner;
    engine::Ref<MessageAlert> m_networkErrorAlert;
};
