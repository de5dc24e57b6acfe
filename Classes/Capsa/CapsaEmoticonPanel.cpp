/*
 * Shows a paged grid of chat pictures or emoji and hands the path of the picked one to a callback.
 * Page 0 holds the recently used pictures, read from the key-value store; the later pages show
 * numbered picture files in order. build loads the recent list before it picks the first page, and
 * showPage rebuilds the grid after each page change. A pick is saved to the recent list before the
 * callback runs.
 */
#include "Classes/Capsa/CapsaEmoticonPanel.h"

#include "platform/engine/KeyValueStore.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <fmt/format.h>

using namespace engine;

namespace {
// Indexed by the emoticon type, so the order must follow the type's values.
constexpr std::array<const char*, 2> gszPrefix{"chat", "emoji"};
constexpr const char* CellPicture = "ui/Capsa/chatemoji/chat/chat_01.png";
constexpr size_t Columns = 4;
constexpr size_t Rows = 3;
constexpr float ArrowInset = 0.8F;
// The grid takes the upper three quarters of the panel, which leaves the lower quarter for the
// arrows and page marks.
constexpr float GridShare = 0.75F;

// Type and position are both part of the key, so each type has its own recent list; type 1 at
// position 0 gives "recent_1_0".
std::string recentKey(int32_t type, size_t position) {
    return fmt::format("recent_{}_{}", type, position);
}
} // namespace

std::string CapsaEmoticonPanel::picturePath(EmoticonType type, int32_t number) {
    // The prefix names both the folder and the file, and the number is padded to two digits:
    // prefix "chat" with number 3 gives ui/Capsa/chatemoji/chat/chat_03.png.
    return fmt::format("ui/Capsa/chatemoji/{0}/{0}_{1:02d}.png", gszPrefix[type], number);
}

Ref<CapsaEmoticonPanel> CapsaEmoticonPanel::create(EmoticonType type) {
    Ref<CapsaEmoticonPanel> panel = make<CapsaEmoticonPanel>();
    if (!panel || !panel->build(type)) {
        return {};
    }
    return panel;
}

bool CapsaEmoticonPanel::build(EmoticonType type) {
    // The background comes first because the layout below is computed from the content size it
    // gives the panel.
    if (!setTexture(Background)) {
        return false;
    }
    m_emoticonType = type;
    const Size size = getContentSize();
    Ref<Button> left = Button::create("ui/Capsa/chatemoji/chat_panel_left.png");
    const Size arrow = left->getContentSize();
    left->setPosition(ArrowInset * arrow.width, ArrowInset * arrow.height);
    left->setName("emoji_left");
    left->addClickEventListener([this](Button*) { onBtnLeftEmoji(); });
    addChild(left);
    Ref<Button> right = Button::create("ui/Capsa/chatemoji/chat_panel_right.png");
    right->setPosition(size.width - ArrowInset * right->getContentSize().width,
                       ArrowInset * right->getContentSize().height);
    right->setName("emoji_right");
    right->addClickEventListener([this](Button*) { onBtnRightEmoji(); });
    addChild(right);

    const float markY = left->getBoundingBox().midY();
    for (size_t i = 0; i < m_pageMarks.size(); ++i) {
        Ref<Picture> mark = Picture::create(i == 0 ? "ui/Capsa/chatemoji/chat_panel_recent.png"
                                                   : "ui/Capsa/chatemoji/chat_panel_normal.png");
        const float width = mark->getContentSize().width;
        // Mark 1 sits in the middle, and its neighbours lie two mark widths to either side.
        mark->setPosition(size.width / 2 + (static_cast<float>(i) - 1) * 2 * width, markY);
        addChild(mark);
        m_pageMarks[i] = mark.get();
    }
    Ref<Node> layer = Node::create();
    addChild(layer);
    m_pageLayer = layer.get();

    loadRecentEmojis();
    // With nothing used yet, page 0 would be empty, so the panel opens on the first numbered page.
    m_currentPage = getRecentEmojiCount() > 0 ? 0 : 1;
    showPage();
    return true;
}

void CapsaEmoticonPanel::loadRecentEmojis() {
    auto& list = m_recentLists[m_emoticonType];
    list.clear();
    for (size_t position = 0; position < RecentCount; ++position) {
        std::string path = KeyValueStore::shared().getString(recentKey(m_emoticonType, position));
        // Empty entries are skipped, so the list closes up: stored values "a", "" and "b" give two
        // entries.
        if (!path.empty()) {
            list.push_back(std::move(path));
        }
    }
}

