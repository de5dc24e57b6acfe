/*
 * Builds the room dialog and keeps the chosen values in plain members that the getters hand out.
 * init creates the scrolling rows and controls, then initValue sets the defaults and writes them
 * into the labels. Arrow buttons report to ProcessButtonAction and switches to
 * onSwitchStateChanged, both of which tell the controls apart by name. The selected city is also
 * passed on to GameHandler whenever it is refreshed, so opening the dialog already sets it to the
 * first one.
 */
#include "Classes/Capsa/CapsaCreateRoomLayer.h"

#include "Classes/Capsa/GameHandler.h"
#include "Classes/Cards/Rules/CasinowarConfig.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/ScrollBar.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

using namespace engine;

namespace {
constexpr Rect ScrollArea{49, 140, 850, 362};
constexpr float ScrollBarGap = 5;
constexpr float RowHeight = 85;
constexpr float RowMargin = 45;
constexpr size_t RowCount = 7;
constexpr float TitleX = 5;
constexpr float SubtitleX = 50;
constexpr float SubtitleDrop = 40;
constexpr float ControlX = 650;
constexpr float CityArrow = 125;
constexpr float LockOffset = 160;
constexpr float PlayerArrow = 70;
constexpr float TitleSize = 40;
constexpr float SubtitleSize = 22;
constexpr float StakeSize = 30;
constexpr float CloseInset = 36;
// Drawn a little smaller than its picture, the dialog and its close button keep clear of the
// balances in the bar above it.
constexpr float DialogScale = 0.92F;
constexpr int32_t MinSeats = 2;
constexpr int32_t MaxSeats = 4;

// Rows are counted from the bottom: row 0 lies at y = 45 and row 6, the city, at 45 + 6 * 85 =
// 555.
float rowY(size_t row) {
    return RowMargin + RowHeight * static_cast<float>(row);
}

Ref<Label> caption(Node* parent, const std::string& text, float size, Vec2 at) {
    Ref<Label> label = Label::createWithTTF(text, "fonts/Berlin.ttf", size);
    // Anchored at the left edge and half height, so captions of different lengths start in one
    // column and centre on their row.
    label->setAnchorPoint({0, 0.5F});
    label->setPosition(at);
    label->enableOutline({0, 0, 0, 255}, 2);
    parent->addChild(label);
    return label;
}
} // namespace

Ref<CapsaCreateRoomLayer> CapsaCreateRoomLayer::create() {
    return make<CapsaCreateRoomLayer>();
}

// The name serves both as the node's name and as the key that onSwitchStateChanged receives, so
// the two must stay the same text.
Ref<SwitchControl> CapsaCreateRoomLayer::addSwitch(Node* parent, const std::string& name, float y, bool on) {
    Ref<SwitchControl> control = SwitchControl::create(
        "ui/Capsa/create_room/switch_back.png", "ui/Capsa/create_room/switch_knob.png",
        [this](bool state, const std::string& which) { onSwitchStateChanged(state, which); }, name);
    control->setName(name);
    control->setState(on, false);
    control->setAnchorPoint({0.5F, 0.5F});
    control->setPosition(ControlX, y);
    parent->addChild(control);
    return control;
}

