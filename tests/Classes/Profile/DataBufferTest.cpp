/*
 * Pins how DataBuffer grows, orders its bytes, moves its cursor and meets missing bytes. One
 * cursor serves both reading and writing, so a test that writes and then reads goes back with
 * reset() or seekTo() first, while bytesOf() looks at the held bytes without touching the cursor.
 * A read that wants more than is left gives zero or an empty text and raises exhausted(), which is
 * also checked to stay down after reads that fit.
 */
#include "Classes/Profile/DataBuffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::vector<unsigned char> bytesOf(const DataBuffer& buffer) {
    return {buffer.getData(), buffer.getData() + buffer.getSize()};
}

TEST(DataBuffer, GrowsInSteps) {
    DataBuffer fresh;
    EXPECT_EQ(fresh.getCapacity(), 1024u);
    // These writes fill the first 1024 bytes exactly, so the capacity may only move with byte
    // 1025.
    for (int n = 0; n < 1024; ++n) {
        fresh.writeByte(1);
    }
    EXPECT_EQ(fresh.getCapacity(), 1024u);
    fresh.writeByte(1);
    EXPECT_EQ(fresh.getCapacity(), 2048u);
    EXPECT_EQ(fresh.getSize(), 1025u);

    DataBuffer large;
    // One write of 3000 bytes takes the capacity straight to the next multiple of 1024, which is
    // 3072.
    std::vector<unsigned char> block(3000, 7);
    large.writeBytes(block.data(), 3000);
    EXPECT_EQ(large.getCapacity(), 3072u);
    EXPECT_EQ(bytesOf(large), block);

    const unsigned char ten[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // A buffer built from bytes has room for just those and starts at position 0, hence the seek
    // to 10 before appending. Byte 11 takes the capacity to 1024, not to 10 + 1024.
    DataBuffer copied(ten, 10);
    EXPECT_EQ(copied.getCapacity(), 10u);
    EXPECT_EQ(copied.getPosition(), 0u);
    copied.seekTo(10);
    copied.writeByte(10);
    EXPECT_EQ(copied.getCapacity(), 1024u);
    EXPECT_THAT(bytesOf(copied), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
}

TEST(DataBuffer, NumbersAreLittleEndianAndReadBack) {
    DataBuffer buffer;
    buffer.writeByte(0xab);
    buffer.writeWord(static_cast<short>(-2));
    buffer.writeInt(0x01020304u);
    buffer.writeLong(-3ll);
    buffer.writeFloat(1.5f);
    buffer.writeDouble(-0.25);
    // The first 7 bytes cover the byte, the word and the int: -2 is 0xfffe and lies as fe ff. The
    // wider numbers are checked by reading them back.
    EXPECT_THAT(std::vector<unsigned char>(buffer.getData(), buffer.getData() + 7),
                ElementsAre(0xab, 0xfe, 0xff, 0x04, 0x03, 0x02, 0x01));
    EXPECT_EQ(buffer.getSize(), 1u + 2 + 4 + 8 + 4 + 8);

    buffer.reset();
    EXPECT_EQ(buffer.readByte(), 0xab);
    EXPECT_EQ(buffer.readWord(), -2);
    EXPECT_EQ(buffer.readUnsignedInt(), 0x01020304u);
    EXPECT_EQ(buffer.readLong(), -3);
    EXPECT_EQ(buffer.readFloat(), 1.5f);
    EXPECT_EQ(buffer.readDouble(), -0.25);
    // The reads used exactly the 27 bytes written; reaching the end is not yet running past it.
    EXPECT_FALSE(buffer.exhausted());
}

TEST(DataBuffer, ShortReadsGiveEmptyResultsAndKeepTheCursor) {
    const unsigned char three[3] = {1, 2, 3};
    DataBuffer buffer(three, 3);
    // Four bytes are wanted and three are held: the result is 0, not a number made of the three.
    EXPECT_EQ(buffer.readUnsignedInt(), 0u);
    EXPECT_EQ(buffer.getPosition(), 0u);
    EXPECT_TRUE(buffer.exhausted());
    // Filled with 9 so that even a partial copy into it would show.
    unsigned char out[4] = {9, 9, 9, 9};
    EXPECT_FALSE(buffer.readBytes(out, 4));
    EXPECT_THAT(out, ElementsAre(9, 9, 9, 9));

    buffer.seekTo(3);
    EXPECT_FALSE(buffer.exhausted()) << "placing the cursor starts a new read";
    EXPECT_EQ(buffer.readByte(), 0);
    EXPECT_EQ(buffer.getPosition(), 3u);
    EXPECT_TRUE(buffer.exhausted());
}

TEST(DataBuffer, Strings) {
    DataBuffer buffer;
    buffer.writeString("abc");
    buffer.writeString("");
    // A string is its length in two bytes, low byte first, then its characters without a
    // terminator; an empty one is just the two zero bytes.
    EXPECT_THAT(bytesOf(buffer), ElementsAre(3, 0, 'a', 'b', 'c', 0, 0));
    buffer.reset();
    EXPECT_EQ(buffer.readString(), "abc");
    EXPECT_EQ(buffer.readString(), "");
    EXPECT_FALSE(buffer.exhausted());

    // Text stops at a zero byte, but the cursor passes all the bytes of the string.
    const unsigned char zero[] = {3, 0, 'a', 0, 'b', 9};
    // The length 3 covers 'a', 0 and 'b', so the cursor ends at 2 + 3 = 5, before the 9.
    DataBuffer withZero(zero, sizeof zero);
    EXPECT_EQ(withZero.readString(), "a");
    EXPECT_EQ(withZero.getPosition(), 5u);

    // The announced bytes are missing: empty, and only the length is consumed.
    const unsigned char cut[] = {5, 0, 'a', 'b', 'c'};
    DataBuffer truncated(cut, sizeof cut);
    EXPECT_EQ(truncated.readString(), "");
    EXPECT_EQ(truncated.getPosition(), 2u);
    EXPECT_TRUE(truncated.exhausted());
}

TEST(DataBuffer, OverlongStringKeepsItsLengthTrue) {
    // The two-byte length can tell at most 65535, so the text is cut to that. Were all 70000 bytes
    // written under a length of 70000 - 65536 = 4464, the next read would land inside the text and
    // miss the 0x55.
    const std::string text(70000, 'x');
    DataBuffer buffer;
    buffer.writeString(text);
    buffer.writeByte(0x55);
    buffer.reset();
    EXPECT_EQ(buffer.readString(), std::string(65535, 'x'));
    EXPECT_EQ(buffer.readByte(), 0x55);
}

TEST(DataBuffer, SeeksClampToTheHeldBytes) {
    const unsigned char bytes[6] = {};
    DataBuffer buffer(bytes, 6);
    struct Case {
        int seekTo;
        int seekBy;
        uint32_t expected;
    } cases[] = {{-5, 0, 0}, {99, 0, 6}, {3, 2, 5}, {3, 10, 6}, {3, -10, 0}};
    // seekBy() counts from where seekTo() left the cursor: 3 + 10 = 13 is held at 6, and 3 - 10 =
    // -7 at 0.
    for (const auto& c : cases) {
        buffer.seekTo(c.seekTo);
        buffer.seekBy(c.seekBy);
        EXPECT_EQ(buffer.getPosition(), c.expected) << c.seekTo << " then " << c.seekBy;
    }
}

TEST(DataBuffer, WritingAfterSeekingBackOverwritesWithinCapacity) {
    DataBuffer buffer;
    buffer.writeLong(0ull);
    buffer.seekTo(2);
    buffer.writeWord(static_cast<unsigned short>(0xbbaa));
    EXPECT_EQ(buffer.getSize(), 8u);
    EXPECT_THAT(bytesOf(buffer), ElementsAre(0, 0, 0xaa, 0xbb, 0, 0, 0, 0));
    buffer.seekTo(6);
    // Four bytes from position 6 replace the last two and add two, so the size goes from 8 to 10.
    buffer.writeInt(0x04030201u);
    EXPECT_EQ(buffer.getSize(), 10u);
    EXPECT_THAT(bytesOf(buffer), ElementsAreArray({0, 0, 0xaa, 0xbb, 0, 0, 1, 2, 3, 4}));

    // A buffer built to size has no slack: overwriting near its end must grow it first.
    const unsigned char ten[10] = {};
    DataBuffer exact(ten, 10);
    exact.seekTo(8);
    // Bytes 8 to 11 are written, two of them beyond the capacity of 10.
    exact.writeInt(0xffffffffu);
    EXPECT_EQ(exact.getSize(), 12u);
    EXPECT_LE(exact.getSize(), exact.getCapacity());
    exact.reset();
    EXPECT_EQ(exact.readLong(), 0);
    EXPECT_EQ(exact.readUnsignedInt(), 0xffffffffu);
}

} // namespace
