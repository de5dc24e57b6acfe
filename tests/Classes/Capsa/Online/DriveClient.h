#pragma once
// One game driven from outside: a casino-drive process against a shared server, with the reading
// of its visible tree that the table tests need.

#include "tests/Classes/Capsa/Online/ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace onlinetest {

struct ShownNode {
    std::string className;
    std::string name;
    std::string text;
    std::string picture;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool enabled = false;
    float midX() const { return x + width / 2; }
    float midY() const { return y + height / 2; }
};

class ShownTree {
public:
    explicit ShownTree(std::vector<ShownNode> nodes)
        : m_nodes(std::move(nodes)) {}
    const std::vector<ShownNode>& nodes() const { return m_nodes; }
    // The last (topmost) node of that name, or null.
    const ShownNode* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    bool hasClass(const std::string& className) const;
    bool enabled(const std::string& name) const;
    std::vector<const ShownNode*> all(const std::string& name) const;

private:
    std::vector<ShownNode> m_nodes;
};

class DriveClient {
public:
    DriveClient(const std::string& program, const std::string& dataDirectory, const std::string& server,
                uint32_t seed, const std::string& label);

    const std::string& label() const { return m_label; }
    // The answer to one command; "stuck" when none came.
    std::string ask(const std::string& command);
    // Asks and records a failure of the test unless the answer starts with "ok".
    std::string ok(const std::string& command);
    ShownTree tree();
    void tapAt(float x, float y);
    void kill() { m_process.kill(); }
    bool running() { return m_process.running(); }
    const std::string& logFile() const { return m_logFile; }

private:
    std::string m_label;
    std::string m_logFile;
    ChildProcess m_process;
};

// The server of a test: a casino-server on a loopback address of its own, whose room service's
// clock and connections the test may move and cut.
class ServerUnderTest {
public:
    ServerUnderTest(const std::string& program, const std::string& dataDirectory);
    const std::string& address() const { return m_address; }
    bool ready() const { return m_ready; }
    // Ends the server at once, as a crash or a lost network would.
    void kill() {
        if (m_process) {
            m_process->kill();
        }
    }
    // Moves the room service's clock on by that much.
    bool advanceRoomClock(std::chrono::milliseconds step);
    // Cuts that online user's connection as a lost one would be.
    bool dropConnection(const std::string& onlineName);

private:
    std::string m_address;
    std::unique_ptr<ChildProcess> m_process;
    bool m_ready = false;
};

} // namespace onlinetest
