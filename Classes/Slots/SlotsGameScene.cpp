// Building the machine, its controls and the offers between spins.

#include "Classes/Slots/SlotsGameScene.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/FreeSpinAlert.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shell/RatemeAlert.h"
#include "Classes/Shell/RewardsAlert.h"
#include "Classes/Shell/TopBar.h"
#include "Classes/Slots/JackpotPanel.h"
#include "Classes/Slots/PayoutsView.h"
#include "Classes/Slots/Rules/SlotsPayout.h"
#include "Classes/Slots/Rules/SlotsSpin.h"
#include "Classes/Slots/SlotsServices.h"
#include "hostbridge/Random.h"
#include "platform/engine/Ease.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr char kFont[] = "fonts/Berlin.ttf";
constexpr uint8_t kOpaque = 255;
// About half of full opacity. It changes only the look; whether a button reacts is set separately
// with setEnabled.
constexpr uint8_t kDimmed = 127;

// The machine: the reel area's centre, and the control panel along the bottom.
constexpr float kReelsCentreY = 378;
// On narrow screens the frame, the reels and the line buttons shrink together, so that the outer
// line buttons keep this much room from the edges of the visible area.
constexpr float kMachineSideMargin = 24;
// The line buttons' width in the art, counted even before their pictures are loaded.
constexpr float kLineButtonWidth = 44;
constexpr float kJackpotBelowTop = 120;
constexpr float kPanelCentreY = 62;
// The free and auto spin counters sit left of the jackpot panel, between the header and the frame,
// so that they cover no symbol of the top row.
constexpr Vec2 kCountersAt{443, 648};
constexpr float kCounterScale = 0.8f;
constexpr float kCounterTextSize = 36;
constexpr float kLineLabelSize = 20;

// The control panel, in its own points (1024 x 120). The buttons of the left column are stacked.
constexpr float kButtonScale = 0.85f;
constexpr Vec2 kPaytableAt{75, 90};
constexpr Vec2 kMaxLinesAt{75, 32};
constexpr float kCaptionScale = 0.8f;
constexpr float kSmallCaptionScale = 0.7f;
constexpr float kCaptionY = 96;
constexpr float kFieldY = 44;
constexpr Size kField{100, 40};
constexpr float kFieldTextSize = 28;
constexpr float kStepperOffset = 80; // minus and plus either side of a field
constexpr float kBetGroupX = 262;
constexpr float kLinesGroupX = 492;
constexpr float kTotalsCaptionX = 660;
constexpr float kTotalsFieldX = 770;
constexpr float kTotalBetY = 86;
constexpr float kWinY = 36;
constexpr std::array<float, 4> kSeparatorsX{152, 382, 602, 832};
constexpr Vec2 kSpinAt{928, 60};
constexpr float kSpinScale = 0.9f;
constexpr float kAutoSpinOptionStep = 55;
constexpr float kAutoSpinOptionFirst = 37;
constexpr float kAutoSpinCaptionSize = 28;
constexpr float kAutoSpinRiseSeconds = 0.25f;

// Offers between spins.
constexpr int32_t kSpinsPerShopOffer = 12;
// Compared with spinningCount, which runs from 0 to kSpinsPerShopOffer - 1, so a value of 12 or
// more would never be reached.
constexpr int32_t kRatePromptAtSpin = 5;
constexpr int32_t kSpinsPerVideoOffer = 8;
// Compared with a draw from 1 to 100 by "less than", so 26 means a chance of 25 in 100.
constexpr uint32_t kRewardsOfferBelow = 26;

// Asks the profile afresh on each call, so a level gained while the machine is open counts from
// the next call on.
int32_t playerLevel() {
    return static_cast<int32_t>(PlayerProfile::getInstance()->getLevel());
}
} // namespace

// An empty layer is passed on as an empty scene reference, so the caller has to test the result
// before showing it.
Ref<Scene> SlotsGameScene::createScene(const std::string& theme, int32_t lines,
                                       const std::string& tournamentId) {
    // The scene first: the machine lays out in the visible area the new scene takes.
    Ref<Scene> scene = Scene::create();
    Ref<SlotsGameScene> layer = create(theme, lines, tournamentId);
    if (!layer) {
        return {};
    }
    scene->addChild(layer);
    return scene;
}

