#pragma once
// The connections a service holds, each on a descriptor of the process. The HTTP services and the
// room service share one process and its limit of open descriptors, so each service holds at most
// its share of them: a flood on one port leaves the other its room to answer. Within a service's
// share, one address holds at most a few connections, so that one client cannot take the share
// from the others.
//
//     auto gate = std::make_shared<server::ConnectionGate>(server::connectionShare(), 16);
//     server::ConnectionGate::Pass pass = gate->admit(peer);
//     if (!pass) { close at once }     // else keep the pass as long as the socket is open

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace server {

// The connections one of the process's services may hold: its part of the process's limit of open
// descriptors, less a reserve for what is not a connection (databases, files, listening sockets).
size_t connectionShare(size_t services = 2, size_t reserve = 256);

// Held by shared pointer: a pass keeps its gate, so a connection may outlive the service.
class ConnectionGate : public std::enable_shared_from_this<ConnectionGate> {
public:
    ConnectionGate(size_t share, size_t perAddress);
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // One admitted connection, until it is destroyed or released; safe from any thread.
    class Pass {
    public:
        Pass() = default;
        Pass(Pass&& other) noexcept = default;
        Pass& operator=(Pass&& other) noexcept;
        ~Pass() { release(); }
        explicit operator bool() const { return gate_ != nullptr; }
        void release();

    private:
        friend class ConnectionGate;
        Pass(std::shared_ptr<ConnectionGate> gate, std::string address)
            : gate_(std::move(gate))
            , address_(std::move(address)) {}
        std::shared_ptr<ConnectionGate> gate_;
        std::string address_;
    };

    // A pass for one more connection from the address; an empty one when that address holds its
    // part already or the service its whole share.
    Pass admit(const std::string& address);
    // The connections admitted and not yet released.
    size_t open() const;
    size_t share() const { return share_; }

private:
    void leave(const std::string& address);

    const size_t share_;
    const size_t perAddress_;
    mutable std::mutex mutex_;
    size_t open_ = 0;
    std::map<std::string, size_t> byAddress_;
};

} // namespace server
