#pragma once
// One backend operation: whether it needs a login's ticket and the handler that reads the request
// object and streams the members of the result object.

#include "server/backend/Database.h"
#include "server/backend/JsonFields.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace backend {

struct Call {
    // The database to use: the writer's, or for the operations that only read, a reader's.
    Database& db;
    const rapidjson::Value& request;
    // The caller's player id; empty for the operations that need no ticket.
    std::string player;
    JsonWriter& out;
    // The client's address, for the limits kept per address; may be empty.
    std::string_view peer;
    // For the operations that run outside a change: runs the work as a change of its own, committed
    // when it returns. The others are already in one and have none.
    std::function<void(const std::function<void()>&)> locked;
    // The request's idempotency key, already checked; empty when it came without one. The service
    // itself answers a repeat of a keyed change; a login uses it to tell a repeat that found the
    // account it created from a first login of that account.
    std::string_view idempotencyKey = {};
};

struct Operation {
    bool needsTicket = true;
    std::function<void(Call&)> run;
    // Run outside a change, which the operation makes through Call::locked for its reads and
    // writes, so that its slow part (a password hash) holds up no other request.
    bool unlocked = false;
    // Only reads, in one snapshot on a reader: waits for no change and holds none up.
    bool reads = false;
};

using OperationTable = std::map<std::string, Operation, std::less<>>;

} // namespace backend