Ref<SlotsGameScene> SlotsGameScene::create(const std::string& theme, int32_t lines,
                                           const std::string& tournamentId) {
    return make<SlotsGameScene>(theme, lines, tournamentId);
}

// The order matters. Theme and line limit must be final before buildMachine, which builds picture
// paths from the one and places line buttons by the other. The control panel must exist before
// onBetChanged writes to its labels, and activeLines_ and betPerLine_ must be set before that call
// works out the total bet.
bool SlotsGameScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    rewardAfterAutoRun_ = false;
    // A tournament overrides both the theme and the line count given to the constructor: its theme
    // comes from the service and its line limit is the full 30. Without that service the name
    // becomes empty, which the check below turns down.
    if (!tournamentId_.empty()) {
        // A tournament names its theme; an id that names no slot tournament has no machine.
        const auto& theme = slotsServices().tournamentTheme;
        themeName_ = theme ? theme(tournamentId_) : std::string();
        maxLines_ = SlotsConfig::lines;
    }
    const bool known = std::find(SlotsConfig::themes.begin(), SlotsConfig::themes.end(), themeName_) !=
                       SlotsConfig::themes.end();
    chapter_ = SlotsConfig::themeNameToChapter(themeName_);
    if (!known) {
        logGame("No slot machine for theme \"{}\" (tournament \"{}\")", themeName_, tournamentId_);
        return false;
    }
    // At least one line has to remain, because the line buttons, the stepper and the line selector
    // all count from 1 up to this limit.
    maxLines_ = std::clamp(maxLines_, 1, SlotsConfig::lines);

    const int32_t level = playerLevel();
    logGame("mCurrLevel = {}", level);
    stripSet_ = SlotsSpin::chooseStripSet(level);
    logGame("type wheel slots {}", SlotsSpin::stripSetName(stripSet_));

    buildMachine();
    preloadSpinSounds();
    const Size win = Stage::shared().getWinSize();
    if (Ref<TopBar> top = TopBar::create([this] { onBackButtonPressed(); })) {
        top->setPosition(win.width / 2, win.height);
        topBar_ = top.get();
        addChild(top, TopBarZ);
    }
    if (Ref<JackpotPanel> jackpot = JackpotPanel::create()) {
        jackpot->setPosition(win.width / 2, win.height - kJackpotBelowTop);
        jackpotPanel_ = jackpot.get();
        addChild(jackpot, JackpotZ);
    }
    if (!tournamentId_.empty()) {
        callService(slotsServices().attachTournamentSideBar, "The tournament side bar", this, tournamentId_);
    }
    buildControlPanel();
    buildCounters();

    activeLines_ = SlotsConfig::lines > maxLines_ ? maxLines_ : SlotsConfig::lines;
    const std::vector<int32_t> bets = SlotsConfig::getBetsForLevel(level, chapter_);
    // Starts the player in the middle of the list, rounded up. With 5 bets the index is 3, the
    // fourth bet; with 4 bets it is 2, the third. A single bet gives 1, which clampBetIndex brings
    // back to 0.
    betIndex_ =
        SlotsPayout::clampBetIndex(static_cast<size_t>(static_cast<double>(bets.size()) * 0.5 + 0.5), bets);
    // With no bets to offer, the machine still opens, at a bet of 0.
    betPerLine_ = bets.empty() ? 0 : bets[betIndex_];
    onBetChanged();
    // The machine opens on clear reels: the payline preview appears only once the player changes
    // the bet or the lines.
    hideWinLines();
    updateLinesButtons(maxLines_);

    scheduleUpdate();
    PlayerProfile::getInstance()->setRewardedPopupScreen(-1);
    return true;
}

