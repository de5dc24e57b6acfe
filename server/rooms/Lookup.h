#pragma once
// The answer of "GET /lookup?api=KEY", for the backend's HTTP server to mount: 200 with
// {"address":"<dotted IPv4>"} for the service's own key, 403 for any other.

#include <string>
#include <string_view>

namespace rooms {

struct LookupReply {
    int status = 200;
    std::string body;
};

LookupReply lookupReply(std::string_view givenApiKey, std::string_view apiKey, std::string_view address);

} // namespace rooms
