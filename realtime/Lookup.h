#pragma once
// The server lookup: one HTTP GET of "<endpoint>?api=KEY[&geo=REGION]" answered by {"address": ...}.

#include <string>

namespace Realtime {

struct LookupResult {
    long status = 500;
    // The dotted address of the answer's first member when it is "address", else empty.
    std::string host;
};

// Bodies above this are cut off and the lookup counts as failed.
constexpr size_t MAX_LOOKUP_BODY = 16 * 1024;

LookupResult lookupServer(const std::string& endpoint, const std::string& apiKey, const std::string& geo,
                          long timeoutMilliseconds);

// The address from a lookup body: the first member's text when it is named "address".
std::string addressFromLookupBody(const std::string& body);

} // namespace Realtime
