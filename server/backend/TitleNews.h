#pragma once
// The title's news: a fixed list that ships with the server, served newest first.

#include "server/backend/Operation.h"

namespace backend {

class TitleNews {
public:
    void addOperations(OperationTable& table);
};

} // namespace backend
