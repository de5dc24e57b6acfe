/*
 * Builds a modal dialog with one slider row per rule item and writes the chosen values to
 * GameHandler on confirmation. The item's index ties everything together: it selects the caption,
 * the default and the session's point, and added to SliderTag or ValueTag it finds the row's
 * slider and value label. A moved slider passes through onSliderEvent and pointForPercent into the
 * label's text, and onClickConfirm parses those texts, so the labels hold the unsaved state.
 * Leaving by the header bar only hides the dialog and writes nothing. init has to set the scale
 * factors and the scroll view before it draws the rows.
 */
#include "Classes/Capsa/CapsaRuleLayer.h"

#include "Classes/Capsa/GameHandler.h"
#include "Classes/Shell/TopBar.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

#include <charconv>

using namespace engine;

namespace {
// The dialog's art is drawn for a screen 1336 wide, not the design's 1366.
constexpr float ArtWidth = 1336;
constexpr float ArtHeight = 768;
// These positions are fractions of the window size: in a window 1000 wide the title stands at x
// 620.
constexpr Vec2 TitleAt{0.62F, 0.77F};
constexpr Vec2 ConfirmAt{0.62F, 0.11F};
constexpr Vec2 BoardAt{0.62F, 0.44F};
constexpr Vec2 NameHeaderAt{0.41F, 0.65F};
constexpr Vec2 PointHeaderAt{0.82F, 0.65F};
constexpr float ViewInsetX = 40;
constexpr float ViewInsetY = 100;
constexpr float ViewDrop = 20;
// Room for eight rows: the last stands at 450 - 20 - 7 * 50 = 80. A ninth would stand at 30 and a
// tenth below the container's edge, so this height has to grow with the list.
constexpr float InnerHeight = 450;
constexpr float FirstRowDrop = 20;
constexpr float RowStep = 50;
constexpr float ScrollSeconds = 2;
constexpr float CaptionX = 20;
// A little right of the art's 240: the longest caption, "10 - 11 Card Left", ends close to it.
constexpr float MinimumX = 252;
constexpr float SliderX = 400;
constexpr float MaximumX = 550;
constexpr float PlateX = 630;
constexpr Size SliderSize{250, 19};
constexpr float TextSize = 24;
constexpr int32_t BarZ = 90;
constexpr const char* Font = "fonts/arial.ttf";
// Items from here on are paid per card and never fall below one point.
constexpr size_t FirstPerCardItem = RULE_ONE_TO_SIX_LEFT;

// The anchor decides how a text grows: captions and maxima start at their x, while minima and
// values are centred on it.
Ref<Label> rowLabel(Node* parent, const std::string& text, Vec2 anchor, Vec2 at) {
    Ref<Label> label = Label::createWithTTF(text, Font, TextSize);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->enableOutline({0, 0, 0, 255}, 1);
    parent->addChild(label);
    return label;
}
} // namespace

Ref<CapsaRuleLayer> CapsaRuleLayer::create() {
    return make<CapsaRuleLayer>();
}

Ref<Scene> CapsaRuleLayer::createScene() {
    Ref<Scene> scene = Scene::create();
    scene->addChild(create());
    return scene;
}

// Reads the session's points directly, as the dialog keeps no copy of them; at() checks the index.
int32_t CapsaRuleLayer::getCurrentPoint(size_t item) {
    return GameHandler::getInstance()->m_rulePoints.at(item);
}

void CapsaRuleLayer::setCurrentPoint(size_t item, int32_t value) {
    GameHandler::getInstance()->m_rulePoints.at(item) = value;
}

// The default is also the ceiling, so a slider can only lower a point or bring it back to its
// default.
int32_t CapsaRuleLayer::getMaxPoint(size_t item) {
    return CapsaDefaultRulePoints.at(item);
}

int32_t CapsaRuleLayer::getMinPoint(size_t item) {
    return item >= FirstPerCardItem ? 1 : 0;
}

