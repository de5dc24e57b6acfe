#pragma once
// A TCP listener on a loopback address that answers every connection with fixed bytes once the
// request has arrived, or never answers at all: the misbehaving servers a client must survive.

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cloud::test {

class ScriptedServer {
public:
    // nullopt: accept and stay silent.
    explicit ScriptedServer(std::optional<std::string> answer);
    ~ScriptedServer();

    std::string url() const;

private:
    void serve();

    std::optional<std::string> answer_;
    std::string address_;
    int port_ = 0;
    int listener_ = -1;
    std::vector<int> connections_;
    std::thread thread_;
};

} // namespace cloud::test
