// The cloud save over HTTP on loopback: several players, each on a kept-alive connection of its
// own, save as the game does (UpdateUserData with the serialized profile, then the cloud script
// that copies level and funds into the statistics) as fast as the backend answers. Beside it, as
// the floor, the same players ask GetTime, the cheapest request that still passes the ticket check
// and the backend's lock, over the same connections. Last, the reading of one save's body alone:
// the server's reader with its limits and checks beside the bare library it stands on.

#include "bench/BenchFigures.h"
#include "server/backend/BackendServer.h"
#include "server/common/JsonReader.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PLAYERS = 8;
constexpr int WARM_UP_SAVES = 10;
constexpr int SAVES = 150;
// About the size of a seasoned player's serialized profile.
constexpr size_t PROFILE_BYTES = 24 * 1024;
constexpr int READS = 2000;

struct Figures {
    std::vector<double> latencies;
    double seconds = 0;
    int failures = 0;
};

std::string quoted(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return {buffer.GetString(), buffer.GetSize()};
}

// A profile as the game writes it: JSON text, carried as a string, so that it is full of escapes.
std::string profileText(int player, int save) {
    std::string profile = "{\"player\":" + std::to_string(player) + ",\"save\":" + std::to_string(save);
    for (int key = 0; profile.size() < PROFILE_BYTES; ++key) {
        profile += ",\"slot_" + std::to_string(key) + "\":{\"spins\":" + std::to_string(key * 37 + save) +
                   ",\"name\":\"Brass Hall \\u00e9 " + std::to_string(key) + "\"}";
    }
    return profile + "}";
}

std::string saveBody(int player, int save) {
    return "{\"Data\":{\"progress\":" + quoted(profileText(player, save)) + ",\"UserExperience\":\"" +
           std::to_string(1000 + save) + "\",\"UserCoins\":\"" + std::to_string(20000 + save) +
           "\",\"UserGems\":\"10\",\"UserLevel\":\"7\"}}";
}

const char* const STATS_BODY = R"({"FunctionName":"updatePlayerStats"})";

struct Player {
    explicit Player(const std::string& url)
        : http(url) {
        http.set_keep_alive(true);
        // As the game's client does: a request's head and body leave at once.
        http.set_tcp_nodelay(true);
        http.set_read_timeout(30, 0);
    }

    bool call(const std::string& operation, const std::string& body) {
        const httplib::Headers headers{{"Authorization", "Bearer " + ticket}};
        const auto answer = http.Post(("/backend/" + operation).c_str(), headers, body, "application/json");
        return answer && answer->status == 200;
    }

    httplib::Client http;
    std::string ticket;
};

std::string ticketOf(const std::string& body) {
    const std::string key = "\"Ticket\":\"";
    const auto at = body.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + key.size();
    return body.substr(start, body.find('"', start) - start);
}

// Each player runs its share on a thread of its own; the figures are every request's delay.
template <typename Step> Figures onPlayers(std::vector<Player>& players, int rounds, Step step) {
    std::vector<std::vector<double>> delays(players.size());
    std::vector<int> failures(players.size(), 0);
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    for (size_t index = 0; index < players.size(); ++index) {
        threads.emplace_back([&, index] {
            for (int round = 0; round < rounds; ++round) {
                const auto sent = Clock::now();
                if (!step(players[index], static_cast<int>(index), round)) {
                    ++failures[index];
                }
                delays[index].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    Figures figures;
    figures.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (size_t index = 0; index < players.size(); ++index) {
        figures.latencies.insert(figures.latencies.end(), delays[index].begin(), delays[index].end());
        figures.failures += failures[index];
    }
    return figures;
}

// Microseconds per reading of the text, the best of three rounds.
template <typename Read> double readingMicroseconds(Read read) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto started = Clock::now();
        for (int i = 0; i < READS; ++i) {
            read();
        }
        best =
            std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - started).count() / READS);
    }
    return best;
}

void printReadings() {
    const std::string body = saveBody(0, 0);
    bool refused = false;
    const double checked = readingMicroseconds([&] {
        rapidjson::Document document;
        refused |= server::readJson(body, document) != server::JsonFault::None;
    });
    const double bare = readingMicroseconds([&] {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(body.data(),
                                                                                               body.size());
        refused |= document.HasParseError();
    });
    std::printf("reading one save's body (%zu bytes): %.1f us checked, %.1f us bare (%+.0f %%)%s\n",
                body.size(), checked, bare, 100.0 * (checked - bare) / bare, refused ? "; REFUSED" : "");
}

void printFigures(const char* label, const Figures& figures) {
    std::printf("%-40s %8zu %8.2f %8.2f %8.2f %10.0f %8d\n", label, figures.latencies.size(),
                bench::percentile(figures.latencies, 50), bench::percentile(figures.latencies, 99),
                bench::percentile(figures.latencies, 100),
                static_cast<double>(figures.latencies.size()) / figures.seconds, figures.failures);
}

} // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "casino-bench-http-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path dataDir = pattern;
    const std::string address = "127.0.92." + std::to_string(getpid() % 250 + 1);
    int failed = 0;
    {
        backend::BackendServer server({dataDir, false, {}, {}});
        if (!server.start(address, 0)) {
            std::fprintf(stderr, "cannot listen on %s\n", address.c_str());
            return 1;
        }
        const std::string url = "http://" + address + ":" + std::to_string(server.port());
        std::vector<Player> players;
        players.reserve(PLAYERS);
        for (int index = 0; index < PLAYERS; ++index) {
            Player& player = players.emplace_back(url);
            const auto login = player.http.Post("/backend/LoginWithAndroidDeviceID",
                                                "{\"AndroidDeviceId\":\"bench-" + std::to_string(index) +
                                                    "\",\"CreateAccount\":true}",
                                                "application/json");
            player.ticket = login ? ticketOf(login->body) : "";
            if (player.ticket.empty()) {
                std::fprintf(stderr, "login refused\n");
                return 1;
            }
        }
        const auto save = [](Player& player, int index, int round) {
            return player.call("UpdateUserData", saveBody(index, round)) &&
                   player.call("ExecuteCloudScript", STATS_BODY);
        };
        const auto time = [](Player& player, int, int) { return player.call("GetTime", "{}"); };
        onPlayers(players, WARM_UP_SAVES, save);
        const Figures saves = onPlayers(players, SAVES, save);
        const Figures floor = onPlayers(players, SAVES, time);
        failed = saves.failures + floor.failures;

        std::printf("%-40s %8s %8s %8s %8s %10s %8s\n", "", "samples", "p50 ms", "p99 ms", "max ms", "rate/s",
                    "failed");
        printFigures("cloud save (UpdateUserData + stats)", saves);
        printFigures("floor: GetTime on the same connections", floor);
        printReadings();
        std::ifstream loadFile("/proc/loadavg");
        double load = 0;
        loadFile >> load;
        std::printf("(%d players, each on a kept-alive connection, a profile of %zu KiB; every save is\n"
                    " committed to disk before its answer; %ld cores, load average %.1f)\n",
                    PLAYERS, PROFILE_BYTES / 1024, sysconf(_SC_NPROCESSORS_ONLN), load);
        server.stop();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return failed == 0 ? 0 : 1;
}
