#pragma once
// A growable byte array with one cursor for reading and writing, holding the profile's
// serialization. Numbers are stored as their little-endian bytes; a string is an unsigned 16-bit
// length followed by its bytes. Reads past the end never fail loudly: they give 0 or the empty
// text and leave the cursor in place, and exhausted() tells a parser that one of them came up short.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class DataBuffer {
public:
    // An empty buffer with room for 1024 bytes.
    DataBuffer();
    // A copy of the given bytes, with exactly that much room, the cursor at the start.
    DataBuffer(const unsigned char* bytes, unsigned int count);
    DataBuffer(const DataBuffer&) = delete;
    DataBuffer& operator=(const DataBuffer&) = delete;
    virtual ~DataBuffer();

    // Writable: the profile enciphers its file in place through it.
    unsigned char* getData() { return data.get(); }
    const unsigned char* getData() const { return data.get(); }
    uint32_t getSize() const { return size; }
    uint32_t getCapacity() const { return capacity; }
    uint32_t getPosition() const { return position; }

    // Moves the cursor to the start; the bytes stay, so they can be parsed again.
    void reset();
    // Moves the cursor, clamped to [0, size].
    void seekTo(int offset);
    void seekBy(int delta);
    // Makes room for count bytes at the cursor, in steps of 1024.
    void extendIfNeeded(unsigned int count);

    // Each write stores at the cursor and advances it; a write after the cursor was moved back
    // overwrites, and size becomes the furthest byte written. All return true.
    bool writeByte(unsigned char value);
    bool writeWord(unsigned short value);
    bool writeWord(short value);
    bool writeInt(unsigned int value);
    bool writeInt(int value);
    bool writeLong(unsigned long long value);
    bool writeLong(long long value);
    bool writeFloat(float value);
    bool writeDouble(double value);
    bool writeBytes(const void* bytes, unsigned int count);
    // The length word, then the bytes. A text longer than a length word can hold is cut to
    // 65,535 bytes, so the length always matches what follows.
    bool writeString(std::string_view text);

    unsigned char readByte();
    unsigned short readUnsignedWord();
    short readWord();
    unsigned int readUnsignedInt();
    int readInt();
    unsigned long long readUnsignedLong();
    long long readLong();
    float readFloat();
    double readDouble();
    // Copies count bytes out and returns true; false, with nothing copied, when fewer are left.
    bool readBytes(void* destination, unsigned int count);
    // The text up to its first zero byte. When the bytes announced by the length are missing the
    // result is empty and only the length is consumed.
    std::string readString();

    // True once a read found fewer bytes left than it needed since the cursor was last placed
    // (construction, reset or a seek), so that a parser can tell data that ends early.
    bool exhausted() const { return shortRead; }

private:
    template <typename T> bool writeValue(T value);
    template <typename T> T readValue();

    std::unique_ptr<unsigned char[]> data;
    uint32_t size = 0;
    uint32_t capacity = 0;
    uint32_t position = 0;
    bool shortRead = false;
};