// Adding 0.5 before the cast rounds to the nearest whole point. With a maximum of 5, 50 percent
// gives 2.5 + 0.5 = 3. At 0 percent the result is 0, which a per-card item raises to 1.
int32_t CapsaRuleLayer::pointForPercent(size_t item, int32_t percent) {
    const auto value = static_cast<int32_t>(static_cast<float>(percent * getMaxPoint(item)) / 100.0F + 0.5F);
    return std::max(value, getMinPoint(item));
}

bool CapsaRuleLayer::init() {
    if (!Node::init()) {
        return false;
    }
    const Size win = Stage::shared().getWinSize();
    const Size visible = Stage::shared().getVisibleSize();
    setContentSize(win);
    setAnchorPoint({0.5F, 0.5F});
    setPlacedByCorner(true);
    // Lets the fade in hide() reach the children as well as the dialog itself.
    setCascadeOpacityEnabled(true);
    // The two factors may differ. At a visible width of 1002 the horizontal one is 1002 / 1336 =
    // 0.75.
    m_scaleX = visible.width / ArtWidth;
    m_scaleY = visible.height / ArtHeight;
    const auto at = [win](Vec2 fraction) { return Vec2{fraction.x * win.width, fraction.y * win.height}; };

    Ref<Picture> background = Picture::create("ui/Capsa/rules/capsa_rule_bk.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    Ref<Picture> title = Picture::create("ui/Capsa/rules/capsa_rule_title.png");
    title->setPosition(at(TitleAt));
    addChild(title);
    const std::string confirmPicture = "ui/Capsa/rules/capsa_rule_btn_confirm.png";
    Ref<Button> confirm = Button::create(confirmPicture, confirmPicture);
    confirm->setName("rule_confirm");
    confirm->setPosition(at(ConfirmAt));
    confirm->addClickEventListener([this](Button*) { onClickConfirm(); });
    addChild(confirm, 1);
    m_confirmItem = confirm.get();
    Ref<Picture> board = Picture::create("ui/Capsa/rules/capsa_rule_scrollboard.png");
    board->setPosition(at(BoardAt));
    addChild(board);
    Ref<Picture> nameHeader = Picture::create("ui/Capsa/rules/capsa_rule_name.png");
    nameHeader->setPosition(at(NameHeaderAt));
    addChild(nameHeader);
    Ref<Picture> pointHeader = Picture::create("ui/Capsa/rules/capsa_rule_point.png");
    pointHeader->setPosition(at(PointHeaderAt));
    addChild(pointHeader);

    // The header bar keeps its own size: it undoes the dialog's scale.
    Ref<TopBar> bar = TopBar::create([this] { onBack(); });
    bar->setPosition(win.width / 2, win.height);
    bar->setScale(1 / m_scaleX, 1 / m_scaleY);
    addChild(bar, BarZ);

    const Size boardSize = board->getContentSize();
    // The view is smaller than the board picture by the insets; a board of 800 by 500 leaves 760
    // by 400, and the rows then scroll within it.
    const Size viewSize{boardSize.width - ViewInsetX, boardSize.height - ViewInsetY};
    Ref<ScrollView> scroll = ScrollView::create(viewSize);
    scroll->setPosition(board->getPositionX() - viewSize.width / 2,
                        board->getPositionY() - viewSize.height / 2 - ViewDrop);
    scroll->setInnerContainerSize({viewSize.width, InnerHeight});
    addChild(scroll, 1);
    m_scrollView = scroll.get();
    scroll->scrollToTop(ScrollSeconds);
    drawScrollViewContents();
    setScale(m_scaleX, m_scaleY);

    // Modal: every touch that reaches the dialog itself stops here.
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](const Touch&) { return true; };
    addTouchListener(listener);
    return true;
}

