#pragma once
// One backend operation: whether it needs a login's ticket and the handler that reads the request
// object and streams the members of the result object.

#include "server/backend/JsonFields.h"

#include <functional>
#include <map>
#include <string>

namespace backend {

struct Call {
    const rapidjson::Value& request;
    // The caller's player id; empty for the operations that need no ticket.
    std::string player;
    JsonWriter& out;
};

struct Operation {
    bool needsTicket = true;
    std::function<void(Call&)> run;
};

using OperationTable = std::map<std::string, Operation, std::less<>>;

} // namespace backend
