// Chat at the table: players talk in pictures, sent to the room and shown as a bubble at the
// sender's seat on every client, the sender's own included.

#include "Classes/Capsa/CapsaGameScene.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "platform/engine/Stage.h"
#include "realtime/Client.h"

#include <regex>

using namespace engine;

namespace {

// Only pictures of the chat panel's own sets are shown; a room chat is outside input.
bool isPanelPicture(const std::string& path) {
    static const std::regex pattern(R"(ui/Capsa/chatemoji/(chat|emoji)/\1_[0-9]{2}\.png)");
    return std::regex_match(path, pattern);
}

} // namespace

void CapsaGameScene::closeEmoticonPanel() {
    if (m_emoticonPanel != nullptr) {
        CapsaEmoticonPanel* panel = m_emoticonPanel;
        m_emoticonPanel = nullptr;
        panel->removeFromParent(true);
    }
}

void CapsaGameScene::onBtnEmoji(Button* sender) {
    const auto type =
        sender == m_chatButton ? CapsaEmoticonPanel::EmoticonChat : CapsaEmoticonPanel::EmoticonEmoji;
    if (m_emoticonPanel != nullptr) {
        const auto open = m_emoticonPanel->getEmoticonType();
        closeEmoticonPanel();
        if (open == type) {
            return;
        }
    }
    Ref<CapsaEmoticonPanel> panel = CapsaEmoticonPanel::create(type);
    if (!panel) {
        return;
    }
    panel->setAnchorPoint(m_isTablet ? Vec2{0.5F, 0} : Vec2{0, 0});
    panel->setPosition(sender->getPositionX(), sender->getBoundingBox().maxY());
    // Opened from a button near the right edge, the panel would run off the screen: it moves in.
    const float width = Stage::shared().getWinSize().width;
    const Rect box = panel->getBoundingBox();
    if (box.maxX() > width) {
        panel->setPositionX(panel->getPositionX() - (box.maxX() - width));
    }
    panel->setCallback([this](const std::string& path) { onWantToSendMoji(path); });
    addChild(panel, 20);
    m_emoticonPanel = panel.get();
}

void CapsaGameScene::onWantToSendMoji(const std::string& path) {
    sendChat(capsa::chatPictureText(path));
    closeEmoticonPanel();
}

void CapsaGameScene::sendChat(const std::string& text) {
    if (auto* realtime = Realtime::Client::getInstance()) {
        realtime->sendChat(text);
    }
}

void CapsaGameScene::onChatReceived(Realtime::chat_struct chat) {
    const std::optional<std::string> path = capsa::chatPicturePath(chat.chat);
    if (!path || !isPanelPicture(*path)) {
        return;
    }
    const int32_t seat = GameHandler::getInstance()->currentRoom().getPlayerIndex(chat.sender);
    if (seat >= 0 && seat < static_cast<int32_t>(CapsaRoom::SeatCount)) {
        m_playerNodes[static_cast<size_t>(seat)]->showChatEmoji(*path);
    }
}
