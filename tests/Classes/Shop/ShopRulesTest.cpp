#include "Classes/Shop/ShopView.h"
#include "Classes/Shop/SignupView.h"
#include "Classes/Shop/StoreCatalogue.h"

#include <gtest/gtest.h>

namespace {

TEST(SignupViewTest, EmailAddressesAreJudgedCharacterByCharacter) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"a@b.c", true},
        {"@b.c", true},
        {"a@b.", true},
        {"first.last+tag_x@mail-host.example.org", true},
        {"a.b@c", false},   // the only point lies before the "@"
        {"a@bc", false},    // no point after the "@"
        {"ab.c", false},    // no "@"
        {"a@b@c.d", false}, // two of them
        {"a@b_c.d", false}, // "_" and "+" only before the "@"
        {"a@b+c.d", false},
        {"\xc3\xa9@b.c", false}, // anything outside ASCII
        {"a@b.\xf0\x9f\x98\x80", false},
        {"a@b.c\xc3", false}, // a sequence cut short counts as one byte, still outside the sets
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SignupView::validateEmailAddress(c.text), c.valid) << c.text;
    }
}

TEST(ShopViewTest, CountdownTextHasHoursMinutesAndSeconds) {
    EXPECT_EQ(ShopView::getTimeString(28'800), "08:00:00");
    EXPECT_EQ(ShopView::getTimeString(3'661), "01:01:01");
    EXPECT_EQ(ShopView::getTimeString(59), "00:00:59");
    EXPECT_EQ(ShopView::getTimeString(360'000), "100:00:00");
}

TEST(StoreCatalogueTest, IdsFollowThePrefixAndNamesStayDistinct) {
    buildStoreCatalogue("test.prefix");
    EXPECT_EQ(coinPacks[2].productId, "test.prefix.iap3");
    EXPECT_EQ(gemPacks[5].productId, "test.prefix.gems6");
    EXPECT_EQ(describeProduct("test.prefix.iap1"), "2,500,000 coins for $19.99");
    EXPECT_EQ(describeProduct("test.prefix.mvvip2"), "7 days of VVIP for $2.99");
    EXPECT_EQ(describeProduct("TEST.prefix.iap1"), "");
    buildStoreCatalogue(kDefaultProductPrefix);
}

} // namespace
