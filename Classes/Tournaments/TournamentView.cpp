/*
 * Shows the tournaments on offer and the player's past results as two overlapping tabs, and
 * handles entry into a tournament. Both pages are filled during init, so a tab click only changes
 * depth and visibility. Choosing a row enters at once if the profile already holds that version;
 * otherwise a prompt leads to pay, which checks the period and the balance again before it takes
 * the fee, records the version and changes the scene.
 */
#include "Classes/Tournaments/TournamentView.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shell/TextHelpers.h"
#include "Classes/Tournaments/TournamentItemView.h"
#include "hostbridge/Platform.h"
#include "platform/engine/ColourLayer.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>

using namespace engine;

namespace {
constexpr Vec2 kTabOrigin{30, 25};
constexpr Size kHeaderSize{252, 92};
constexpr float kHeaderY = 450;
constexpr float kListHeaderX = 131;
constexpr float kHistoryHeaderX = 383;
constexpr Vec2 kPageOrigin{35, 14};
constexpr float kPageWidth = 892;
constexpr float kListHeight = 326;
constexpr float kHistoryHeight = 306;
constexpr float kCloseDrop = 140;

constexpr float kHistoryRowHeight = 103;
constexpr float kHistoryGapShare = 0.05f;
constexpr uint8_t kHistoryRowOpacity = 127;
constexpr float kHistoryFontSize = 25;
constexpr float kHistoryIconX = 86;
constexpr float kHistoryPrizeX = 270;
constexpr float kHistoryPlaceX = 431;
constexpr float kHistoryDateX = 590;

// Returns -1 when nothing is stored; the wider signed type keeps that apart from every 32-bit
// version, 0 included. The mask cuts the parsed number to 32 bits on platforms where unsigned long
// is wider.
int64_t joinedVersion(const std::string& id) {
    const std::string stored = PlayerProfile::getInstance()->getCollectionItem("tournaments", id);
    if (stored.empty()) {
        return -1;
    }
    return static_cast<int64_t>(std::strtoul(stored.c_str(), nullptr, 10) & 0xffffffffu);
}

void enterTournament(const std::string& id) {
    Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::SlotsTournament, id));
}
} // namespace

Ref<TournamentView> TournamentView::create() {
    return make<TournamentView>();
}

bool TournamentView::init() {
    if (!Node::init()) {
        return false;
    }
    Ref<Picture> background = buildFrame("ui/Tournament/table_bg.png");
    const Size size = background->getContentSize();
    // This button is never added; it only supplies the width needed to place the real one flush
    // with the right edge.
    Ref<Button> close = Button::create("ui/MainMenu/close_button.png");
    addButton(background.get(), "ui/MainMenu/close_button.png", "close", {0.5f, 0.5f},
              {size.width - close->getContentSize().width / 2, size.height - kCloseDrop}, 2)
        ->setPressedActionEnabled(false);
    addTab(background.get(), "ui/Tournament/tournament_tab.png", "tab_list", kListHeaderX, kListHeight, true);
    addTab(background.get(), "ui/Tournament/history_tab.png", "tab_history", kHistoryHeaderX, kHistoryHeight,
           false);
    // The first tab is the list, whose page addTab left visible, so the current tab, its depth and
    // the visible page agree from the start.
    currentTab = tabs.front().get();
    currentTab->setLocalZOrder(CurrentTabZ);
    return true;
}

