/*
 * Builds the roulette table screen and handles what the player does between spins. init() lays out
 * the node tree once and keeps raw pointers into it; the tree owns the nodes, so a pointer is good
 * only while its node stays attached. Chip drops and taps arrive in onTokenAction(), which edits
 * the map from spot to stack, and onBetChanged() then recounts the total from that map. Buttons
 * share one listener and are told apart by name in ProcessButtonAction(). inputEnabled locks the
 * betting controls while a spin is under way, so the stacks stay as they were when the stake was
 * taken.
 */
#include "Classes/Roulette/RouletteGameScene.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Roulette/Rules/RouletteSettlement.h"
#include "Classes/Roulette/Rules/RouletteStats.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/LoadingSplash.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

using namespace engine;

namespace {
constexpr char IngameMusic[] = "music/BackgroundMusic/Ingame";
// Rows of the bottom bar, from its lower edge.
constexpr float LowerRowY = 37;
constexpr float UpperRowY = 90;
constexpr float TextFieldY = 89;
// The free width between the chips and the spin button is measured from this share of a chip past
// the last chip's centre.
constexpr float ChipHalfWidthShare = 0.55f;
// The amount starts this many caption widths from the caption's left edge: after a caption 60 wide
// it begins at 66, which leaves a gap of 6.
constexpr float LabelGapShare = 1.1f;
constexpr float CaptionHeightShare = 0.6f;

Ref<Picture> nineSlice(const std::string& path, Size size) {
    Ref<Picture> picture = Picture::create(path);
    picture->setNineSlice(true);
    picture->setContentSize(size);
    return picture;
}
} // namespace

// A failed create() still yields a scene, just an empty one, so the caller gets no null to test
// for.
Ref<Scene> RouletteGameScene::createScene(const std::string& city) {
    Ref<Scene> scene = Scene::create();
    if (Ref<RouletteGameScene> layer = create(city)) {
        scene->addChild(layer);
    }
    return scene;
}

// The Ref takes hold of the object before init() runs, so a failed set-up releases it on return
// and the caller gets an empty Ref.
Ref<RouletteGameScene> RouletteGameScene::create(const std::string& city) {
    Ref<RouletteGameScene> scene(new RouletteGameScene());
    return scene->init(city) ? scene : Ref<RouletteGameScene>();
}

