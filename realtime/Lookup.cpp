/*
 * Asks an HTTP service for the game server's address. lookupServer builds the query, collects the
 * reply in a Body through the write callback, and hands it to addressFromLookupBody only after a
 * complete transfer with status 200. A nonempty host is the sign of success.
 */
#include "realtime/Lookup.h"

#include "realtime/Json.h"

#include <cjson/cJSON.h>
#include <curl/curl.h>

#include <iostream>
#include <memory>

namespace Realtime {

namespace {

struct Body {
    std::string bytes;
    bool overflowed = false;
};

// The body is collected whole and parsed once the transfer ends, since a reply may come in pieces.
size_t hostLookupCallback(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t bytes = size * count;
    // A body of exactly 16384 bytes still fits. Returning fewer bytes than were offered makes curl
    // abort the transfer with a write error.
    if (body->bytes.size() + bytes > MAX_LOOKUP_BODY) {
        body->overflowed = true;
        return 0;
    }
    body->bytes.append(data, bytes);
    return bytes;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

std::string escaped(CURL* handle, const std::string& text) {
    char* out = curl_easy_escape(handle, text.c_str(), static_cast<int>(text.size()));
    // curl_easy_escape returns null on failure, which becomes empty text; its buffer must be
    // released with curl_free.
    std::string result = out != nullptr ? out : "";
    curl_free(out);
    return result;
}

} // namespace

std::string addressFromLookupBody(const std::string& body) {
    const JsonPtr root = parseJson(reinterpret_cast<const unsigned char*>(body.data()), body.size());
    if (root == nullptr || !cJSON_IsObject(root.get())) {
        return {};
    }
    const cJSON* first = root->child;
    if (first == nullptr || first->string == nullptr || std::string_view(first->string) != "address" ||
        !cJSON_IsString(first) || first->valuestring == nullptr) {
        return {};
    }
    return first->valuestring;
}

LookupResult lookupServer(const std::string& endpoint, const std::string& apiKey, const std::string& geo,
                          long timeoutMilliseconds) {
    LookupResult result;
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (handle == nullptr) {
        return result;
    }
    std::string url = endpoint + "?api=" + escaped(handle.get(), apiKey);
    if (!geo.empty()) {
        url += "&geo=" + escaped(handle.get(), geo);
    }
    Body body;
    curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for timeouts, which matters when the lookup runs off the main
    // thread.
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, hostLookupCallback);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(handle.get()) != CURLE_OK || body.overflowed) {
        // A failed transfer keeps the default status of 500 and an empty host.
        return result;
    }
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &result.status);
    // Other statuses are returned with an empty host. A 200 whose body holds no usable address
    // also leaves the host empty, so status alone does not prove success.
    if (result.status == 200) {
        result.host = addressFromLookupBody(body.bytes);
        if (!result.host.empty()) {
            std::cerr << "\nREALTIMESERVERHOST = " << result.host << "\n" << std::flush;
        }
    }
    return result;
}

} // namespace Realtime
