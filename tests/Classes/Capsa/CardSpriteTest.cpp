/*
 * Checks card views built from deck numbers: their back and face pictures, their state across a
 * turn, and the cases where creation yields no view. The tests rely on the pictures written by the
 * shared environment, so a test that moves the resource root has to move it back.
 */
#include "Classes/Capsa/CardSprite.h"
#include "platform/engine/Storage.h"
#include "platform/engine/TextureCache.h"
#include "tests/Classes/Capsa/CapsaTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Null unless the card has exactly one child and that child is a picture.
engine::Picture* faceOf(const CardSprite& card) {
    return card.getChildrenCount() == 1 ? dynamic_cast<engine::Picture*>(card.getChildren().front().get())
                                        : nullptr;
}

TEST(CardSprite, CardOfANumber) {
    const engine::Ref<CardSprite> card = CardSprite::create(48);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getCardNumber(), 48);
    // 48 = 12 * 4 + 0, hence weight 12 and suit 0.
    EXPECT_EQ(card->getCardWeight(), 12);
    EXPECT_EQ(card->getCardSuit(), 0);
    EXPECT_EQ(card->getPath(), CardSprite::BackPicture);
    const engine::Picture* face = faceOf(*card);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getPath(), "ui/Cards/2D.png");
    EXPECT_EQ(face->getPosition().x, capsatest::BackSize.width / 2);
    EXPECT_EQ(face->getPosition().y, capsatest::BackSize.height / 2);
    EXPECT_EQ(CardSprite::getCardSize().width, capsatest::BackSize.width);
    EXPECT_EQ(CardSprite::getCardSize().height, capsatest::BackSize.height);
}

TEST(CardSprite, FaceDownAndUpKeepsFaceAndSelection) {
    const engine::Ref<CardSprite> card = CardSprite::create(30);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isFaceUp());
    card->setSelected(true);
    card->show(false);
    EXPECT_FALSE(card->isFaceUp());
    card->show(true);
    EXPECT_TRUE(card->isFaceUp());
    EXPECT_TRUE(card->isSelected());
    // 30 = 7 * 4 + 2: weight 7 is the ten, suit 2 is H.
    EXPECT_EQ(faceOf(*card)->getPath(), "ui/Cards/10H.png");
}

TEST(CardSprite, RowOfViewsAsCardNumbers) {
    const std::vector<engine::Ref<CardSprite>> row{CardSprite::create(51), nullptr, CardSprite::create(0)};
    // The empty place is skipped and the order of the row is kept.
    EXPECT_EQ(cardNumbers(row), (std::vector<int32_t>{51, 0}));
}

TEST(CardSprite, NoViewWithoutItsBackOrForANumberOffTheDeck) {
    EXPECT_FALSE(CardSprite::create(52));
    EXPECT_FALSE(CardSprite::create(-1));
    engine::Storage::setResourceRoot(capsatest::writableFolder());
    // Without this the back loaded by earlier tests could still come from the cache, and the
    // missing file would go unnoticed.
    engine::TextureCache::shared().clear();
    EXPECT_FALSE(CardSprite::create(0));
    engine::Storage::setResourceRoot(capsatest::resourceFolder());
    // Works without another clear, so the failed load has left nothing behind that blocks a later
    // one.
    EXPECT_TRUE(CardSprite::create(0));
}

} // namespace