// The order matters: the chapter must be known before layoutBar() picks the chip values, and the
// labels must exist before onBetChanged() and UpdateRate() write to them at the end.
bool RouletteGameScene::init(const std::string& cityName) {
    if (!BaseScene::init()) {
        return false;
    }
    city = cityName;
    chapter = RouletteConfig::themeNameToChapter(city);
    // Has to come before the wheel picture is made, which takes its first rotation from the ball.
    ball = RouletteBall::freshWheel();
    // Decoded with the table, so that the frames a spin starts and ends in decode none.
    preloadSpinSounds();

    Stage& stage = Stage::shared();
    const Size win = stage.getWinSize();
    const Vec2 origin = stage.getVisibleOrigin();
    const Size visible = stage.getVisibleSize();

    Ref<Picture> background = Picture::create(fmt::format("ui/Cities/{}/back.png", city));
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, 0);
    const Size back = background->getContentSize();

    Ref<Picture> logo = Picture::create(fmt::format("ui/Cities/{}/logo.png", city));
    logo->setPosition(back.width / 2, back.height - LogoBelowTop);
    background->addChild(logo);

    Ref<TopBar> top = TopBar::create([this] { onBackButtonPressed(); });
    top->setPosition(back.width / 2, back.height);
    background->addChild(top, TopBarZ);
    topBar = top.get();

    // One plain node carries both the betting table and the wheel, so a single move action slides
    // them together and their spacing stays fixed.
    Ref<Node> table = Node::create();
    table->setPosition(back.width / 2, back.height / 2);
    background->addChild(table);
    tableNode = table.get();

    Ref<Picture> betTable = Picture::create("ui/Roulette/roulette_bettable.png");
    table->addChild(betTable);
    betTableSprite = betTable.get();

    Ref<Node> wheelHolder = Node::create();
    table->addChild(wheelHolder);
    wheelNode = wheelHolder.get();
    Ref<Picture> wheelBack = Picture::create("ui/Roulette/roulette_spin_back.png");
    wheelHolder->addChild(wheelBack, 0);
    Ref<Picture> wheel = Picture::create("ui/Roulette/roulette_spin.png");
    wheel->setRotation(ball.wheelRotation());
    wheelHolder->addChild(wheel, 1);
    wheelSprite = wheel.get();
    // The ball is a child of the holder, not of the wheel picture, so the wheel's rotation does
    // not carry it along; update() places it each frame instead. The orders 0, 1 and 2 stack back,
    // wheel and ball.
    Ref<Picture> ballPicture = Picture::create("ui/Roulette/roulette_ball.png");
    ballPicture->setVisible(false);
    wheelHolder->addChild(ballPicture, 2);
    ballSprite = ballPicture.get();

    // The wheel sits left of the table, TableGap apart; betting centres the table, spinning brings
    // the wheel to TableGap from the visible left edge.
    const float wheelWidth = wheelBack->getContentSize().width;
    const float tableWidth = betTable->getContentSize().width;
    const float total = wheelWidth + tableWidth + TableGap;
    // With a wheel 600 wide and a table 1000 wide the total is 1640: the wheel's centre goes to
    // -520 and spans -820 to -220, the table's goes to 320 and spans -180 to 820, which leaves the
    // gap of 40 between them.
    wheelHolder->setPosition(-(total - wheelWidth) / 2, 0);
    betTable->setPosition((total - tableWidth) / 2, 0);
    // Shifting the node back by the table's own offset puts the table's centre on the middle of
    // the background: an offset of 320 gives back.width / 2 - 320.
    betPositionX = back.width / 2 - betTable->getPositionX();
    // Continuing the example with 1136 visible, the node moves to 292 right of the middle, so the
    // wheel's left edge lies 528 left of it. The screen edge is 568 left, hence a margin of 40.
    spinPositionX = back.width / 2 + (total - visible.width) / 2 + TableGap;
    table->setPositionX(betPositionX);

    Ref<Picture> bar = Picture::create("ui/Roulette/buttons/bar_back.png");
    bar->setNineSlice(true);
    // Only the width is stretched to the screen. This must precede layoutBar(), which measures the
    // bar to place its contents.
    bar->setContentSize({visible.width, bar->getContentSize().height});
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition(win.width / 2, origin.y);
    background->addChild(bar, BarZ);
    bottomBar = bar.get();
    layoutBar(bar.get());
    layoutHistoryTab(background.get());

    Ref<Picture> marker = Picture::create("ui/Roulette/dolly.png");
    marker->setVisible(false);
    marker->setAnchorPoint({0.5f, 0.25f});
    // Drawn at order 1 so that the marker stays above the bet stacks, which are added without an
    // order of their own.
    betTable->addChild(marker, 1);
    winMarker = marker.get();

    onBetChanged();
    UpdateRate();
    return true;
}

