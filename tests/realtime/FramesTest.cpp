// The pieces of the wire format that need no connection: framing, the login's timestamp and
// signature, and the payload readers.

#include "realtime/Frames.h"
#include "realtime/Json.h"
#include "realtime/Login.h"

#include <gtest/gtest.h>

#include <string>

using Realtime::Bytes;

namespace {

// The pointer borrows the string's storage, so the string must outlive its use and stay
// unmodified.
const unsigned char* bytesOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The session id sits big-endian in bytes 2 to 5 and the payload length in bytes 12 to 15, here 2
// for "{}".
TEST(Frames, KeepAliveIsEighteenBytesWithTheSession) {
    Realtime::RealtimeSessionID = 0x01020304;
    const Bytes frame = Realtime::buildKeepAliveRequest();
    // The session id is a global that goes into request headers; it is reset before the check so
    // that later tests, which expect zeros there, are not affected.
    Realtime::RealtimeSessionID = 0;
    const Bytes expected{0, 63, 1, 2, 3, 4, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, '{', '}'};
    EXPECT_EQ(frame, expected);
}

// Byte 11 holds the payload type, 2 for JSON text and 1 for bytes, and byte 10 holds the transport
// marker. Code 17 shows that an empty payload yields type 1.
TEST(Frames, PayloadTypeFollowsCodeAndEmptiness) {
    const Bytes emptyUpdate = Realtime::buildRequest(13, nullptr, 0);
    EXPECT_EQ(emptyUpdate, (Bytes{0, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    // A JSON text on the byte codes still travels as bytes; an empty text is binary.
    EXPECT_EQ(Realtime::buildRequest(32, "{}")[11], 1);
    EXPECT_EQ(Realtime::buildRequest(17, "")[11], 1);
    EXPECT_EQ(Realtime::buildRequest(64, "", Realtime::TRANSPORT_UDP)[10], 2);
}

TEST(Frames, LobbyAndRoomRequestsCarryTheirFamilyPayload) {
    // Writes the length into a single byte, so it suits payloads under 256 bytes; the lobby
    // payload below is 18 bytes long.
    const auto framed = [](int code, const std::string& payload) {
        Bytes frame{0, static_cast<unsigned char>(code),          0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0,
                    0, static_cast<unsigned char>(payload.size())};
        frame.insert(frame.end(), payload.begin(), payload.end());
        return frame;
    };
    EXPECT_EQ(Realtime::buildLobbyRequest(2), framed(2, R"({"isPrimary":true})"));
    // The quote inside the room id must arrive escaped, which makes the payload 13 bytes long.
    EXPECT_EQ(Realtime::buildRoomRequest(7, "r\"1"), framed(7, R"({"id":"r\"1"})"));
}

TEST(Frames, DecodesResponseAndNotificationHeaders) {
    const Bytes response{1, 20, 0xFE, 0, 2, 0, 0, 0, 2, '{', '}'};
    const Realtime::response_struct decoded = Realtime::buildResponse(response.data(), 0);
    EXPECT_EQ(decoded.requestCode, 20);
    EXPECT_EQ(decoded.result, -2); // header bytes read as signed
    EXPECT_EQ(decoded.payloadLength, 2);
    // Zero means more bytes are needed: a response header takes nine. With nine bytes the size is
    // already known, 9 + 2 = 11, although the payload has not arrived.
    EXPECT_EQ(Realtime::frameSize(response.data(), 8), 0);
    EXPECT_EQ(Realtime::frameSize(response.data(), 9), 11);
    // The length field reads 0x80000000, one more than a signed 32-bit integer can hold, so the
    // frame is rejected with -1 instead of being waited for.
    const Bytes huge{2, 1, 0, 2, 0x80, 0, 0, 0};
    EXPECT_EQ(Realtime::frameSize(huge.data(), huge.size()), -1);
    // A first byte that is neither 1 nor 2 starts no known frame, and three bytes are enough to
    // reject it.
    const Bytes stray{7, 1, 2};
    EXPECT_EQ(Realtime::frameSize(stray.data(), stray.size()), -1);
}

// Month and day get two digits while hour, minute and second stay unpadded, and the milliseconds
// are a fixed ".000". The signature covers this text, so a change of padding changes the signature
// too.
TEST(Login, TimestampPadsTheDateOnly) {
    struct Case {
        std::time_t when;
        const char* text;
    };
    const Case cases[] = {
        {1709622249, "2024-03-05T7:4:9.000Z"},
        {1735134330, "2024-12-25T13:45:30.000Z"},
        {1735689600, "2025-01-01T0:0:0.000Z"},
        {1760004300, "2025-10-09T10:5:0.000Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Realtime::odataUtcDate(c.when), c.text);
    }
}

// The signed text joins names and values in alphabetical order of the names, without separators.
// The base64 result is then percent-encoded, so "/" becomes %2F and "=" becomes %3D.
TEST(Login, SignatureMatchesAnOpensslVector) {
    // printf 'apiKeykey123timeStamp2024-03-05T7:4:9.000Zuserannversionbrassmarigol-1.0' |
    //   openssl dgst -sha1 -hmac secret456 -binary | openssl base64
    //   -> j/OIxYMiTk1LMQpCBFoMiGG77nY=
    EXPECT_EQ(
        Realtime::loginSignature("key123", "2024-03-05T7:4:9.000Z", "ann", "brassmarigol-1.0", "secret456"),
        "j%2FOIxYMiTk1LMQpCBFoMiGG77nY%3D");
}

TEST(Login, PayloadMembersInOrder) {
    // The allowance is a global that ends up in the recoverytime member; it is put back to 0
    // before the check so a failure leaves nothing behind for other tests.
    Realtime::RECOVERY_ALLOWANCE_TIME = 60;
    const std::string payload =
        Realtime::loginPayload("ann", "key123", "secret456", "brassmarigol-1.0", "2024-03-05T7:4:9.000Z");
    Realtime::RECOVERY_ALLOWANCE_TIME = 0;
    EXPECT_EQ(
        payload,
        "{\"apiKey\":\"key123\",\"version\":\"brassmarigol-1.0\",\"timeStamp\":\"2024-03-05T7:4:9.000Z\","
        "\"user\":\"ann\",\"signature\":\"j%2FOIxYMiTk1LMQpCBFoMiGG77nY%3D\",\"keepalive\":6,"
        "\"recoverytime\":60}");
}

TEST(Json, ReadersAndTheirDefaults) {
    // The key "a" appears twice to show that the first value wins, and "s" holds the text "true"
    // to show that it is not taken for a boolean.
    const std::string payload =
        R"({"a":"x","n":7.9,"t":true,"f":false,"one":1,"s":"true","a":"second","big":1e300})";
    const size_t size = payload.size();
    EXPECT_EQ(Realtime::getJSONString("a", bytesOf(payload), size), "x");
    EXPECT_EQ(Realtime::getJSONString("n", bytesOf(payload), size), "");
    // Fractions are cut off, so 7.9 gives 7. A member of another type gives 0 and a missing one
    // -1, while 1e300 is clamped to the largest 32-bit integer.
    EXPECT_EQ(Realtime::getJSONInt("n", bytesOf(payload), size), 7);
    EXPECT_EQ(Realtime::getJSONInt("a", bytesOf(payload), size), 0);
    EXPECT_EQ(Realtime::getJSONInt("missing", bytesOf(payload), size), -1);
    EXPECT_EQ(Realtime::getJSONInt("big", bytesOf(payload), size), 2147483647);
    EXPECT_TRUE(Realtime::getJSONBool("t", bytesOf(payload), size));
    for (const char* name : {"f", "one", "s", "missing"}) {
        EXPECT_FALSE(Realtime::getJSONBool(name, bytesOf(payload), size)) << name;
    }
    EXPECT_EQ(Realtime::getJSONObjectAsString("t", bytesOf(payload), size), "true");
    // Only the given bytes are parsed: a cut payload is not an object.
    EXPECT_EQ(Realtime::getJSONString("a", bytesOf(payload), 6), "");
}

TEST(Json, ItemListsAndMaps) {
    using List = std::vector<std::string>;
    // An item counts once its semicolon is seen, so the unfinished "r2" in the second case is
    // dropped and ";;" holds two empty items. joinNames() puts semicolons between names only, so
    // the two are not inverses.
    EXPECT_EQ(Realtime::splitItems("r1;r2;"), (List{"r1", "r2"}));
    EXPECT_EQ(Realtime::splitItems("r1;r2"), (List{"r1"}));
    EXPECT_EQ(Realtime::splitItems(";;"), (List{"", ""}));
    EXPECT_EQ(Realtime::joinNames({}), "");
    EXPECT_EQ(Realtime::joinNames({"a", "b"}), "a;b");
    EXPECT_EQ(Realtime::mapToJsonText({{"b", "2"}, {"a", "\"q\""}}), R"({"a":"\"q\"","b":"2"})");
    // The first of two equal keys wins, and a value that is not a string keeps its key with an
    // empty text.
    const Realtime::PropertyMap parsed = Realtime::jsonTextToMap(R"({"k":"first","k":"second","n":5})");
    EXPECT_EQ(parsed, (Realtime::PropertyMap{{"k", "first"}, {"n", ""}}));
    EXPECT_TRUE(Realtime::jsonTextToMap("").empty());
}

// The "id" member fills roomId, absent members stay empty and the unknown "x" is ignored.
TEST(Json, MoveHistoryReadsArrayElements) {
    const std::string payload =
        R"({"history":[{"id":"4","sender":"ann","moveData":"first"},{"sender":"bob","nextTurn":"ann","x":1}]})";
    const auto moves = Realtime::buildMoveHistory(bytesOf(payload), payload.size());
    // ASSERT stops the test here on a wrong count, before the elements are indexed.
    ASSERT_EQ(moves.size(), 2U);
    EXPECT_EQ(moves[0].roomId, "4");
    EXPECT_EQ(moves[0].nextTurn, "");
    EXPECT_EQ(moves[1].sender, "bob");
    EXPECT_EQ(moves[1].nextTurn, "ann");
}

} // namespace
