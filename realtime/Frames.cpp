#include "realtime/Frames.h"

namespace Realtime {

std::atomic<int32_t> RealtimeSessionID{0};

namespace {

bool carriesBytes(int code) {
    return code == RequestCode::Update || code == RequestCode::PrivateUpdate;
}

Bytes frame(int code, const unsigned char* payload, size_t count, unsigned char type,
            unsigned char transport) {
    Bytes out(REQUEST_HEADER_SIZE + count);
    out[0] = FRAME_REQUEST;
    out[1] = static_cast<unsigned char>(code);
    writeInteger(&out[2], static_cast<uint32_t>(RealtimeSessionID.load()));
    writeInteger(&out[6], 0);
    out[10] = transport;
    out[11] = type;
    writeInteger(&out[12], static_cast<uint32_t>(count));
    if (count > 0) {
        std::copy(payload, payload + count, out.begin() + REQUEST_HEADER_SIZE);
    }
    return out;
}

int32_t signedByte(unsigned char byte) {
    return static_cast<int8_t>(byte);
}

} // namespace

Bytes buildRequest(int code, std::string_view payload, unsigned char transport) {
    const unsigned char type = (payload.empty() || carriesBytes(code)) ? PAYLOAD_BINARY : PAYLOAD_JSON;
    return frame(code, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), type,
                 transport);
}

Bytes buildRequest(int code, const unsigned char* payload, int count, unsigned char transport) {
    const size_t size = count > 0 ? static_cast<size_t>(count) : 0;
    const unsigned char type = (size == 0 || carriesBytes(code)) ? PAYLOAD_BINARY : PAYLOAD_JSON;
    return frame(code, payload, size, type, transport);
}

Bytes buildKeepAliveRequest(int code) {
    return buildRequest(code, "{}");
}

Bytes buildSignOutRequest(int code) {
    return buildRequest(code, "{}");
}

response_struct buildResponse(const unsigned char* buffer, size_t position) {
    const unsigned char* at = buffer + position;
    response_struct response;
    response.kind = signedByte(at[0]);
    response.requestCode = signedByte(at[1]);
    response.result = signedByte(at[2]);
    response.reserved = signedByte(at[3]);
    response.payloadType = signedByte(at[4]);
    response.payloadLength = bytesToInteger(at, 5);
    const unsigned char* payload = at + RESPONSE_HEADER_SIZE;
    response.payload.assign(payload, payload + response.payloadLength);
    return response;
}

notify_struct buildNotify(const unsigned char* buffer, size_t position) {
    const unsigned char* at = buffer + position;
    notify_struct notify;
    notify.kind = signedByte(at[0]);
    notify.notifyCode = signedByte(at[1]);
    notify.reserved = signedByte(at[2]);
    notify.payloadType = signedByte(at[3]);
    notify.payloadLength = bytesToInteger(at, 4);
    const unsigned char* payload = at + NOTIFY_HEADER_SIZE;
    notify.payload.assign(payload, payload + notify.payloadLength);
    return notify;
}

int32_t bytesToInteger(const unsigned char* buffer, size_t position) {
    const unsigned char* at = buffer + position;
    const uint32_t value = (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
    return static_cast<int32_t>(value);
}

void writeInteger(unsigned char* buffer, uint32_t value) {
    buffer[0] = static_cast<unsigned char>(value >> 24);
    buffer[1] = static_cast<unsigned char>(value >> 16);
    buffer[2] = static_cast<unsigned char>(value >> 8);
    buffer[3] = static_cast<unsigned char>(value);
}

std::string ItoA(int32_t value) {
    return std::to_string(value);
}

int64_t frameSize(const unsigned char* buffer, size_t available) {
    if (available == 0) {
        return 0;
    }
    size_t header = 0;
    size_t lengthAt = 0;
    if (buffer[0] == FRAME_RESPONSE) {
        header = RESPONSE_HEADER_SIZE;
        lengthAt = 5;
    } else if (buffer[0] == FRAME_NOTIFY) {
        header = NOTIFY_HEADER_SIZE;
        lengthAt = 4;
    } else {
        return -1;
    }
    if (available < header) {
        return 0;
    }
    const int32_t length = bytesToInteger(buffer, lengthAt);
    if (length < 0) {
        return -1;
    }
    return static_cast<int64_t>(header) + length;
}

} // namespace Realtime