bool CapsaCreateRoomLayer::init() {
    if (!Node::init()) {
        return false;
    }
    // Opacity has to cascade here and on the background, or the fade in hide would not reach the
    // picture and the controls on it.
    setCascadeOpacityEnabled(true);
    const Size win = Stage::shared().getWinSize();
    Ref<Picture> background = Picture::create("ui/Capsa/create_room/background.png");
    background->setPosition(win.width / 2, win.height / 2);
    background->setScale(DialogScale);
    background->setCascadeOpacityEnabled(true);
    addChild(background);
    // Buttons, scroll area and scroll bar are placed in the background's own coordinates, so they
    // follow DialogScale without being scaled one by one.
    const Size box = background->getContentSize();

    Ref<Button> close = Button::create("ui/Capsa/close_button.png");
    close->setName("close");
    close->setPosition(box.width - CloseInset, box.height - CloseInset);
    close->addClickEventListener([this](Button*) { hide(); });
    background->addChild(close);
    Ref<Button> help = Button::create("ui/Capsa/create_room/help.png");
    help->setName("create_help");
    help->setPosition(0.9F * box.width, 0.87F * box.height);
    background->addChild(help);
    m_helpButton = help.get();
    Ref<Button> createButton = Button::create("ui/Capsa/create_room/create.png");
    createButton->setName("create_room");
    createButton->setPosition(0.5F * box.width, 0.1F * box.height);
    background->addChild(createButton);
    m_createRoomButton = createButton.get();

    Ref<ScrollView> scroll = ScrollView::create(ScrollArea.size);
    scroll->setPosition(ScrollArea.origin);
    // Seven rows need 2 * 45 + 6 * 85 = 600 units of height while the view shows 362, so the rest
    // is reached by scrolling.
    scroll->setInnerContainerSize({ScrollArea.size.width, 2 * RowMargin + (RowCount - 1) * RowHeight});
    background->addChild(scroll);
    // The first setting has the highest row, so the view must start at the top to show it.
    scroll->scrollToTop(0);
    Node* rows = scroll->getContent();
    // The scroll bar is optional: if it cannot be created, the dialog works without it.
    if (Ref<ScrollBar> bar = ScrollBar::create(scroll.get(), "ui/Capsa/create_room/slider_base.png",
                                               "ui/Capsa/create_room/slider_button.png")) {
        bar->setPosition(ScrollArea.origin.x + ScrollArea.size.width + ScrollBarGap, ScrollArea.origin.y);
        background->addChild(bar);
    }

    // Listed from bottom to top to match rowY, hence the falling numbers. The controls below use
    // the same row indices, so a new or moved row changes titles, subtitles, RowCount and those
    // indices together.
    const std::array<const char*, RowCount> titles{
        "7. Rules Setting", "6. Max Player", "5. Play Speed Fast", "4. Bet Using Coins", "3. Private Room",
        "2. Card Value",    "1. City"};
    const std::array<const char*, RowCount> subtitles{
        "", "Tap to change", "Speed Fast 15 seconds", "", "Cast 5 diamonds", "", ""};
    for (size_t row = 0; row < RowCount; ++row) {
        caption(rows, titles[row], TitleSize, {TitleX, rowY(row)});
        if (*subtitles[row] != '\0') {
            caption(rows, subtitles[row], SubtitleSize, {SubtitleX, rowY(row) - SubtitleDrop});
        }
    }
    // Makes a button in the rows whose touches go to ProcessButtonAction. The name picks the
    // action there; the word picks the picture, used for both button states.
    const auto arrow = [this, rows](const std::string& name, const std::string& word, Vec2 at) {
        const std::string picture = "ui/Capsa/create_room/" + word + ".png";
        Ref<Button> button = Button::create(picture, picture);
        button->setName(name);
        button->setPosition(at);
        button->addTouchEventListener([this](Button* sender, ButtonEvent event) {
            handleButtonTouch(sender, event, [this](Button* pressed) { ProcessButtonAction(pressed); });
        });
        rows->addChild(button);
        return button;
    };
    Ref<Picture> lock = Picture::create("ui/Capsa/create_room/locked.png");
    lock->setPosition(ControlX - LockOffset, rowY(6));
    rows->addChild(lock);
    m_lockIcon = lock.get();
    Ref<Label> city = Label::createWithTTF("", "fonts/Berlin.ttf", TitleSize);
    city->setAnchorPoint({0.5F, 0.5F});
    city->setPosition(ControlX, rowY(6));
    rows->addChild(city);
    m_cityLabel = city.get();
    arrow("BUTTON_CITY_DEC", "left", {ControlX - CityArrow, rowY(6)});
    arrow("BUTTON_CITY_INC", "right", {ControlX + CityArrow, rowY(6)});
    Ref<Picture> value = Picture::create("ui/Capsa/create_room/card_value.png");
    value->setPosition(ControlX, rowY(5));
    rows->addChild(value);
    Ref<Label> stake = Label::createWithTTF("", "fonts/Berlin.ttf", StakeSize);
    stake->setAnchorPoint({0.5F, 0.5F});
    stake->setPosition(ControlX, rowY(5));
    rows->addChild(stake);
    m_depositeLabel = stake.get();
    addSwitch(rows, "BUTTON_PRIVATE_ROOM", rowY(4), false);
    m_betCoinSwitch = addSwitch(rows, "BUTTON_BET_COIN", rowY(3), true).get();
    addSwitch(rows, "BUTTON_SPEED", rowY(2), false);
    Ref<Label> seats = Label::createWithTTF("", "fonts/Berlin.ttf", TitleSize);
    seats->setAnchorPoint({0.5F, 0.5F});
    seats->setPosition(ControlX, rowY(1));
    rows->addChild(seats);
    m_maxPlayersLabel = seats.get();
    arrow("BUTTON_MAX_PALYER_DEC", "left", {ControlX - PlayerArrow, rowY(1)});
    arrow("BUTTON_MAX_PALYER_INC", "right", {ControlX + PlayerArrow, rowY(1)});
    // This name matches no branch of ProcessButtonAction; the button's action is the rule callback
    // given to setCallback.
    m_ruleButton = arrow("BUTTON_RULE", "rules", {ControlX, rowY(0)}).get();

    // Modal: every touch that reaches the dialog itself stops here.
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](const Touch&) { return true; };
    addTouchListener(listener);
    // Comes last because it writes to the lock icon and the labels created above.
    initValue();
    return true;
}