// Everything that must shrink together on narrow screens hangs under machine_, whose origin is the
// centre of the reel area. The frame is a sibling at the same point, so it has to be given the
// same scale at the end.
void SlotsGameScene::buildMachine() {
    const Size win = Stage::shared().getWinSize();
    const std::string folder = "ui/Slots/" + themeName_ + "/";
    Ref<Picture> background = Picture::create(folder + "background.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    Ref<Picture> frame = Picture::create(folder + "frame.png");
    frame->setPosition(win.width / 2, kReelsCentreY);
    addChild(frame);

    Ref<Node> machine = Node::create();
    machine->setPosition(win.width / 2, kReelsCentreY);
    addChild(machine);
    machine_ = machine.get();

    // The clip is one symbol wide and three high, 148 by 477 points, so the cells of the column
    // outside the three visible rows stay hidden.
    const Size window{SlotsConfig::wheel_items_width, SlotsConfig::rows * SlotsConfig::wheel_items_height};
    for (int32_t reel = 0; reel < SlotsConfig::reels; ++reel) {
        Ref<Clip> clip = Clip::create(window);
        clip->setAnchorPoint({0.5f, 0.5f});
        // Reel 2 stands in the middle, so the five centres lie at -296, -148, 0, 148 and 296.
        clip->setPosition(static_cast<float>(reel - 2) * SlotsConfig::wheel_items_width, 0);
        clip->setName("reel");
        clip->setTag(reel);
        machine_->addChild(clip);
        windows_[static_cast<size_t>(reel)] = clip.get();
        createWheel(reel, clip.get());
    }

    Ref<Node> boxes = Node::create();
    // The z-orders keep the layers apart whatever the order of creation: win boxes lie over the
    // reels, win lines over the boxes and the line buttons on top.
    machine_->addChild(boxes, 1);
    winBoxLayer_ = boxes.get();
    initWinBoxes(winBoxLayer_);
    Ref<Node> lines = Node::create();
    machine_->addChild(lines, 2);
    winLineLayer_ = lines.get();
    Ref<Node> show = Node::create();
    machine_->addChild(show);
    lineShow_ = show.get();
    Ref<Node> buttons = Node::create();
    machine_->addChild(buttons, 3);
    lineButtonLayer_ = buttons.get();
    initLinesButtons();

    // Measured only now, because machineFitScale walks through the line buttons that
    // initLinesButtons has just placed. Both sizes are taken before any scaling.
    const float fit = machineFitScale(frame->getContentSize().width / 2);
    frame->setScale(fit);
    machine_->setScale(fit);
}

// Returns the factor by which the machine must shrink to fit, or 1 when it fits already; it never
// enlarges. With 512 points visible on either side, the room is 488. An outer button centred at
// 485 and 44 wide reaches to 507, so the scale is 488 / 507, about 0.96.
float SlotsGameScene::machineFitScale(float frameHalfWidth) const {
    const Stage& stage = Stage::shared();
    const float centre = stage.getWinSize().width / 2;
    const float left = centre - stage.getVisibleOrigin().x;
    const float right = stage.getVisibleOrigin().x + stage.getVisibleSize().width - centre;
    // The machine is centred on the window and not on the visible area, so the narrower side
    // decides.
    const float room = std::min(left, right) - kMachineSideMargin;
    // The outermost line button's far edge, or the frame's, whichever reaches further out.
    float reach = frameHalfWidth;
    for (const auto& button : lineButtonLayer_->getChildren()) {
        const float width = std::max(button->getContentSize().width, kLineButtonWidth);
        reach = std::max(reach, std::abs(button->getPosition().x) + width / 2);
    }
    // With no positive room the scale stays 1, since a zero or negative factor would make the
    // machine vanish or turn it over.
    return reach > room && room > 0 ? room / reach : 1.0f;
}

// The name is more than a label: ProcessButtonAction picks the action by it, so a new button needs
// a matching branch there. An empty caption leaves the button without a picture on top, as the
// spin button and its own art need. The z-order of 1 puts buttons above the fields and separators
// of the panel.
Ref<Button> SlotsGameScene::addPanelButton(Node* parent, const std::string& normal,
                                           const std::string& pressed, const std::string& caption,
                                           const std::string& name, Vec2 position) {
    Ref<Button> button = Button::create(normal, pressed);
    button->setName(name);
    button->setPosition(position);
    button->addTouchEventListener(
        [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    if (!caption.empty()) {
        Ref<Picture> label = Picture::create(caption);
        const Size size = button->getContentSize();
        label->setPosition(size.width / 2, size.height / 2);
        button->addChild(label);
    }
    parent->addChild(button, 1);
    return button;
}

// A captionOffset of 0 puts the caption above the field at the panel's common caption height. Any
// other value puts it that far to the left at the field's own height, in the smaller size. The
// returned label belongs to the field, so the pointer holds only while the panel exists.
Label* SlotsGameScene::addField(Node* parent, const std::string& caption, Vec2 position,
                                float captionOffset) {
    Ref<Picture> field = Picture::create("ui/Slots/buttons/slots_text_field.png");
    field->setNineSlice(true);
    field->setContentSize(kField);
    field->setPosition(position);
    parent->addChild(field);
    if (!caption.empty()) {
        Ref<Picture> label = Picture::create(caption);
        if (captionOffset == 0) {
            label->setScale(kCaptionScale);
            label->setPosition(position.x, kCaptionY);
        } else {
            label->setScale(kSmallCaptionScale);
            label->setPosition(position.x - captionOffset, position.y);
        }
        parent->addChild(label);
    }
    Ref<Label> text =
        Label::createWithTTF("$0", kFont, kFieldTextSize, kField, TextAlign::Center, VerticalAlign::Center);
    // Large amounts are shrunk to the field's width on a single line instead of running over its
    // edge.
    text->setOverflow(Overflow::Shrink);
    text->setWrapEnabled(false);
    text->setPosition(kField.width / 2, kField.height / 2);
    field->addChild(text);
    return text.get();
}

// Builds the panel in its own coordinates, so moving the panel moves every control with it. The
// spin button is left out of panelButtons_ on purpose of use: enableInput handles it apart,
// because it doubles as the stop button in an auto run.
void SlotsGameScene::buildControlPanel() {
    const Size win = Stage::shared().getWinSize();
    Ref<Picture> panel = Picture::create("ui/Slots/buttons/panel_back.png");
    panel->setPosition(win.width / 2, kPanelCentreY);
    addChild(panel, JackpotZ);
    for (float x : kSeparatorsX) {
        Ref<Picture> separator = Picture::create("ui/Slots/buttons/vertical_line.png");
        separator->setPosition(x, panel->getContentSize().height / 2);
        panel->addChild(separator);
    }
    const std::string normal = "ui/Slots/buttons/slots_button_normal.png";
    const std::string selected = "ui/Slots/buttons/slots_button_selected.png";
    panelButtons_.push_back(addPanelButton(panel.get(), normal, selected,
                                           "ui/Slots/buttons/label_paytable.png", "paytable", kPaytableAt)
                                .get());
    panelButtons_.push_back(addPanelButton(panel.get(), normal, selected, "ui/Slots/buttons/label_maxbet.png",
                                           "max_lines", kMaxLinesAt)
                                .get());
    // These indexes rely on the pay table and max-lines buttons being the first two entries, so
    // anything added to the list must come after them.
    panelButtons_[0]->setScale(kButtonScale);
    panelButtons_[1]->setScale(kButtonScale);

    struct Stepper {
        const char* minus;
        const char* plus;
        float x;
    };
    // Each pair stands 80 points either side of its field: the bet buttons at 182 and 342, the
    // line buttons at 412 and 572.
    for (const Stepper& stepper : {Stepper{"bets_minus", "bets_plus", kBetGroupX},
                                   Stepper{"lines_minus", "lines_plus", kLinesGroupX}}) {
        Ref<Button> minus = addPanelButton(panel.get(), "ui/Slots/buttons/left_button.png", "",
                                           "ui/Slots/buttons/minus_sign.png", stepper.minus,
                                           {stepper.x - kStepperOffset, kFieldY});
        Ref<Button> plus = addPanelButton(panel.get(), "ui/Slots/buttons/right_button.png", "",
                                          "ui/Slots/buttons/plus_sign.png", stepper.plus,
                                          {stepper.x + kStepperOffset, kFieldY});
        panelButtons_.push_back(minus.get());
        panelButtons_.push_back(plus.get());
    }
    betLabel_ = addField(panel.get(), "ui/Slots/buttons/label_bet.png", {kBetGroupX, kFieldY}, 0);
    linesLabel_ = addField(panel.get(), "ui/Slots/buttons/label_lines.png", {kLinesGroupX, kFieldY}, 0);
    linesLabel_->setString("1");
    totalBetLabel_ = addField(panel.get(), "ui/Slots/buttons/label_totalbet.png", {kTotalsFieldX, kTotalBetY},
                              kTotalsFieldX - kTotalsCaptionX);
    winLabel_ = addField(panel.get(), "ui/Slots/buttons/label_win.png", {kTotalsFieldX, kWinY},
                         kTotalsFieldX - kTotalsCaptionX);

    Ref<Button> spin =
        addPanelButton(panel.get(), "ui/Slots/buttons/spin_button.png", "", "", "spin", kSpinAt);
    spin->setScale(kSpinScale);
    // Has to be set before buildAutoSpinPanel, which places the options one level below the spin
    // button so that they slide out from behind it.
    spin->setLocalZOrder(2);
    spinButton_ = spin.get();
    buildAutoSpinPanel();
}

void SlotsGameScene::buildAutoSpinPanel() {
    Ref<Picture> panel = Picture::create("ui/Slots/auto-spin-panel.png");
    // Anchored at its bottom edge, so a y of 0 is the rest position and a y equal to its own
    // height is the raised one that showAutoSpinPanel moves to.
    panel->setAnchorPoint({0.5f, 0});
    panel->setPosition(kSpinAt.x, 0);
    panel->setVisible(false);
    spinButton_->getParent()->addChild(panel, spinButton_->getLocalZOrder() - 1);
    autoSpinPanel_ = panel.get();
    const float middle = panel->getContentSize().width / 2;
    for (size_t i = 0; i < AutoSpinCounts.size(); ++i) {
        Ref<Button> option = Button::create("ui/Slots/auto-spin-button.png");
        option->setName("autospin_option");
        // The tag carries the number of spins, which ProcessButtonAction hands to autoSpin; the
        // caption is only for the player.
        option->setTag(AutoSpinCounts[i]);
        // The options are stacked from the bottom up, at heights 37, 92, 147 and so on.
        option->setPosition(middle, static_cast<float>(i) * kAutoSpinOptionStep + kAutoSpinOptionFirst);
        option->setTitleFontName(kFont);
        option->setTitleFontSize(kAutoSpinCaptionSize);
        option->setTitleText(fmt::format("{}x", AutoSpinCounts[i]));
        option->addTouchEventListener(
            [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
        panel->addChild(option);
    }
}

void SlotsGameScene::buildCounters() {
    // One pass builds the auto-spin counter and the other the free-spin counter, alike and at the
    // same spot. Both start hidden with an empty text.
    for (bool free : {false, true}) {
        Ref<Picture> counter = Picture::create("ui/Slots/spins_counter.png");
        counter->setPosition(kCountersAt);
        counter->setScale(kCounterScale);
        counter->setVisible(false);
        Ref<Label> text = Label::createWithTTF("", kFont, kCounterTextSize);
        text->setAnchorPoint({0.5f, 0.5f});
        const Size size = counter->getContentSize();
        text->setPosition(size.width / 2, size.height / 2);
        counter->addChild(text);
        addChild(counter, JackpotZ);
        (free ? freeSpinCounter_ : autoSpinCounter_) = counter.get();
        (free ? freeSpinCounterLabel_ : autoSpinCounterLabel_) = text.get();
    }
}

// Clears the layer first, so a repeated call replaces the buttons instead of doubling them. The
// tag is the line number counted from 1, and the dimming, the input lock and the line selection
// all depend on it, while the tables count from 0.
void SlotsGameScene::initLinesButtons() {
    lineButtonLayer_->removeAllChildren();
    for (int32_t n = 1; n <= maxLines_; ++n) {
        Ref<Button> button =
            Button::create(fmt::format("ui/Slots/{}/line_buttons/line_button_{}.png", themeName_, n));
        button->setPressedActionEnabled(false);
        button->setName("lines_selector");
        button->setTag(n);
        button->addTouchEventListener(
            [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
        button->setPosition(getLineButtonPosition(n - 1));
        const int32_t slot = SlotsConfig::linebuttons[static_cast<size_t>(n - 1)].slot;
        // Lower slots are drawn over higher ones where neighbours overlap. With 30 lines, slot 1
        // gets z-order 14 and slot 15 gets 0.
        lineButtonLayer_->addChild(button, maxLines_ / 2 - slot);
        Ref<Label> number = Label::createWithTTF(std::to_string(n), kFont, kLineLabelSize);
        number->setTextColor({0, 0, 0, 255});
        number->setAnchorPoint({0.5f, 0.5f});
        const Size size = button->getContentSize();
        number->setPosition(size.width / 2, size.height / 2);
        button->addChild(number);
    }
}

Vec2 SlotsGameScene::getLineButtonPosition(int32_t line) const {
    constexpr float kInnerX = 440;
    constexpr float kOuterStep = 45;
    const SlotsConfig::LineButton& place = SlotsConfig::linebuttons[static_cast<size_t>(line)];
    const float d = maxLines_ == 20 ? 44.0f : 30.0f;
    const float y = -0.25f * static_cast<float>(maxLines_ - 1) * d + static_cast<float>(place.slot - 1) * d;
    const float s = place.right ? 1.0f : -1.0f;
    const float x = place.outer ? s * kInnerX + s * kOuterStep : s * kInnerX;
    return {x, y};
}

void SlotsGameScene::onEnter() {
    BaseScene::onEnter();
    prepareLevelUp();
    PlayBackgroundMusic();
}

void SlotsGameScene::PlayBackgroundMusic() {
    AudioManager::getInstance()->PlayBackgroundMusic("music/BackgroundMusic/" + themeName_);
}

void SlotsGameScene::update(float dt) {
    updateWheels(dt);
}

// Has to follow every change of betPerLine_ or activeLines_, since the total bet, the labels and
// the line buttons are brought up to date here. The old preview is taken away before the new one
// is lit, so that going from ten lines to five does not leave the other five showing.
void SlotsGameScene::onBetChanged() {
    totalBet_ = SlotsPayout::totalBet(betPerLine_, activeLines_);
    betLabel_->setString(fmt::format("${}", betPerLine_));
    linesLabel_->setString(std::to_string(activeLines_));
    totalBetLabel_->setString(fmt::format("${}", totalBet_));
    updateLinesButtons(activeLines_);
    hideWinLines();
    lightUpAllWinLinesTo(activeLines_);
}

void SlotsGameScene::updateLinesButtons(int32_t count) {
    for (const auto& child : lineButtonLayer_->getChildren()) {
        // With a count of 10, buttons 1 to 10 are bright and the rest dimmed. The dimmed ones
        // still take a touch, which is how the player picks a higher line.
        child->setOpacity(child->getTag() <= count ? kOpaque : kDimmed);
    }
}

// Changes the picture alone; whether an auto run is on is decided by isAutoSpin_.
void SlotsGameScene::setSpinButtonStop(bool stop) {
    const std::string picture =
        stop ? "ui/Slots/buttons/spin_button_stop.png" : "ui/Slots/buttons/spin_button.png";
    spinButton_->loadTextures(picture, "", "");
}

// Locks or frees the controls around a round. When they are freed, line buttons above activeLines_
// stay dimmed although they react again, so the number of lines in play remains visible.
void SlotsGameScene::enableInput(bool enabled) {
    for (const auto& child : lineButtonLayer_->getChildren()) {
        if (auto* button = dynamic_cast<Button*>(child.get())) {
            button->setEnabled(enabled);
            button->setOpacity(enabled && button->getTag() <= activeLines_ ? kOpaque : kDimmed);
        }
    }
    // init sets the bar only when it could be created, so the machine has to manage without one.
    if (topBar_) {
        topBar_->setEnabled(enabled);
    }
    for (Button* button : panelButtons_) {
        button->setEnabled(enabled);
        button->setOpacity(enabled ? kOpaque : kDimmed);
    }
    // During an auto run the spin button shows the stop picture and its enabled state is left as
    // it is. The player can therefore stop the run while all else is locked, and a stop button
    // already switched off by ProcessButtonAction is not switched on again here.
    if (isAutoSpin_) {
        setSpinButtonStop(true);
    } else {
        setSpinButtonStop(false);
        spinButton_->setEnabled(enabled);
        spinButton_->setOpacity(enabled ? kOpaque : kDimmed);
    }
}

// Shared by the panel, line and auto-spin option buttons. For the spin button, a press starts a
// timer: a release before it fires is a normal spin, and a longer hold opens the auto-spin
// options. Other buttons act on release.
void SlotsGameScene::onButtonPressed(Button* sender, ButtonEvent event) {
    const bool isSpin = sender == spinButton_;
    switch (event) {
    case ButtonEvent::Began:
        AudioManager::getInstance()->PlaySoundEffect(kTapSound, false);
        sender->setColor(kPressedTint);
        if (!isAutoSpin_) {
            if (isSpin) {
                // The release below takes a visible panel as the sign of a long press, so a panel
                // left open from before must be hidden first or a short tap would start no spin.
                autoSpinPanel_->setVisible(false);
                scheduleOnce([this](float) { showAutoSpinPanel(); }, AutoSpinHoldSeconds, AutoSpinTimerKey);
            }
        } else {
            spinHeldInAuto_ = true;
        }
        break;
    case ButtonEvent::Ended:
        sender->setColor(Color3B::White);
        if (isSpin && !isAutoSpin_) {
            if (autoSpinPanel_->isVisible()) {
                return; // the long press opened the auto-spin options
            }
            // Stops the timer before acting, or the options would still open after a short tap.
            unschedule(AutoSpinTimerKey);
            ProcessButtonAction(sender);
        } else if (isSpin) {
            // A release stops the auto run only if a press was made during the run. A finger that
            // went down before the run began does not end it on lifting.
            if (spinHeldInAuto_) {
                spinHeldInAuto_ = false;
                ProcessButtonAction(sender);
            }
        } else {
            ProcessButtonAction(sender);
        }
        break;
    case ButtonEvent::Cancelled:
        sender->setColor(Color3B::White);
        // A finger that slides off the button must leave nothing armed: neither a pending stop nor
        // a timer that would open the options.
        spinHeldInAuto_ = false;
        if (isSpin) {
            unschedule(AutoSpinTimerKey);
        }
        break;
    case ButtonEvent::Moved:
        break;
    }
}

void SlotsGameScene::showAutoSpinPanel() {
    // The options offer a new run; in the middle of a round there is none to start.
    if (round_ != Round::Idle || isAutoSpin_) {
        return;
    }
    autoSpinPanel_->setVisible(true);
    autoSpinPanel_->setPositionY(0);
    // Ends a rise that may still be running from an earlier opening, so that two moves do not pull
    // at the panel at once.
    autoSpinPanel_->stopAllActions();
    autoSpinPanel_->runAction(Ease::create(
        Easing::SineOut, MoveTo::create(kAutoSpinRiseSeconds, {autoSpinPanel_->getPositionX(),
                                                               autoSpinPanel_->getContentSize().height})));
}

// Moves one place through the bet list and stays put at either end. The old index is fitted to the
// new list before the step, and the bet is read again from that list, so index and amount always
// belong together.
void SlotsGameScene::changeBet(int32_t step) {
    // The list is read again at every change: a level gained during the visit offers its steps at once.
    const std::vector<int32_t> bets = SlotsConfig::getBetsForLevel(playerLevel(), chapter_);
    if (bets.empty()) {
        return;
    }
    betIndex_ = SlotsPayout::clampBetIndex(betIndex_, bets);
    // The index is unsigned, so the test for 0 has to come before the decrement; otherwise it
    // would wrap to a huge number.
    if (step < 0 && betIndex_ > 0) {
        --betIndex_;
    } else if (step > 0 && betIndex_ + 1 < bets.size()) {
        ++betIndex_;
    }
    betPerLine_ = bets[betIndex_];
    onBetChanged();
}

void SlotsGameScene::ProcessButtonAction(Button* button) {
    // Any action closes the auto-spin options, including the choice of one of them.
    autoSpinPanel_->setVisible(false);
    const std::string& name = button->getName();
    if (name == "spin") {
        if (!isAutoSpin_) {
            startSpin();
        } else {
            // Stopping lets the current round play out: only the number of remaining spins is
            // cleared, and isAutoSpin_ is left alone here. The button is switched off at once so
            // that a second tap cannot ask for the same stop again.
            autoSpinsLeft_ = 0;
            setSpinButtonStop(false);
            spinButton_->setEnabled(false);
            spinButton_->setOpacity(kDimmed);
            rewardAfterStop_ = true;
        }
    } else if (name == "autospin_option") {
        autoSpin(button->getTag());
    } else if (name == "paytable") {
        if (Ref<PayoutsView> payouts = PayoutsView::create(themeName_, maxLines_)) {
            payouts->show(this);
        }
    } else if (name == "max_lines") {
        // Raises the lines to the limit and spins straight away. The total bet has to be refreshed
        // in between, so that the panel shows the new stake when the spin starts.
        activeLines_ = maxLines_;
        onBetChanged();
        startSpin();
    } else if (name == "lines_selector") {
        activeLines_ = std::clamp(button->getTag(), 1, maxLines_);
        onBetChanged();
    } else if (name == "lines_minus") {
        if (activeLines_ > 1) {
            --activeLines_;
        }
        // Called even when the count is already at its limit, so pressing the button there still
        // brings the payline preview back.
        onBetChanged();
    } else if (name == "lines_plus") {
        if (activeLines_ < maxLines_) {
            ++activeLines_;
        }
        onBetChanged();
    } else if (name == "bets_minus") {
        changeBet(-1);
    } else if (name == "bets_plus") {
        changeBet(+1);
    }
}

void SlotsGameScene::showVideoOffer() {
    // The draw runs from 1 to 100: 1 to 25 offer the rewards, 26 to 100 the free spins.
    if (casino::arc4random_uniform(100) + 1 < kRewardsOfferBelow) {
        if (Ref<RewardsAlert> rewards = RewardsAlert::create(MCONSTANTS_TEXT_RATEME)) {
            rewards->show(this);
        }
    } else if (Ref<FreeSpinAlert> freeSpins = FreeSpinAlert::create(MCONSTANTS_TEXT_RATEME)) {
        freeSpins->show(this);
    }
}

// Shows at most one offer per finished round, in the order shop, rating, video. With both counters
// starting at 0, round 5 asks for a rating, rounds 8 and 16 bring a video offer and round 12 the
// shop. Round 24 would suit both shop and video, and the shop wins.
void SlotsGameScene::showOffersBetweenSpins() {
    logGame("SlotsGameScene.cpp --> round is finished!");
    spinningCount = (spinningCount + 1) % kSpinsPerShopOffer;
    ++spinningCountRateme;
    PlayerProfile& profile = *PlayerProfile::getInstance();
    if (spinningCount == 0) {
        // The alert can outlive the scene, so its button holds a weak reference and does nothing
        // once the scene is gone.
        WeakRef<SlotsGameScene> self(this);
        Ref<MessageAlert> alert = MessageAlert::create(
            "Need more coins?\nBuy Coins Now in Shop Center!", false, "OK",
            [self] {
                if (SlotsGameScene* scene = self.get()) {
                    callService(shellServices().showShop, "The shop", scene, scene->getLocalZOrder() + 1);
                }
            },
            "Cancel", {}, false, 0);
        if (alert) {
            alert->show(this, getLocalZOrder() + 100);
        }
    } else if (spinningCount == kRatePromptAtSpin && profile.getShowRateWhenSpinning(0) == 0) {
        // Marked as asked before the alert is built, so the question is not repeated on a later
        // cycle even if no alert could be created. Those later rounds fall through to the video
        // test.
        profile.setShowRateWhenSpinning(0, 1);
        if (Ref<RatemeAlert> rate = RatemeAlert::create(MCONSTANTS_TEXT_RATEME)) {
            rate->show(this);
        }
    } else if (spinningCountRateme % kSpinsPerVideoOffer == 0) {
        logGame("rewards popup");
        showVideoOffer();
    }
}

void SlotsGameScene::showNotEnoughView() {
    callService(shellServices().showShop, "The shop", this, getLocalZOrder() + 100);
    if (Ref<RewardsAlert> rewards = RewardsAlert::create(MCONSTANTS_TEXT_RATEME)) {
        rewards->show(this);
    }
}

void SlotsGameScene::onBackButtonPressed() {
    // The interstitial is an optional service and may be unset; leaving the machine must work
    // without it.
    if (slotsServices().showInterstitial) {
        slotsServices().showInterstitial();
    }
    // A tournament machine goes back to the main menu and an ordinary one to the choice of themes,
    // both by way of the loading splash.
    const auto target = tournamentId_.empty() ? LoadingSplash::SlotsThemes : LoadingSplash::MainMenu;
    Stage::shared().replaceScene(LoadingSplash::createScene(target, ""));
}
