// The room service's record of games: what a settlement may still need is never pushed out.

#include "server/rooms/GameBook.h"

#include <gtest/gtest.h>

namespace {

using rooms::GameBook;

TEST(GameBook, AGameThatMayStillBeSettledIsKeptForItsWindow) {
    GameBook book(3, std::chrono::minutes(15));
    const uint64_t honest = book.started("1", {"ann", "bob"}, {});
    book.moved(honest, "thrown");
    book.left(honest, "bob");
    book.ended(honest);
    // Empty games, and games nobody left, make room for each other but not for it.
    for (int game = 0; game < 100; ++game) {
        const uint64_t empty = book.started("2", {"eve"}, {});
        ASSERT_NE(empty, 0U) << "game " << game;
        book.moved(empty, "thrown");
        book.ended(empty);
    }
    ASSERT_EQ(book.leftBy({"bob"}).size(), 1U);
    // With the book full of games that may still be settled, no game starts.
    ASSERT_NE(book.started("3", {"cy", "di"}, {}), 0U);
    const uint64_t running = book.started("4", {"cy", "di"}, {});
    ASSERT_NE(running, 0U);
    EXPECT_EQ(book.started("5", {"eve"}, {}), 0U);
    EXPECT_EQ(book.leftBy({"bob"}).size(), 1U);
    // Past its window the honest game can no longer be settled, and its record goes.
    book.advanceClock(std::chrono::minutes(15) + std::chrono::seconds(1));
    EXPECT_TRUE(book.leftBy({"bob"}).empty());
    EXPECT_NE(book.started("5", {"eve"}, {}), 0U);
}

TEST(GameBook, OnlyPlaysOfCardsCount) {
    GameBook book;
    const uint64_t game = book.started("1", {"ann", "bob"}, {});
    for (const char* move : {"first", "pass", ""}) {
        book.moved(game, move);
    }
    book.left(game, "bob");
    book.ended(game);
    EXPECT_TRUE(book.leftBy({"bob"}).empty()) << "a game without a card played";
    const uint64_t played = book.started("1", {"ann", "bob"}, {});
    book.moved(played, "thrown");
    book.left(played, "bob");
    book.ended(played);
    const auto found = book.leftBy({"bob"});
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found.front().cardPlays, 1U);
}

} // namespace
