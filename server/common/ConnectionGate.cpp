/*
 * Counts open connections in total and by address under one mutex, and hands out a Pass for each
 * one admitted. The pass gives its place back through leave() when it is released, overwritten or
 * destroyed, so callers never lower the counts themselves.
 */
#include "server/common/ConnectionGate.h"

#include <sys/resource.h>

#include <algorithm>
#include <utility>

namespace server {

size_t connectionShare(size_t services, size_t reserve) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        limit.rlim_cur = 1024;
    }
    // With a limit of 1024, a reserve of 256 and two services, each gets 768 / 2 = 384. The
    // comparison keeps the unsigned subtraction from wrapping.
    const size_t usable = static_cast<size_t>(limit.rlim_cur) > reserve ? limit.rlim_cur - reserve : 0;
    // A process started with a tiny limit still gets a few connections for each service.
    return std::max<size_t>(usable / std::max<size_t>(services, 1), 16);
}

ConnectionGate::ConnectionGate(size_t share, size_t perAddress)
    : share_(share)
    , perAddress_(perAddress) {}

ConnectionGate::Pass ConnectionGate::admit(const std::string& address) {
    const std::lock_guard lock(mutex_);
    if (open_ >= share_) {
        return {};
    }
    size_t& fromAddress = byAddress_[address];
    if (fromAddress >= perAddress_) {
        return {};
    }
    ++fromAddress;
    ++open_;
    return Pass(shared_from_this(), address);
}

size_t ConnectionGate::open() const {
    const std::lock_guard lock(mutex_);
    return open_;
}

void ConnectionGate::leave(const std::string& address) {
    const std::lock_guard lock(mutex_);
    --open_;
    const auto found = byAddress_.find(address);
    // An address leaves the map with its last connection, so the map does not grow with past
    // visitors.
    if (found != byAddress_.end() && --found->second == 0) {
        byAddress_.erase(found);
    }
}

ConnectionGate::Pass& ConnectionGate::Pass::operator=(Pass&& other) noexcept {
    if (this != &other) {
        // The place held so far is returned first, or it would stay counted.
        release();
        gate_ = std::move(other.gate_);
        address_ = std::move(other.address_);
    }
    return *this;
}

void ConnectionGate::Pass::release() {
    if (gate_ != nullptr) {
        // Emptying gate_ first makes a second release do nothing.
        std::exchange(gate_, nullptr)->leave(address_);
    }
}

} // namespace server
