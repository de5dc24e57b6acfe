/*
 * Turns request headers into fields and packs answers into finished frames, with numbers of
 * several bytes sent high byte first. The parser reads a fixed header and reports the payload
 * length, leaving the payload to its caller; the builders return header and payload together in
 * one shared, read-only buffer.
 */
#include "server/rooms/Wire.h"

namespace rooms {

uint32_t readBigEndian(const unsigned char* at) {
    // The upper bytes are widened before the shift, because an unsigned char would become a signed
    // int, which cannot hold 0x80 << 24. Bytes 00 00 01 02 give 258.
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

void writeBigEndian(unsigned char* at, uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

bool parseRequestHeader(const unsigned char* header, Request& request, uint32_t& payloadLength) {
    if (header[0] != 0) {
        return false;
    }
    request.code = header[1];
    request.sessionId = static_cast<int32_t>(readBigEndian(header + 2));
    request.transport = header[10];
    request.type = header[11];
    payloadLength = readBigEndian(header + 12);
    // An oversized length leaves the request already filled, so callers must go by the result.
    return payloadLength <= MAX_REQUEST_PAYLOAD;
}

SharedBytes response(unsigned char code, unsigned char result, std::string_view json) {
    auto frame = std::make_shared<Bytes>(9 + json.size());
    Bytes& out = *frame;
    out[0] = 1;
    out[1] = code;
    out[2] = result;
    out[3] = 0;
    out[4] = json.empty() ? TYPE_BINARY : TYPE_JSON;
    writeBigEndian(&out[5], static_cast<uint32_t>(json.size()));
    std::copy(json.begin(), json.end(), out.begin() + 9);
    return frame;
}

namespace {

// The header here has 8 bytes, one less than that of a response.
SharedBytes notify(unsigned char code, unsigned char type, const unsigned char* payload, size_t size) {
    auto frame = std::make_shared<Bytes>(8 + size);
    Bytes& out = *frame;
    out[0] = 2;
    out[1] = code;
    out[2] = 0;
    out[3] = type;
    writeBigEndian(&out[4], static_cast<uint32_t>(size));
    std::copy(payload, payload + size, out.begin() + 8);
    return frame;
}

} // namespace

SharedBytes notification(unsigned char code, std::string_view json) {
    return notify(code, TYPE_JSON, reinterpret_cast<const unsigned char*>(json.data()), json.size());
}

SharedBytes binaryNotification(unsigned char code, const Bytes& payload) {
    return notify(code, TYPE_BINARY, payload.data(), payload.size());
}

} // namespace rooms
