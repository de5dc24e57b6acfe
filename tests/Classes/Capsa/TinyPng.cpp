/*
 * Assembles a complete PNG in memory and writes it to disk in one go. The signature is followed by
 * the IHDR, IDAT and IEND chunks, each framed by putChunk with its length and checksum. The pixels
 * go through storedZlib, which wraps them without compressing, so no image or compression library
 * is needed.
 */
#include "tests/Classes/Capsa/TinyPng.h"

#include <array>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFU;
    for (size_t at = 0; at < size; ++at) {
        crc ^= data[at];
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the
            // polynomial is applied only when the bit shifted out was 1.
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

void putBig32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void putChunk(Bytes& out, const char* type, const Bytes& data) {
    putBig32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, hence the joined buffer.
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBig32(out, crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks.
Bytes storedZlib(const Bytes& raw) {
    constexpr size_t MaxBlock = 65535;
    Bytes out{0x78, 0x01};
    size_t at = 0;
    // The body runs at least once, so empty input still gets its closing block. 70000 bytes become
    // a block of 65535 and a last one of 4465.
    do {
        const size_t size = std::min(MaxBlock, raw.size() - at);
        const bool last = at + size == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(size & 0xFF));
        out.push_back(static_cast<uint8_t>(size >> 8));
        // Each block states its length low byte first, then the complement of that length.
        out.push_back(static_cast<uint8_t>(~size & 0xFF));
        out.push_back(static_cast<uint8_t>((~size >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, stored high byte first unlike the block lengths.
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521U;
        b = (b + a) % 65521U;
    }
    putBig32(out, (b << 16) | a);
    return out;
}

} // namespace

bool writeTinyPng(const std::string& path, uint32_t width, uint32_t height) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBig32(header, width);
    putBig32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(png, "IHDR", header);
    Bytes raw;
    for (uint32_t row = 0; row < height; ++row) {
        // Each row starts with its filter type, 0 for none.
        raw.push_back(0);
        for (uint32_t column = 0; column < width; ++column) {
            raw.insert(raw.end(), {0x2E, 0x6B, 0x3A, 0xFF});
        }
    }
    putChunk(png, "IDAT", storedZlib(raw));
    putChunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}
