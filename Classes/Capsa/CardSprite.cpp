/*
 * Builds each card view in two layers, a back texture with the face as a child picture, so turning
 * a card only toggles the child's visibility. create checks the number and the back picture, then
 * setCardNumber derives weight, suit and node name and attaches the face. The shared size is taken
 * once, while its width is still 0.
 */
#include "Classes/Capsa/CardSprite.h"

#include "Classes/Capsa/Rules/CardNumber.h"
#include "platform/engine/TextureCache.h"

engine::Size CardSprite::m_cardSize;

engine::Ref<CardSprite> CardSprite::create(int32_t cardNumber) {
    if (!capsa::isValidCardNumber(cardNumber)) {
        return {};
    }
    engine::Ref<engine::Texture> back = engine::TextureCache::shared().get(BackPicture);
    if (!back) {
        return {};
    }
    engine::Ref<CardSprite> card = make<CardSprite>();
    if (!card) {
        return {};
    }
    // The back goes on before the number is set, because setCardNumber centres the face by the
    // card's content size.
    card->setTexture(back);
    card->setCardNumber(cardNumber);
    return card;
}

void CardSprite::setCardNumber(int32_t number) {
    m_cardNumber = number;
    m_cardWeight = capsa::cardWeight(number);
    m_cardSuit = capsa::cardSuit(number);
    // Named after its face, so that a test or a driver finds a card on the table.
    setName(std::string("card_") + capsa::rankText(m_cardWeight) + capsa::suitLetter(m_cardSuit));
    m_faceSprite = engine::Picture::create(capsa::cardFacePicture(number));
    const engine::Size size = getContentSize();
    m_faceSprite->setPosition(size.width / 2, size.height / 2);
    addChild(m_faceSprite);
    if (m_cardSize.width == 0) {
        m_cardSize = size;
    }
}

void CardSprite::show(bool faceUp) {
    if (m_faceSprite) {
        m_faceSprite->setVisible(faceUp);
    }
}

bool CardSprite::isFaceUp() const {
    return m_faceSprite && m_faceSprite->isVisible();
}

std::vector<int32_t> cardNumbers(const std::vector<engine::Ref<CardSprite>>& cards) {
    std::vector<int32_t> numbers;
    numbers.reserve(cards.size());
    for (const engine::Ref<CardSprite>& card : cards) {
        // Null entries are skipped, so the result can be shorter than the row and its indexes need
        // not match.
        if (card) {
            numbers.push_back(card->getCardNumber());
        }
    }
    return numbers;
}
