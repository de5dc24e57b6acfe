#pragma once
// The picker of the table's chat: the chat-phrase or emoji pictures in pages of twelve, with a page
// of the player's recently used ones first. It hands the chosen picture's path to its owner, who
// closes it from within that call.

#include "platform/engine/Button.h"
#include "platform/engine/Picture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CapsaEmoticonPanel : public engine::Picture {
public:
    enum EmoticonType : int32_t { EmoticonChat = 0, EmoticonEmoji = 1 };
    using Callback = std::function<void(const std::string& path)>;
    static constexpr size_t PageSize = 12;
    static constexpr int32_t LastPage = 2;
    static constexpr size_t RecentCount = 12;
    static constexpr const char* Background = "ui/Capsa/chatemoji/chat_panel_bg.png";

    static engine::Ref<CapsaEmoticonPanel> create(EmoticonType type);
    std::string className() const override { return "CapsaEmoticonPanel"; }

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    EmoticonType getEmoticonType() const { return m_emoticonType; }
    void loadRecentEmojis();
    size_t getRecentEmojiCount() const { return m_recentLists[m_emoticonType].size(); }
    const std::vector<std::string>& recentList() const { return m_recentLists[m_emoticonType]; }
    int32_t currentPage() const { return m_currentPage; }
    void showPage();
    void onBtnLeftEmoji();
    void onBtnRightEmoji();
    void onBtnMoji(engine::Button* button);
    void addRecentMoji(const std::string& path);
    // The buttons of the page shown, in page order.
    std::vector<engine::Button*> pageButtons() const;

    // The path of picture `number` (from 1) of a type.
    static std::string picturePath(EmoticonType type, int32_t number);

    CapsaEmoticonPanel() = default;

private:
    bool build(EmoticonType type);
    void addPictureButton(const std::string& path, size_t index);

    EmoticonType m_emoticonType = EmoticonChat;
    int32_t m_currentPage = 0;
    std::array<engine::Picture*, 3> m_pageMarks{};
    engine::Node* m_pageLayer = nullptr;
    Callback m_callback;
    std::array<std::vector<std::string>, 2> m_recentLists;
};