void TournamentView::addTab(Picture* background, const std::string& picture, const std::string& name,
                            float headerX, float pageHeight, bool list) {
    Ref<Picture> tab = Picture::create(picture);
    tab->setAnchorPoint({0, 0});
    tab->setPosition(kTabOrigin);
    tab->setCascadeOpacityEnabled(true);
    // The depth is the tab's index, taken before the push; onTabClicked gives the same depth back
    // when another tab comes to the front.
    background->addChild(tab, static_cast<int32_t>(tabs.size()));
    tabs.push_back(tab);

    Ref<Button> header = Button::create();
    header->setName(name);
    header->setContentSize(kHeaderSize);
    header->setPosition(headerX, kHeaderY);
    header->addClickEventListener([this](Button* sender) { onTabClicked(sender); });
    // The header must be a direct child of its tab, because onTabClicked finds the tab as the
    // parent of the button pressed.
    tab->addChild(header);

    Ref<Node> page = Node::create();
    page->setTag(PageTag);
    page->setCascadeOpacityEnabled(true);
    page->setVisible(list);
    tab->addChild(page);
    Ref<ScrollView> scroll = ScrollView::create({kPageWidth, pageHeight}, ScrollDirection::Vertical);
    scroll->setName(list ? "tournament_list" : "tournament_history");
    scroll->setAnchorPoint({0, 0});
    scroll->setPosition(kPageOrigin);
    scroll->setScrollBarEnabled(false);
    page->addChild(scroll);
    if (list) {
        listScroll = scroll.get();
        loadTournaments(scroll.get());
    } else {
        loadHistory(scroll.get());
    }
}

void TournamentView::ProcessButtonAction(Button* button) {
    if (button->getName() == "close") {
        // Disabled before hiding, so that a second press cannot call hide again.
        button->setEnabled(false);
        hide();
    }
}

void TournamentView::onTabClicked(Button* sender) {
    Node* tab = sender ? sender->getParent() : nullptr;
    if (!tab || tab == currentTab) {
        return;
    }
    currentTab = tab;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const bool current = tabs[i].get() == currentTab;
        tabs[i]->setLocalZOrder(current ? CurrentTabZ : static_cast<int32_t>(i));
        if (Node* page = tabs[i]->getChildByTag(PageTag)) {
            page->setVisible(current);
        }
    }
}

void TournamentView::loadTournaments(ScrollView* scroll) {
    // Rows are created first and placed in a second pass, since y grows upwards and the top is
    // known only once all the heights are added up.
    std::vector<Ref<TournamentItemView>> rows;
    float total = 0;
    for (const TournamentConfig& config : getTournamentsData()) {
        Ref<TournamentItemView> row =
            TournamentItemView::create(config, [this](TournamentConfig chosen, uint32_t version) {
                onTournamentSelected(chosen, version);
            });
        if (!row) {
            continue;
        }
        scroll->getContent()->addChild(row);
        total += row->getContentSize().height;
        rows.push_back(row);
    }
    const Size view = scroll->getContentSize();
    // Never less than the view, so a short list still starts at the top. Two rows 100 and 120 high
    // add up to 220 in a view of 326, and their tops go to 326 and 226.
    const float height = std::max(total, view.height);
    scroll->setInnerContainerSize({view.width, height});
    float top = height;
    for (const auto& row : rows) {
        row->setPosition(view.width / 2, top);
        top -= row->getContentSize().height;
    }
}

void TournamentView::loadHistory(ScrollView* scroll) {
    const PlayerProfile::Collection history =
        PlayerProfile::getInstance()->getCollection("tournament_history");
    const Size view = scroll->getContentSize();
    std::vector<Ref<ColourLayer>> rows;
    // The map visits its keys in ascending byte order.
    for (const auto& [key, value] : history) {
        std::vector<std::string> parts;
        split(value, "#", parts);
        // A record has exactly four fields: the theme folder, the prize, the place and the end of
        // the period, as in "fruits#5000#3#86400". Any other count is skipped, so the indexes
        // below stay in range.
        if (parts.size() != 4) {
            continue;
        }
        Ref<ColourLayer> row =
            ColourLayer::create({0, 0, 0, kHistoryRowOpacity}, view.width, kHistoryRowHeight);
        row->setName(key);
        row->setCascadeOpacityEnabled(true);
        const float y = kHistoryRowHeight / 2;
        // A theme without a usable icon still gets its row, just without the picture.
        if (Ref<Picture> icon = Picture::create(fmt::format("ui/Slots/{}/theme_icon.png", parts[0]));
            icon && icon->getContentSize().width > 0) {
            icon->setPosition(kHistoryIconX, y);
            row->addChild(icon);
        }
        auto label = [&](const char* font, const std::string& text, float x) {
            Ref<Label> made = Label::createWithBitmapFont(font, text, TextAlign::Center);
            made->setBitmapFontSize(kHistoryFontSize);
            made->setPosition(x, y);
            row->addChild(made);
        };
        const uint64_t prize = std::strtoull(parts[1].c_str(), nullptr, 10);
        label("fonts/prize.fnt", fmt::format("${}", FormatWithCommas(prize)), kHistoryPrizeX);
        label("fonts/CoinNumbers.fnt", parts[2], kHistoryPlaceX);
        const auto periodEnd = static_cast<uint32_t>(std::strtoll(parts[3].c_str(), nullptr, 10));
        label("fonts/CoinNumbers.fnt", GetLocalDateString(periodEnd), kHistoryDateX);
        scroll->getContent()->addChild(row);
        rows.push_back(row);
    }
    // The gap is a share of the row height, giving a pitch of 103 * 1.05 = 108.15. Four rows need
    // 432.6, more than the view's 306, so the page scrolls.
    const float pitch = kHistoryRowHeight * (1 + kHistoryGapShare);
    const float height = std::max(pitch * static_cast<float>(rows.size()), view.height);
    scroll->setInnerContainerSize({view.width, height});
    // The last key visited stands at the top.
    float top = height;
    // Walking backwards puts the greatest key first. The order is by bytes, not by number, so a
    // key "9" would stand above "10".
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        (*it)->setPosition(0, top - kHistoryRowHeight);
        top -= pitch;
    }
}