// The search begins with the node itself, so a scene passed in is returned as it is, and null
// gives null.
Scene* CapsaCreateRoomLayer::findScene(Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (auto* scene = dynamic_cast<Scene*>(node)) {
            return scene;
        }
    }
    return nullptr;
}

void CapsaCreateRoomLayer::show(Node* parent) {
    if (parent != nullptr) {
        setPosition(0, 0);
        parent->addChild(Ref<Node>(this), DialogZ);
    }
}

void CapsaCreateRoomLayer::hide() {
    // The node is removed only after the fade has run, so it is still in the scene for HideSeconds
    // after the call.
    runAction(Sequence::create({FadeOut::create(HideSeconds), RemoveSelf::create()}));
}

// Needs a dialog whose init has run, since the three buttons are used without a null check.
void CapsaCreateRoomLayer::setCallback(Action create, Action rule, Action help) {
    m_createRoomButton->addClickEventListener(std::move(create));
    m_ruleButton->addClickEventListener(std::move(rule));
    m_helpButton->addClickEventListener(std::move(help));
}

// The switches are not moved here; init creates them in the states that match these defaults:
// private off, coins on, fast off.
void CapsaCreateRoomLayer::initValue() {
    m_maxPlayers = MinSeats;
    m_cityIndex = 0;
    m_privateRoom = false;
    m_betUsingCoins = true;
    m_fastSpeed = false;
    m_deposite = 0;
    // Also replaces the zero stake with the deposit of the first city.
    updateCity();
    updateMaxPlayer();
}

// The city index selects the name, the deposit and the lock state alike, so it must stay below
// CityCount; ProcessButtonAction clamps it. A locked city can still be selected: the lock is only
// displayed, and the stake is shown as usual.
void CapsaCreateRoomLayer::updateCity() {
    const auto city = static_cast<size_t>(m_cityIndex);
    m_lockIcon->setVisible(
        !CasinowarConfig::isUnlocked(city, static_cast<int32_t>(PlayerProfile::getInstance()->getLevel())));
    m_cityLabel->setString(CasinowarConfig::ThemeNames[city]);
    GameHandler::getInstance()->setSelectedCityIndex(m_cityIndex);
    m_deposite = CapsaCityDeposits[city];
    m_depositeLabel->setString(std::to_string(m_deposite) + " coins");
}

void CapsaCreateRoomLayer::updateMaxPlayer() {
    m_maxPlayersLabel->setString(std::to_string(m_maxPlayers));
}

void CapsaCreateRoomLayer::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    const auto lastCity = static_cast<int32_t>(CasinowarConfig::CityCount) - 1;
    if (name == "BUTTON_MAX_PALYER_DEC" || name == "BUTTON_MAX_PALYER_INC") {
        // Clamping makes the arrows stop at the ends instead of wrapping: at 4 seats INC gives 5,
        // which is cut back to 4. The names, spelling included, must match those given in init.
        m_maxPlayers = std::clamp(m_maxPlayers + (name.ends_with("INC") ? 1 : -1), MinSeats, MaxSeats);
        updateMaxPlayer();
    } else if (name == "BUTTON_CITY_DEC" || name == "BUTTON_CITY_INC") {
        m_cityIndex = std::clamp(m_cityIndex + (name.ends_with("INC") ? 1 : -1), 0, lastCity);
        updateCity();
    }
}

void CapsaCreateRoomLayer::onSwitchStateChanged(bool state, const std::string& name) {
    if (name == "BUTTON_SPEED") {
        // Its caption promises 15-second turns, so the switch sets them.
        m_fastSpeed = state;
        return;
    }
    if (name == "BUTTON_BET_COIN") {
        m_betUsingCoins = state;
    } else if (name == "BUTTON_PRIVATE_ROOM") {
        m_privateRoom = state;
    } else {
        return;
    }
    // A room that is not played for coins must be private.
    if (!m_privateRoom && !state) {
        m_betUsingCoins = true;
        m_betCoinSwitch->setState(true, true);
    }
}
