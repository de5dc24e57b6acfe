#pragma once
// The game's local services in one object: the backend on HTTP (with the room service's lookup),
// and the room service on TCP and UDP, all on one address. casino-server runs it as a program;
// the game runs one inside itself when no server answers.

#include "server/backend/BackendSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace server {

struct LocalServicesOptions {
    std::string address = "127.0.0.1";
    std::filesystem::path dataDir;
    // Lets tests move the clocks and cut room connections over HTTP (the /test/ routes).
    bool testClock = false;
    // The highest share of the leading player's score that a tournament bot reaches, in percent.
    int64_t botShareLimit = 100;
    // The room service's application key. Each user's logins are signed with his own key, which
    // the user service hands to his game.
    std::string realtimeApiKey;
    // The first delay after repeated failed password logins, and the time a whole HTTP request
    // may take to arrive; tests shorten them.
    int64_t loginDelayMilliseconds = 1000;
    int64_t requestMilliseconds = 10000;
    // How long a login's ticket stays valid; tests shorten it to see a game log in again.
    int64_t ticketLifetimeSeconds = 24 * 3600;
    // The bounds of tournament points.
    int64_t tournamentReportLimit = backend::BackendSettings{}.tournamentReportLimit;
    int64_t tournamentRoundSeconds = backend::BackendSettings{}.tournamentRoundSeconds;
    // Accounts one address may make in an hour, in the backend and in the user service each.
    int64_t accountsPerHour = 50;
};

class LocalServices {
public:
    static constexpr uint16_t httpPort = 12347;
    static constexpr uint16_t roomPort = 12346;

    explicit LocalServices(LocalServicesOptions options);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Binds every service; false with the reason when one cannot be had (the others are stopped).
    bool start(std::string& error);
    void stop();

    const std::string& address() const;

    // Sets the backend's clock (GetTime, the statistics' periods) that many seconds apart from the
    // system clock, for a test driver whose game time runs apart from the wall clock.
    void setClockOffset(int64_t seconds);

private:
    static constexpr int64_t MaxClockAdvanceMilliseconds = 3600000;
    void addRoomTestRoutes();

    struct Parts;
    std::unique_ptr<Parts> parts;
};

// Whether something answers HTTP on the backend's port of that address.
bool servicesAnswer(const std::string& address);

// A loopback address of the 127.x.y.z range whose ports are free, for a private server.
std::string freeLoopbackAddress();

} // namespace server