void TournamentView::onTournamentSelected(const TournamentConfig& config, uint32_t version) {
    logGame("Selected tournament: {}", config.id);
    // A version already joined needs no second fee. A stored version from an earlier period does
    // not match, so the player is asked again.
    if (joinedVersion(config.id) == static_cast<int64_t>(version)) {
        enterTournament(config.id);
        return;
    }
    // The prompt is answered after this method has returned, so its callback holds a reference to
    // the view and its own copy of config, which is only a reference here.
    Ref<TournamentView> self(this);
    Ref<MessageAlert> prompt = MessageAlert::create(
        fmt::format("{}\nEntrance fee is:", config.title), false, "OK",
        [self, config, version] { self->pay(config, version); }, "Cancel", nullptr, config.isGems,
        config.fee);
    if (prompt) {
        prompt->show(this, getLocalZOrder() + AlertZ);
    }
}

bool TournamentView::isCurrentPeriod(const std::string& id, uint32_t version) const {
    // Version 0 counts as no known period, so nothing can be paid for it.
    if (!listScroll || version == 0) {
        return false;
    }
    // Rows are looked up by tournament id as the node name. Reading the row now, not when the
    // prompt opened, catches a period that changed in between. A missing row or a negative clock
    // gives false, and the last second of the period still counts.
    const auto* row = dynamic_cast<const TournamentItemView*>(listScroll->getContent()->getChildByName(id));
    const int32_t time = Platform::unixTime();
    return row && row->getVersion() == version && time >= 0 &&
           static_cast<uint32_t>(time) <= row->getPeriodEnd();
}

void TournamentView::pay(const TournamentConfig& config, uint32_t version) {
    // The period may have ended while the prompt was open: a fee for it would buy nothing.
    if (!isCurrentPeriod(config.id, version)) {
        logGame("The period of {} is over; nothing is paid", config.id);
        return;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Gems are widened so that both currencies compare with the fee in the same 64-bit type. A
    // balance equal to the fee is enough.
    const uint64_t balance = config.isGems ? uint64_t{profile->getGems()} : profile->getCoins();
    if (balance < config.fee) {
        if (Ref<MessageAlert> refusal = MessageAlert::create("Not enough money to pay entrance fee.", true,
                                                             "", nullptr, "", nullptr, false, 0)) {
            refusal->show(this, getLocalZOrder() + AlertZ);
        }
        return;
    }
    // The fee is taken only after both checks have passed. The version recorded after it is what
    // joinedVersion reads later, so choosing the same period again enters without another fee.
    if (config.isGems) {
        profile->deductGems(config.fee);
    } else {
        profile->deductCoins(config.fee);
    }
    // No save here: the splash saves on the way into the game, with the fee and the period.
    profile->addCollectionItem("tournaments", config.id, std::to_string(version));
    enterTournament(config.id);
}
