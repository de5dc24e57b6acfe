/*
 * Draws a head-and-shoulders figure as raw RGB rows and wraps them as a PNG. avatarPng fills the
 * rows, zlibStored frames them as an uncompressed zlib stream with its checksum, and putChunk puts
 * length, type and CRC around each part. No state outlives a call except the CRC table, so equal
 * arguments give equal bytes.
 */
#include "server/backend/AvatarPicture.h"

#include <array>
#include <vector>

namespace backend {

namespace {

// The figure, in fractions of the picture's side.
constexpr double headCentreY = 0.38;
constexpr double headRadius = 0.2;
constexpr double shouldersCentreY = 1.0;
constexpr double shouldersRadius = 0.4;
// Stored deflate blocks hold at most this many bytes.
constexpr size_t storedBlockLimit = 65535;

// The table is built once, on the first call. Inverting on entry and on exit lets an earlier
// result be passed as crc to continue over more data.
uint32_t crc32(const unsigned char* data, size_t size, uint32_t crc = 0) {
    static const auto table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

void putBig32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The length counts the data alone, while the CRC also covers the type: a 13-byte header is
// written as length 13 with a CRC over 17 bytes.
void putChunk(std::string& out, const char type[5], const std::string& data) {
    putBig32(out, static_cast<uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    putBig32(out, crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
}

// A zlib stream of stored blocks: the pictures are small, so compression is not worth a library.
std::string zlibStored(const std::vector<unsigned char>& raw) {
    std::string out{"\x78\x01", 2};
    uint32_t a = 1;
    uint32_t b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    size_t offset = 0;
    // Runs at least once, so that empty input still gets a final block. At size 512 the rows take
    // 512 * 1537 = 786944 bytes: twelve full blocks and a last one of 524.
    do {
        const size_t length = std::min(storedBlockLimit, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(reinterpret_cast<const char*>(raw.data() + offset), length);
        offset += length;
    } while (offset < raw.size());
    putBig32(out, (b << 16) | a);
    return out;
}

} // namespace

std::string avatarPng(uint32_t groundColour, int size) {
    const auto channel = [](uint32_t colour, int shift) {
        return static_cast<unsigned char>(colour >> shift);
    };
    const auto lighten = [](unsigned char value) {
        // Goes three quarters of the way to white and cannot pass 255: 0 becomes 191, 100 becomes
        // 216.
        return static_cast<unsigned char>(value + (255 - value) * 3 / 4);
    };
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<size_t>(size) * (size * 3 + 1));
    for (int y = 0; y < size; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size - 0.5;
            const double v = (y + 0.5) / size;
            const double head = u * u + (v - headCentreY) * (v - headCentreY);
            const double body = u * u + (v - shouldersCentreY) * (v - shouldersCentreY);
            const bool figure = head < headRadius * headRadius || body < shouldersRadius * shouldersRadius;
            for (int shift : {16, 8, 0}) {
                const unsigned char ground = channel(groundColour, shift);
                raw.push_back(figure ? lighten(ground) : ground);
            }
        }
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig32(header, static_cast<uint32_t>(size));
    putBig32(header, static_cast<uint32_t>(size));
    // The explicit length keeps the zero bytes, which would otherwise end the string.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlibStored(raw));
    putChunk(png, "IEND", {});
    return png;
}

} // namespace backend
