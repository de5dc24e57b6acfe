#pragma once
// The room service's side of the frames: requests in, responses and notifications out.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rooms {

using Bytes = std::vector<unsigned char>;
// One notification goes to many members; they share its bytes.
using SharedBytes = std::shared_ptr<const Bytes>;

constexpr size_t REQUEST_HEADER = 16;
// The largest request payload; a longer one closes the connection. Properties reach about 3 kB.
constexpr uint32_t MAX_REQUEST_PAYLOAD = 64 * 1024;

constexpr unsigned char TYPE_BINARY = 1;
constexpr unsigned char TYPE_JSON = 2;

struct Request {
    unsigned char code = 0;
    int32_t sessionId = 0;
    unsigned char transport = 0;
    unsigned char type = 0;
    Bytes payload;

    std::string_view text() const { return {reinterpret_cast<const char*>(payload.data()), payload.size()}; }
};

uint32_t readBigEndian(const unsigned char* at);
void writeBigEndian(unsigned char* at, uint32_t value);

// The request whose 16-byte header is at the buffer, when its kind is 0 and its payload fits the limit.
bool parseRequestHeader(const unsigned char* header, Request& request, uint32_t& payloadLength);

SharedBytes response(unsigned char code, unsigned char result, std::string_view json = {});
SharedBytes notification(unsigned char code, std::string_view json);
SharedBytes binaryNotification(unsigned char code, const Bytes& payload);

} // namespace rooms