void CapsaRuleLayer::drawScrollViewContents() {
    Node* rows = m_scrollView->getContent();
    for (size_t item = 0; item < CapsaRuleItemNames.size(); ++item) {
        const float y = InnerHeight - FirstRowDrop - RowStep * static_cast<float>(item);
        rowLabel(rows, CapsaRuleItemNames[item], {0, 0.5F}, {CaptionX, y});
        rowLabel(rows, std::to_string(getMinPoint(item)), {0.5F, 0.5F}, {MinimumX, y});
        rowLabel(rows, std::to_string(getMaxPoint(item)), {0, 0.5F}, {MaximumX, y});
        Ref<Picture> plate = Picture::create("ui/Capsa/rules/capsa_rule_point_plate.png");
        plate->setPosition(PlateX, y);
        rows->addChild(plate);
        // The text is only a start value. The label has to be in the row, with its tag, before
        // onSliderEvent runs below, because that method looks it up by tag.
        Ref<Label> value = rowLabel(rows, "1", {0.5F, 0.5F}, {PlateX, y});
        value->setTag(ValueTag + static_cast<int32_t>(item));

        Ref<Slider> slider = Slider::create("ui/Capsa/rules/capsa_rule_slidebar.png",
                                            "ui/Capsa/rules/capsa_rule_slideprogbar.png",
                                            "ui/Capsa/rules/capsa_rule_slideball.png");
        slider->setContentSize(SliderSize);
        slider->setPosition(SliderX, y);
        slider->setTag(SliderTag + static_cast<int32_t>(item));
        slider->setName("rule_slider" + std::to_string(item));
        slider->addPercentListener([this](Slider* moved, int32_t) { onSliderEvent(moved); });
        rows->addChild(slider);
        // The division drops the fraction, and the rounding in pointForPercent makes up for it
        // while the maximum is 50 or less. Point 3 of 8 gives 37 percent, which reads back as 2.96
        // + 0.5, cut to 3.
        slider->setPercent(getCurrentPoint(item) * 100 / getMaxPoint(item));
        onSliderEvent(slider.get());
        slider->setScaleY(m_scaleX);
    }
}

void CapsaRuleLayer::onSliderEvent(Slider* slider) {
    // The tag gives the row back: tag 103 is item 3. Tags outside the eight items are ignored.
    const int32_t item = slider->getTag() - SliderTag;
    if (item < 0 || static_cast<size_t>(item) >= CapsaRuleItemNames.size()) {
        return;
    }
    logInfo("You pressed {}th item.", item);
    const int32_t value = pointForPercent(static_cast<size_t>(item), slider->getPercent());
    if (auto* label = dynamic_cast<Label*>(m_scrollView->getContent()->getChildByTag(ValueTag + item))) {
        label->setString(std::to_string(value));
    }
}

Slider* CapsaRuleLayer::sliderOf(size_t item) const {
    return dynamic_cast<Slider*>(
        m_scrollView->getContent()->getChildByTag(SliderTag + static_cast<int32_t>(item)));
}

// Gives an empty text when the row has no label; onClickConfirm would take that as 0.
std::string CapsaRuleLayer::shownValue(size_t item) const {
    auto* label = dynamic_cast<Label*>(
        m_scrollView->getContent()->getChildByTag(ValueTag + static_cast<int32_t>(item)));
    return label != nullptr ? label->getString() : std::string();
}

// The parent takes a share in the dialog's ownership and keeps it on screen; without a parent
// nothing happens.
void CapsaRuleLayer::show(Node* parent) {
    if (parent != nullptr) {
        setPosition(0, 0);
        parent->addChild(Ref<Node>(this), DialogZ);
    }
}

// The flag keeps a second tap during the fade from starting another one, and it also blocks a late
// confirmation. Nothing here lowers it again.
void CapsaRuleLayer::hide() {
    if (m_hiding) {
        return;
    }
    m_hiding = true;
    runAction(Sequence::create({FadeOut::create(HideSeconds), RemoveSelf::create()}));
}

// Takes over all eight values at once, moved or not, from the texts the player sees. The check
// comes first so that a dialog already on its way out, perhaps by onBack, changes no points.
void CapsaRuleLayer::onClickConfirm() {
    if (m_hiding) {
        return;
    }
    for (size_t item = 0; item < CapsaRuleItemNames.size(); ++item) {
        const std::string text = shownValue(item);
        int32_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        setCurrentPoint(item, value);
    }
    hide();
}

void CapsaRuleLayer::onBack() {
    hide();
}
