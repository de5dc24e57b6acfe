/*
 * Serializes numbers, raw bytes and strings into a growing array and reads them back through one
 * shared cursor. The typed writes end in writeBytes, which makes room, copies and advances; the
 * number reads end in readBytes, which first checks what is left. No type tags are stored, so a
 * reader must ask for the same types in the order they were written. The cursor never passes the
 * size, and the unsigned subtractions in the reads rely on that.
 */
#include "Classes/Profile/DataBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

// The byte layout is little-endian; copying values as they lie in memory is only right there.
static_assert(std::endian::native == std::endian::little);

namespace {
constexpr uint32_t kGrowthStep = 1024;
constexpr size_t kMaxStringLength = std::numeric_limits<uint16_t>::max();
} // namespace

DataBuffer::DataBuffer()
    : data(std::make_unique<unsigned char[]>(kGrowthStep))
    , capacity(kGrowthStep) {}

DataBuffer::DataBuffer(const unsigned char* bytes, unsigned int count)
    : data(std::make_unique<unsigned char[]>(count))
    , size(count)
    , capacity(count) {
    if (count > 0) {
        std::memcpy(data.get(), bytes, count);
    }
}

DataBuffer::~DataBuffer() = default;

void DataBuffer::reset() {
    position = 0;
    shortRead = false;
}

void DataBuffer::seekTo(int offset) {
    // The sign is tested before the cast, which would turn -1 into 4294967295 and land at the end
    // instead of the start.
    position = offset < 0 ? 0 : std::min(static_cast<uint32_t>(offset), size);
    shortRead = false;
}

void DataBuffer::seekBy(int delta) {
    // Worked out in 64 bits so that it cannot wrap: position 3 with a delta of -10 gives -7, which
    // is clamped to 0.
    const int64_t target = static_cast<int64_t>(position) + delta;
    position = static_cast<uint32_t>(std::clamp<int64_t>(target, 0, size));
    shortRead = false;
}

void DataBuffer::extendIfNeeded(unsigned int count) {
    const uint64_t needed = static_cast<uint64_t>(position) + count;
    if (capacity >= needed) {
        return;
    }
    // Rounds up to a whole step: position 1020 plus 8 bytes needs 1028 and gets 2048.
    const uint64_t grown = (needed + kGrowthStep - 1) / kGrowthStep * kGrowthStep;
    // Capacity and cursor are 32-bit. Throwing before anything is replaced leaves the buffer as it
    // was.
    if (grown > std::numeric_limits<uint32_t>::max()) {
        throw std::bad_alloc();
    }
    auto larger = std::make_unique<unsigned char[]>(grown);
    if (size > 0) {
        std::memcpy(larger.get(), data.get(), size);
    }
    data = std::move(larger);
    capacity = static_cast<uint32_t>(grown);
}

bool DataBuffer::writeBytes(const void* bytes, unsigned int count) {
    extendIfNeeded(count);
    if (count > 0) {
        std::memcpy(data.get() + position, bytes, count);
    }
    position += count;
    // An overwrite must not shrink the buffer: with 100 bytes stored, 4 bytes written at 10 leave
    // the size at 100.
    size = std::max(size, position);
    return true;
}

template <typename T> bool DataBuffer::writeValue(T value) {
    return writeBytes(&value, sizeof value);
}

bool DataBuffer::writeByte(unsigned char value) {
    return writeValue(value);
}
bool DataBuffer::writeWord(unsigned short value) {
    return writeValue(value);
}
bool DataBuffer::writeWord(short value) {
    return writeValue(value);
}
bool DataBuffer::writeInt(unsigned int value) {
    return writeValue(value);
}
bool DataBuffer::writeInt(int value) {
    return writeValue(value);
}
bool DataBuffer::writeLong(unsigned long long value) {
    return writeValue(value);
}
bool DataBuffer::writeLong(long long value) {
    return writeValue(value);
}
bool DataBuffer::writeFloat(float value) {
    return writeValue(value);
}
bool DataBuffer::writeDouble(double value) {
    return writeValue(value);
}

bool DataBuffer::writeString(std::string_view text) {
    // Without the cap, the cast would turn a length of 70,000 into 4,464.
    const auto length = static_cast<unsigned short>(std::min(text.size(), kMaxStringLength));
    return writeWord(length) && writeBytes(text.data(), length);
}

bool DataBuffer::readBytes(void* destination, unsigned int count) {
    // Comparing with what is left, not adding count to the position, avoids an overflow for a huge
    // count.
    if (size - position < count) {
        shortRead = true;
        return false;
    }
    if (count > 0) {
        std::memcpy(destination, data.get() + position, count);
    }
    position += count;
    return true;
}

template <typename T> T DataBuffer::readValue() {
    T value{};
    if (!readBytes(&value, sizeof value)) {
        return T{};
    }
    return value;
}

unsigned char DataBuffer::readByte() {
    return readValue<unsigned char>();
}
unsigned short DataBuffer::readUnsignedWord() {
    return readValue<unsigned short>();
}
short DataBuffer::readWord() {
    return readValue<short>();
}
unsigned int DataBuffer::readUnsignedInt() {
    return readValue<unsigned int>();
}
int DataBuffer::readInt() {
    return readValue<int>();
}
unsigned long long DataBuffer::readUnsignedLong() {
    return readValue<unsigned long long>();
}
long long DataBuffer::readLong() {
    return readValue<long long>();
}
float DataBuffer::readFloat() {
    return readValue<float>();
}
double DataBuffer::readDouble() {
    return readValue<double>();
}

std::string DataBuffer::readString() {
    const unsigned short length = readUnsignedWord();
    // A length word that could not be read also arrives as 0; exhausted() tells it from a stored
    // empty text.
    if (length == 0) {
        return {};
    }
    if (size - position < length) {
        shortRead = true;
        return {};
    }
    const auto* start = reinterpret_cast<const char*>(data.get() + position);
    // Skips the whole stored length even when the text ends at an earlier zero byte, so the next
    // read starts at the next value.
    position += length;
    return std::string(start, std::find(start, start + length, '\0'));
}
