/*
 * Talks to one game process by single lines and to one server process by HTTP. Each game command
 * goes through ask, which sends a line and waits for one line back; ok adds a test failure unless
 * that line starts with "ok", and tree turns the JSON after "ok " into a ShownTree that is queried
 * without further traffic. The server is started on random loopback addresses until one attempt
 * prints that it is listening, and its address then serves both the games and the test's own
 * posts.
 */
#include "tests/Classes/Capsa/Online/DriveClient.h"

#include <algorithm>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <random>
#include <rapidjson/document.h>

namespace onlinetest {

namespace {

// Long enough for a sanitizer build on a busy machine; a game that stops answering is stuck.
constexpr std::chrono::seconds AnswerTimeout{120};
constexpr int ServerAttempts = 5;
// The port is the same for every server, so servers running side by side are told apart by their
// address alone.
constexpr int ServerHttpPort = 12347;

bool post(const std::string& address, const std::string& path, const std::string& body) {
    httplib::Client http(address, ServerHttpPort);
    // A failed connection leaves the answer empty, so it is tested before its status is read; both
    // failures give false.
    const auto answer = http.Post(path, body, "application/json");
    return answer && answer->status == 200;
}

} // namespace

bool ShownTree::hasClass(const std::string& className) const {
    return std::any_of(m_nodes.begin(), m_nodes.end(),
                       [&](const ShownNode& node) { return node.className == className; });
}

// The pointer leads into m_nodes, so the tree must outlive it: callers keep the tree in a local
// variable first.
const ShownNode* ShownTree::find(const std::string& name) const {
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) {
        if (it->name == name) {
            return &*it;
        }
    }
    return nullptr;
}

// An absent node counts as disabled, so callers may ask for a button that is not on show.
bool ShownTree::enabled(const std::string& name) const {
    const ShownNode* node = find(name);
    return node != nullptr && node->enabled;
}

std::vector<const ShownNode*> ShownTree::all(const std::string& name) const {
    std::vector<const ShownNode*> found;
    for (const ShownNode& node : m_nodes) {
        if (node.name == name) {
            found.push_back(&node);
        }
    }
    return found;
}

// m_logFile is declared before m_process and so is built first; with the members swapped, the
// process would be given an unbuilt string.
DriveClient::DriveClient(const std::string& program, const std::string& dataDirectory,
                         const std::string& server, uint32_t seed, const std::string& label)
    : m_label(label)
    , m_logFile(dataDirectory + ".log")
    , m_process(program, {"--data", dataDirectory, "--server", server, "--seed", std::to_string(seed)},
                m_logFile) {}

std::string DriveClient::ask(const std::string& command) {
    if (!m_process.send(command)) {
        return "stuck: no input";
    }
    // Standard output is the answer channel alone: the game logs to standard error, so any other
    // line there would be taken for an answer by a driver that reads one line a command.
    if (auto line = m_process.readLine(AnswerTimeout)) {
        // An "error" answer is returned without a test failure, so ask suits commands that may be
        // refused.
        if (line->starts_with("ok") || line->starts_with("error")) {
            return *line;
        }
        ADD_FAILURE() << m_label << " printed to its answer channel: " << line->substr(0, 200);
        return "stray output: " + *line;
    }
    return "stuck: no answer";
}

std::string DriveClient::ok(const std::string& command) {
    std::string answer = ask(command);
    EXPECT_TRUE(answer.starts_with("ok")) << m_label << " '" << command << "': " << answer;
    return answer;
}

ShownTree DriveClient::tree() {
    const std::string answer = ask("tree");
    std::vector<ShownNode> nodes;
    rapidjson::Document document;
    // The prefix is checked first because the parser starts three characters in, just past "ok ".
    // On failure the empty tree lets a polling caller carry on and find nothing.
    if (!answer.starts_with("ok ") || document.Parse(answer.c_str() + 3).HasParseError() ||
        !document.IsArray()) {
        ADD_FAILURE() << m_label << " tree: " << answer.substr(0, 200);
        return ShownTree({});
    }
    for (const auto& entry : document.GetArray()) {
        ShownNode node;
        node.className = entry["class"].GetString();
        node.name = entry["name"].GetString();
        node.text = entry["text"].GetString();
        node.picture = entry["picture"].GetString();
        // The box holds x, y, width and height in that order; x 100 with width 40 gives a midX of
        // 120.
        const auto& box = entry["box"];
        node.x = box[0].GetFloat();
        node.y = box[1].GetFloat();
        node.width = box[2].GetFloat();
        node.height = box[3].GetFloat();
        node.enabled = entry["enabled"].GetBool();
        nodes.push_back(std::move(node));
    }
    return ShownTree(std::move(nodes));
}

void DriveClient::tapAt(float x, float y) {
    ok(fmt::format("tap {:.1f} {:.1f}", x, y));
}

ServerUnderTest::ServerUnderTest(const std::string& program, const std::string& dataDirectory) {
    std::random_device device;
    std::mt19937 generator(device());
    std::uniform_int_distribution<int> part(20, 240);
    // Another test may hold an address: try a few before giving up.
    for (int attempt = 0; attempt < ServerAttempts && !m_ready; ++attempt) {
        m_address = fmt::format("127.{}.{}.{}", part(generator), part(generator), part(generator));
        m_process = std::make_unique<ChildProcess>(
            program, std::vector<std::string>{"--listen", m_address, "--data", dataDirectory, "--test-clock"},
            dataDirectory + ".log");
        // No line at all, or one without "listening", leaves m_ready false and the next round
        // draws a new address.
        const auto line = m_process->readLine(AnswerTimeout);
        m_ready = line && line->find("listening") != std::string::npos;
    }
}

bool ServerUnderTest::advanceRoomClock(std::chrono::milliseconds step) {
    // Doubled braces are literal braces to fmt: a step of one second is sent as {"Advance":1000}.
    return post(m_address, "/test/rooms/clock", fmt::format(R"({{"Advance":{}}})", step.count()));
}

bool ServerUnderTest::dropConnection(const std::string& onlineName) {
    // The name goes into the JSON unescaped, so it must hold no quote or backslash; Base64 text
    // meets that.
    return post(m_address, "/test/rooms/drop", fmt::format(R"({{"Name":"{}"}})", onlineName));
}

} // namespace onlinetest