void CapsaEmoticonPanel::addPictureButton(const std::string& path, size_t index) {
    const Size size = getContentSize();
    const Size cell = TextureCache::shared().measure(CellPicture);
    // The space left over is shared evenly between and around the cells. With a width of 500 and
    // cells of 100 the gap is (500 - 400) / 5 = 20, and index 5, in column 1, is centred at 20 * 2
    // + 100 * 1.5 = 190. Vertically the offset is taken from the top edge, so row 0 is the
    // highest.
    const float gapX = (size.width - Columns * cell.width) / (Columns + 1);
    const float gapY = (GridShare * size.height - Rows * cell.height) / (Rows + 1);
    const auto column = static_cast<float>(index % Columns);
    const auto row = static_cast<float>(index / Columns);
    Ref<Button> button = Button::create(path);
    button->setPosition(gapX * (column + 1) + cell.width * (column + 0.5F),
                        size.height - gapY * (row + 1) - cell.height * (row + 0.5F));
    button->setName("emoji_pick");
    button->addClickEventListener([this](Button* pressed) { onBtnMoji(pressed); });
    m_pageLayer->addChild(button);
}

void CapsaEmoticonPanel::showPage() {
    m_pageLayer->removeAllChildren(true);
    if (m_currentPage == 0) {
        const auto list = m_recentLists[m_emoticonType];
        for (size_t i = 0; i < list.size() && i < PageSize; ++i) {
            addPictureButton(list[i], i);
        }
    } else {
        // Picture numbers start at 1: page 1 begins with number 1 and page 2 with PageSize + 1.
        const auto first = static_cast<int32_t>(PageSize) * (m_currentPage - 1) + 1;
        for (size_t i = 0; i < PageSize; ++i) {
            const std::string path = picturePath(m_emoticonType, first + static_cast<int32_t>(i));
            // The first missing number ends the set.
            if (!TextureCache::shared().probe(path)) {
                break;
            }
            addPictureButton(path, i);
        }
    }
    // Starts at 1 because mark 0 keeps its own "recent" picture, even while page 0 is shown.
    for (int32_t mark = 1; mark <= LastPage; ++mark) {
        m_pageMarks[mark]->setTexture(mark == m_currentPage ? "ui/Capsa/chatemoji/chat_panel_active.png"
                                                            : "ui/Capsa/chatemoji/chat_panel_normal.png");
    }
}

void CapsaEmoticonPanel::onBtnLeftEmoji() {
    if (m_currentPage > 0) {
        --m_currentPage;
        showPage();
    }
}

void CapsaEmoticonPanel::onBtnRightEmoji() {
    if (m_currentPage < LastPage) {
        ++m_currentPage;
        showPage();
    }
}

void CapsaEmoticonPanel::onBtnMoji(Button* button) {
    // The path is copied, so it stays valid if the callback destroys the button it came from.
    const std::string path = button->getNormalFile();
    addRecentMoji(path);
    // The owner removes the panel from within the callback; nothing of it is touched afterwards.
    Callback callback = m_callback;
    if (callback) {
        callback(path);
    }
}

void CapsaEmoticonPanel::addRecentMoji(const std::string& path) {
    auto& list = m_recentLists[m_emoticonType];
    const auto found = std::find(list.begin(), list.end(), path);
    // A picture used before moves to the front instead of appearing twice: picking C from A, B, C
    // gives C, A, B.
    if (found != list.end()) {
        list.erase(found);
    }
    list.insert(list.begin(), path);
    auto& store = KeyValueStore::shared();
    // Positions shift with each pick, so the stored entries are rewritten from the front. Entries
    // past RecentCount stay in memory but are not stored.
    for (size_t position = 0; position < list.size() && position < RecentCount; ++position) {
        store.setString(recentKey(m_emoticonType, position), list[position]);
    }
    store.flush();
}

// The pointers do not own the buttons, and showPage removes these buttons, so the result should
// not be kept across a page change.
std::vector<Button*> CapsaEmoticonPanel::pageButtons() const {
    std::vector<Button*> buttons;
    for (const auto& child : m_pageLayer->getChildren()) {
        if (auto* button = dynamic_cast<Button*>(child.get())) {
            buttons.push_back(button);
        }
    }
    return buttons;
}