// Fills the bar from both ends: chips from the left, the spin and rebet buttons against the right
// edge, then the small buttons and the text field in the width left between. The chips come first
// because that width is measured from the last one.
void RouletteGameScene::layoutBar(Picture* bar) {
    const Size size = bar->getContentSize();
    for (int i = 0; i < RouletteConfig::chipsPerCity; ++i) {
        const int32_t value = RouletteConfig::chipsForChapter(chapter)[static_cast<size_t>(i)];
        Ref<CoinToken> chip = CoinToken::create(value, CoinToken::DraggableToken, i, nullptr);
        const float chipWidth = chip->getContentSize().width;
        // The first centre is half the bar's height from the left edge, the others follow at 1.1
        // chip widths. A bar 120 high with chips 100 wide gives 60, 170, 280 and so on.
        chip->setPosition(size.height / 2 + static_cast<float>(i) * chipWidth * ChipPitch, size.height / 2);
        chip->setScaleForDragingTokens(DraggedChipScale);
        // The returned bool tells the token whether the table took the drop or tap.
        chip->setCallback([this](CoinToken::CoinTokenEvent event, CoinToken* token) {
            return onTokenAction(event, token);
        });
        chip->setName(fmt::format("chip{}", i));
        bar->addChild(chip, 1);
        chipRow.push_back(chip.get());
    }
    // Relies on chipsPerCity being at least 1, as back() on an empty row is undefined.
    const CoinToken& lastChip = *chipRow.back();

    auto wire = [this](Button* button, const std::string& name) {
        // The name is the dispatch key: ProcessButtonAction() compares it, so renaming a button
        // here without changing it there leaves the button dead.
        button->setName(name);
        button->setPressedActionEnabled(false);
        // The small buttons show themselves through child nodes, so the opacity enableInput() sets
        // on a button must pass down for them to look dimmed.
        button->setCascadeOpacityEnabled(true);
        button->setCascadeColorEnabled(true);
        button->addTouchEventListener(
            [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    };

    Ref<Button> spin =
        Button::create("ui/Roulette/buttons/spin_button.png", "ui/Roulette/buttons/spin_button.png",
                       "ui/Roulette/buttons/spin_button.png");
    wire(spin.get(), "spin");
    spin->setAnchorPoint({1, 0.5f});
    spin->setPosition(size.width, size.height / 4);
    bar->addChild(spin);
    spinButton = spin.get();

    Ref<Button> again =
        Button::create("ui/Roulette/buttons/rebet_button.png", "ui/Roulette/buttons/rebet_button.png",
                       "ui/Roulette/buttons/rebet_button.png");
    wire(again.get(), "rebet");
    again->setAnchorPoint({1, 0.5f});
    again->setPosition(size.width, UpperRowY);
    bar->addChild(again);
    rebetButton = again.get();

    const float spinWidth = spin->getContentSize().width;
    // On a bar 1136 wide with a spin button of 200 and a last chip 100 wide centred at 390, this
    // leaves 1136 - 200 - 390 - 55 = 491, and each small button gets half of it.
    const float free = size.width - spinWidth - lastChip.getPositionX() -
                       ChipHalfWidthShare * lastChip.getContentSize().width;
    const float smallHeight =
        Picture::create("ui/Roulette/buttons/small_button.png")->getContentSize().height;

    // The small buttons are nine-slice pictures under an invisible button of their size.
    auto smallButton = [&](const std::string& name, Ref<Label> caption) {
        const Size buttonSize{free / 2, smallHeight};
        Ref<Button> button = Button::create();
        button->setContentSize(buttonSize);
        wire(button.get(), name);
        Ref<Picture> face = nineSlice("ui/Roulette/buttons/small_button.png", buttonSize);
        face->setPosition(buttonSize.width / 2, buttonSize.height / 2);
        // Order -1 keeps the face behind the caption.
        button->addChild(face, -1);
        caption->setPosition(buttonSize.width / 2, buttonSize.height * CaptionHeightShare);
        button->addChild(caption);
        bar->addChild(button);
        return button;
    };
    Ref<Button> clear = smallButton("clear", Label::createWithBitmapFont(BarFont, "CLEAR"));
    // The clear button ends where the spin button begins, and the win rate button sits directly
    // left of it, so the two fill the free width exactly.
    clear->setPosition(size.width - spinWidth - clear->getContentSize().width / 2, LowerRowY);
    clearButton = clear.get();
    Ref<Label> rate = Label::createWithBitmapFont(BarFont, "0%");
    rateLabel = rate.get();
    Ref<Button> winrate = smallButton("winrate", rate);
    winrate->setPosition(clear->getPositionX() - clear->getContentSize().width, LowerRowY);
    winrateButton = winrate.get();

    Ref<Picture> field = Picture::create("ui/Roulette/buttons/text_field.png");
    field->setNineSlice(true);
    field->setContentSize({free, field->getContentSize().height});
    // Centred on the same free width, so the field lines up with the outer edges of the two small
    // buttons below it.
    field->setPosition(size.width - spinWidth - free / 2, TextFieldY);
    bar->addChild(field);
    const Size fieldSize = field->getContentSize();
    Ref<Picture> line = Picture::create("ui/Roulette/buttons/line.png");
    line->setPosition(fieldSize.width / 2, fieldSize.height / 2);
    field->addChild(line);
    Ref<Picture> betCaption = Picture::create("ui/Roulette/buttons/bet_label.png");
    betCaption->setAnchorPoint({0, 0.5f});
    betCaption->setPosition(0, fieldSize.height / 2);
    field->addChild(betCaption);
    Ref<Picture> winCaption = Picture::create("ui/Roulette/buttons/win_label.png");
    winCaption->setAnchorPoint({0, 0.5f});
    winCaption->setPosition(fieldSize.width / 2, fieldSize.height / 2);
    field->addChild(winCaption);

    Ref<Label> betText = Label::createWithTTF("$0", Font, BarTextSize);
    betText->setAnchorPoint({0, 0.5f});
    betText->setPosition(betCaption->getContentSize().width * LabelGapShare, fieldSize.height / 2);
    field->addChild(betText);
    betLabel = betText.get();
    Ref<Label> winText = Label::createWithTTF("$0", Font, BarTextSize);
    winText->setAnchorPoint({0, 0.5f});
    winText->setPosition(winCaption->getPositionX() + winCaption->getContentSize().width * LabelGapShare,
                         fieldSize.height / 2);
    field->addChild(winText);
    winLabel = winText.get();
}

void RouletteGameScene::layoutHistoryTab(Picture* background) {
    Stage& stage = Stage::shared();
    const float rightEdge = stage.getVisibleOrigin().x + stage.getVisibleSize().width;
    Ref<Picture> tab = Picture::create("ui/Roulette/history_tab.png");
    const Size tabSize = tab->getContentSize();
    // The tab is anchored at the inner end of its visible strip, so placing that anchor on the
    // screen's right edge leaves HistoryTabPeek showing. For a tab 140 wide the anchor is 35 / 140
    // = 0.25. A width of zero would divide by zero, hence the test.
    tab->setAnchorPoint({tabSize.width > 0 ? HistoryTabPeek / tabSize.width : 0, 0.5f});
    tab->setPosition(rightEdge, HistoryTabY);
    background->addChild(tab);
    historyTab = tab.get();

    Ref<Button> handle = Button::create();
    // The touch area covers just the strip that shows when the tab is closed, which also stays on
    // screen when it is open.
    handle->setContentSize({HistoryTabPeek, tabSize.height});
    handle->setAnchorPoint({0, 0});
    handle->setPosition(0, 0);
    handle->setName("history");
    handle->setPressedActionEnabled(false);
    handle->addTouchEventListener(
        [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    tab->addChild(handle);
    historyButton = handle.get();

    Ref<Node> column = Node::create();
    column->setContentSize(HistoryColumnSize);
    column->setAnchorPoint({0, 0});
    column->setPosition(HistoryColumnAt);
    tab->addChild(column);
    historyColumn = column.get();
}

void RouletteGameScene::onEnter() {
    BaseScene::onEnter();
    prepareLevelUp();
    PlayBackgroundMusic();
}

void RouletteGameScene::PlayBackgroundMusic() {
    AudioManager::getInstance()->PlayBackgroundMusic(IngameMusic);
}

// Rebuilds a stack in saved order: the first chip creates the token and later ones are added to
// it. An empty list gives an empty Ref. The caller must attach the result to the table and enter
// it in bets, and spot must be a valid index because it is not checked here.
Ref<CoinToken> RouletteGameScene::makeStack(int spot, const SavedStack& chips) {
    Ref<CoinToken> stack;
    for (const CoinToken::Chip& chip : chips) {
        if (!stack) {
            stack = CoinToken::create(chip.value, CoinToken::BetToken, chip.skin, chip.source.get());
        } else {
            stack->addToken(chip.value, chip.skin, chip.source.get());
        }
    }
    if (!stack) {
        return stack;
    }
    const auto& info = RouletteConfig::BettablePoints[static_cast<size_t>(spot)];
    const auto centre = RouletteConfig::spotCentre(info, betTableSprite->getContentSize().height);
    stack->setPosition(centre[0], centre[1]);
    stack->setScale(DraggedChipScale);
    stack->setBetPlace(spot);
    stack->setCallback(
        [this](CoinToken::CoinTokenEvent event, CoinToken* token) { return onTokenAction(event, token); });
    return stack;
}

// Returns true when the table has changed and false when the event was refused. After an accepted
// drop the token belongs to the table or has been merged into a stack, so the caller must not
// place it again.
bool RouletteGameScene::onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* token) {
    // Nothing changes on the table while the ball decides it.
    if (!token || !inputEnabled) {
        return false;
    }
    if (event == CoinToken::TokenDropped) {
        const Size copySize = token->getContentSize();
        const Vec2 anchor = token->getAnchorPoint();
        // The drop counts at the token's anchor point. Going through world space makes this work
        // whatever parent and scale the token has at that moment.
        const Vec2 world =
            token->convertToWorldSpace({copySize.width * anchor.x, copySize.height * anchor.y});
        const Vec2 local = betTableSprite->convertToNodeSpace(world);
        const int spot = RouletteConfig::spotAt(local.x, local.y, betTableSprite->getContentSize().height);
        // A negative spot means the point hit no betting spot. Both tests come before any change,
        // so a refused chip leaves the table untouched.
        if (spot < 0 || !RouletteSettlement::acceptsChip(totalBet, token->getTotalValue())) {
            return false;
        }
        auto found = bets.find(spot);
        if (found == bets.end()) {
            // Holds the token while it changes parents; without this reference, leaving the old
            // parent could destroy it before the table takes it.
            Ref<CoinToken> keep(token);
            keep->stopAllActions();
            keep->removeFromParent(false);
            betTableSprite->addChild(keep);
            const auto centre =
                RouletteConfig::spotCentre(RouletteConfig::BettablePoints[static_cast<size_t>(spot)],
                                           betTableSprite->getContentSize().height);
            keep->setPosition(centre[0], centre[1]);
            keep->setScale(DraggedChipScale);
            // From here on the token is a bet: its type, callback and spot number are what let a
            // later tap find its entry in bets.
            keep->setType(CoinToken::BetToken);
            keep->setCallback(
                [this](CoinToken::CoinTokenEvent e, CoinToken* t) { return onTokenAction(e, t); });
            keep->setBetPlace(spot);
            bets[spot] = keep.get();
        } else {
            // The spot already has a stack, so the chip's value, skin and source are handed over
            // first and the dropped token is then discarded.
            found->second->addToken(token->getTotalValue(), token->getSkin(), token->getSourceToken());
            token->stopAllActions();
            token->removeFromParent();
        }
        onBetChanged();
        return true;
    }
    if (event == CoinToken::BetTokenTapped) {
        auto found = bets.find(token->getBetPlace());
        // The entry must be this very token; a token that is no longer the one registered for its
        // spot must not alter the bet there.
        if (found == bets.end() || found->second != token) {
            return false;
        }
        // A true result takes the spot out of bets, so the next drop there starts a new stack.
        if (token->popToken()) {
            bets.erase(found);
        }
        onBetChanged();
        return true;
    }
    return false;
}

// Makes a copy of the bar chip, lays it over the spot and sends it through the same path as a
// drop, so the input lock and the bet limit apply here too. Out-of-range indices return false
// before anything is created.
bool RouletteGameScene::placeChip(int spot, int chip) {
    if (spot < 0 || spot >= static_cast<int>(RouletteConfig::BettablePoints.size()) || chip < 0 ||
        chip >= static_cast<int>(chipRow.size())) {
        return false;
    }
    CoinToken* source = chipRow[static_cast<size_t>(chip)];
    Ref<CoinToken> copy = CoinToken::create(source->getTotalValue(), CoinToken::StaticToken, chip, source);
    const auto centre = RouletteConfig::spotCentre(RouletteConfig::BettablePoints[static_cast<size_t>(spot)],
                                                   betTableSprite->getContentSize().height);
    // The spot's centre is converted from table space through world space to the bar chip's space,
    // since the copy is first added under that chip.
    copy->setPosition(
        source->convertToNodeSpace(betTableSprite->convertToWorldSpace({centre[0], centre[1]})));
    source->addChild(copy);
    if (onTokenAction(CoinToken::TokenDropped, copy.get())) {
        return true;
    }
    // A refused copy is still attached to the bar chip and would stay visible over the table.
    copy->removeFromParent();
    return false;
}

// Recounts every stack instead of adjusting the old total, so drops, taps, clears and rebets
// cannot make the total drift from what lies on the table. Call it after each change to bets.
void RouletteGameScene::onBetChanged() {
    int64_t sum = 0;
    for (const auto& [spot, stack] : bets) {
        sum += stack->getTotalValue();
    }
    totalBet = static_cast<int32_t>(sum);
    betLabel->setString(fmt::format("${}", totalBet));
}

void RouletteGameScene::clearBets() {
    // The snapshot is replaced, not merged with the earlier one.
    savedBets.clear();
    for (const auto& [spot, stack] : bets) {
        // The chips are read before the stack leaves the table, as removal may destroy it.
        savedBets[spot] = stack->chips();
        stack->removeFromParent();
    }
    bets.clear();
    onBetChanged();
}

// Replaces what is on the table with the saved stacks. If 10 + 10 is saved for one spot and 50 now
// lies on another, only the 20 remains afterwards. The snapshot is kept, so this can be repeated.
void RouletteGameScene::rebet() {
    for (const auto& [spot, stack] : bets) {
        stack->removeFromParent();
    }
    bets.clear();
    // Fresh stacks at the saved sizes: chips tapped off since do not shrink what "rebet" restores.
    for (const auto& [spot, chips] : savedBets) {
        if (Ref<CoinToken> stack = makeStack(spot, chips)) {
            // The table must hold the stack before the local Ref ends, because bets stores just a
            // raw pointer.
            betTableSprite->addChild(stack);
            bets[spot] = stack.get();
        }
    }
    onBetChanged();
}

// The flag blocks token events in onTokenAction(), while the loops disable and dim the controls
// themselves. The history handle is not in the list, so the results can be opened during a spin.
void RouletteGameScene::enableInput(bool enabled) {
    inputEnabled = enabled;
    topBar->setEnabled(enabled);
    const uint8_t opacity = enabled ? 255 : LockedOpacity;
    for (Button* button : {spinButton, rebetButton, clearButton, winrateButton}) {
        button->setEnabled(enabled);
        button->setOpacity(opacity);
    }
    for (CoinToken* chip : chipRow) {
        chip->setEnabled(enabled);
        chip->setOpacity(opacity);
    }
}

void RouletteGameScene::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

void RouletteGameScene::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "spin") {
        beforeSpin();
    } else if (name == "clear") {
        clearBets();
    } else if (name == "rebet") {
        rebet();
    } else if (name == "winrate") {
        showRates();
    } else if (name == "history") {
        slideHistory(button);
    } else if (name == "CloseResults" || name == "CloseRates" || name == "ResetRates") {
        // Resetting clears the wagered, won and games counters together so that the rate is not
        // computed from a mix of old and new, then shares the closing step with the other popup
        // buttons.
        if (name == "ResetRates") {
            PlayerProfile& profile = *PlayerProfile::getInstance();
            profile.setLongValue(RouletteStats::wonKey(chapter), 0);
            profile.setLongValue(RouletteStats::betsKey(chapter), 0);
            profile.setUIntValue(RouletteStats::gamesKey(chapter), 0);
            UpdateRate();
        }
        closePopup(button);
    }
}

void RouletteGameScene::slideHistory(Button* button) {
    Stage& stage = Stage::shared();
    const float rightEdge = stage.getVisibleOrigin().x + stage.getVisibleSize().width;
    // Position refers to the anchor at the strip's inner end. With the edge at 1136 and a tab 140
    // wide, the open x is 1136 - 140 + 35 = 1031, which puts the tab's right side flush with the
    // edge.
    const float x =
        historyShown ? rightEdge : rightEdge - historyTab->getContentSize().width + HistoryTabPeek;
    historyShown = !historyShown;
    historyTab->stopAllActions();
    // Disabled until the slide ends: a second press would stop the running sequence and with it
    // the callback that enables the handle again.
    button->setEnabled(false);
    Ref<Button> handle(button);
    historyTab->runAction(
        Sequence::create({Ease::create(Easing::SineInOut,
                                       MoveTo::create(HistorySlideSeconds, {x, historyTab->getPositionY()})),
                          CallFunc::create([handle] { handle->setEnabled(true); })}));
}

void RouletteGameScene::onBackButtonPressed() {
    // The rolling sound loops, so it has to be stopped by its id when leaving in mid-spin; -1
    // means there is none to stop.
    if (rollingSoundId != -1) {
        AudioManager::getInstance()->StopSoundEffect(rollingSoundId);
        rollingSoundId = -1;
    }
    Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::RouletteCities, ""));
}
