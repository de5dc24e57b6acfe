// The win display: the counting win label, the winning-line show with its boxes and lines, the
// payline preview and the jackpot banner. Line geometry is in points from the reel area's centre.

#include "Classes/Slots/SlotsGameScene.h"

#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/CoinsRainView.h"
#include "Classes/Shell/CongratulationsView.h"
#include "Classes/Slots/JackpotPanel.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Stage.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace {
// Both the pause between two updates of the counting label and the part of the win that one update
// adds, so a count from fraction 0 takes about a second for a target of any size.
constexpr float kCountStepSeconds = 0.016f;
constexpr int64_t kShownAtOnceBelow = 20;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kCell = SlotsConfig::wheel_items_height;
constexpr float kColumn = SlotsConfig::wheel_items_width;
// Where lines end, in reel widths from the centre.
constexpr float kLineEnd = 2.5f;
constexpr float kOuterButtonLineStart = 3.0f;
constexpr float kPreviewInnerEnd = 2.85f;
constexpr float kPreviewOuterEnd = 3.35f;
// Preview lines of the right-hand buttons sit a little higher, so that they do not cover the
// lines of the left-hand ones.
constexpr float kRightPreviewRaise = 10;
constexpr float kBannerTextSize = 80;
constexpr float kBannerTextY = 0.4f;
constexpr float kBannerFlySeconds = 0.3f;
constexpr float kBannerStaysSeconds = 2.0f;
constexpr float kBannerFadeSeconds = 0.3f;
constexpr float kBannerEndY = 0.75f;

// The line is a zero-based index into the colour table and must lie within it.
Color3B colourOf(int32_t line) {
    const SlotsConfig::Colour& c = SlotsConfig::lines_colors[static_cast<size_t>(line)];
    return {c.r, c.g, c.b};
}

// Where the line through a and b crosses the height y.
Vec2 atHeight(Vec2 a, Vec2 b, float y) {
    // A level segment has no single crossing point, and the division below would be by zero, so
    // b's own x is kept.
    if (b.y == a.y) {
        return {b.x, y};
    }
    // Also works beyond the ends of the segment. With a = (0, 0), b = (10, 20) and y = 5 the
    // result is (2.5, 5).
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}
} // namespace

// Shows the given fraction of the target and schedules itself with a slightly larger one until the
// full amount stands. A target of 1000 started at fraction 0 shows 0, 16, 32 and so on. Targets
// below 20 appear at once.
void SlotsGameScene::setWinAmountLabel(int64_t target, float fraction) {
    int64_t shown = target;
    if (target >= kShownAtOnceBelow) {
        // The last step can overshoot (1.008 of 1000 is 1008), so the target caps it. Reaching the
        // target exactly is also what ends the chain of calls.
        shown = std::min(target, static_cast<int64_t>(fraction * static_cast<float>(target)));
    }
    winLabel_->setString(fmt::format("${}", shown));
    // Drops a count that is still running, so that an older target cannot overwrite the new one.
    winLabel_->stopAllActions();
    if (shown != target) {
        winLabel_->runAction(Sequence::create({
            DelayTime::create(kCountStepSeconds),
            CallFunc::create(
                [this, target, fraction] { setWinAmountLabel(target, fraction + kCountStepSeconds); }),
        }));
    }
}

std::string SlotsGameScene::lineSound(uint32_t run) const {
    // Runs of four and five have a sound per theme, while shorter runs share one.
    return run > 3 ? fmt::format("music/SlotsSound/{}_{}", themeName_, run) : "music/SlotsSound/TheLines";
}

void SlotsGameScene::preloadSpinSounds() {
    // Decoded with the machine, so that the frame a reel stops or a win shows in decodes none of
    // them.
    for (const std::string& sound :
         {std::string(ReelStopSound), lineSound(3), lineSound(4), lineSound(5),
          std::string(CoinsRainView::Sound), CongratulationsView::sound(CongratulationsView::BigWin),
          CongratulationsView::sound(CongratulationsView::Bonus)}) {
        AudioManager::getInstance()->PreloadSoundEffect(sound);
    }
}

// Shows one winning line and then calls itself with the next index. The call past the last entry
// ends the round through onSpinEnded, and so does the first call when nothing was won.
void SlotsGameScene::lightUpWinConditions(size_t index) {
    isShowingWinLines_ = true;
    hideWinLines();
    if (index >= winningLines_.size()) {
        isShowingWinLines_ = false;
        onSpinEnded();
        return;
    }
    // Taken by value because the show runs later, from actions, when the list may no longer hold
    // this entry.
    const SlotsWinningLine entry = winningLines_[index];
    // A single win blinks twice and several wins blink once each. A blink lasts one second, half
    // lit and half dark, so one line takes two seconds and three lines take three.
    const uint32_t times = winningLines_.size() < 2 ? 2 : 1;
    auto showEntry = [this, entry] {
        lightUpWinBoxes(entry.line, colourOf(entry.line), entry.run);
        const std::string sound = lineSound(entry.run);
        AudioManager::getInstance()->PlaySoundEffect(sound, false);
    };
    // One node carries the whole show, so stopping its actions leaves one chain running at a time.
    lineShow_->stopAllActions();
    lineShow_->runAction(Sequence::create({
        Repeat::create(Sequence::create({
                           CallFunc::create(showEntry),
                           DelayTime::create(kBlinkSeconds),
                           CallFunc::create([this] { hideWinBoxes(); }),
                           DelayTime::create(kBlinkSeconds),
                       }),
                       times),
        CallFunc::create([this, index] { lightUpWinConditions(index + 1); }),
    }));
}

// Must run before any box is lit or hidden, since both go through the pointers stored here. The
// layer owns the boxes, and a repeated call replaces boxes and pointers together.
void SlotsGameScene::initWinBoxes(Node* layer) {
    layer->removeAllChildren();
    for (int32_t r = 0; r < SlotsConfig::reels; ++r) {
        for (int32_t k = 0; k < SlotsConfig::rows; ++k) {
            Ref<Picture> box = Picture::create("ui/Slots/win_box.png");
            box->setName("win_box");
            // Reel 2 and row 1 sit at the centre, and row 0 lies one cell below it.
            box->setPosition(static_cast<float>(r - 2) * kColumn, static_cast<float>(k - 1) * kCell);
            box->setVisible(false);
            layer->addChild(box);
            winBoxes_[static_cast<size_t>(r * SlotsConfig::rows + k)] = box.get();
        }
    }
}

void SlotsGameScene::lightUpWinBoxes(int32_t line, Color3B colour, int32_t count) {
    const auto& offsets = SlotsConfig::conditions[static_cast<size_t>(line)];
    for (int32_t r = 0; r < SlotsConfig::reels; ++r) {
        for (int32_t k = 0; k < SlotsConfig::rows; ++k) {
            Picture* box = winBoxes_[static_cast<size_t>(r * SlotsConfig::rows + k)];
            // Offsets count downwards from the middle row while box rows count upwards, hence 1 -
            // offset: offset 1 lights row 0. Boxes light from the left for the length of the run,
            // though the line below is drawn over all reels.
            box->setVisible(k == 1 - offsets[static_cast<size_t>(r)] && r < count);
            box->setColor(colour);
        }
    }
    hideWinLines();
    lightUpWinLines(line, colour, false);
}

// The centre of the cell that the payline crosses on this reel. Offset 1 on reel 4 gives two
// columns right of the centre and one cell down.
Vec2 SlotsGameScene::cellPoint(int32_t line, int32_t reel) const {
    const int offset = SlotsConfig::conditions[static_cast<size_t>(line)][static_cast<size_t>(reel)];
    return {static_cast<float>(reel - 2) * kColumn, -static_cast<float>(offset) * kCell};
}

// Adds the segments of one payline without clearing earlier ones, so that a preview can show many
// lines together. A win line runs through the cells, while a preview is moved vertically to meet
// its line button.
void SlotsGameScene::lightUpWinLines(int32_t line, Color3B colour, bool preview) {
    constexpr int32_t reels = SlotsConfig::reels;
    const auto& offsets = SlotsConfig::conditions[static_cast<size_t>(line)];
    const SlotsConfig::LineButton& place = SlotsConfig::linebuttons[static_cast<size_t>(line)];
    std::array<Vec2, reels> p{};
    for (int32_t r = 0; r < reels; ++r) {
        p[static_cast<size_t>(r)] = cellPoint(line, r);
    }
    // The leading reels on reel 1's row and the trailing reels on reel 5's row.
    int32_t a = 1;
    while (a < reels && offsets[static_cast<size_t>(a)] == offsets[0]) {
        ++a;
    }
    int32_t b = 1;
    while (b < reels && offsets[static_cast<size_t>(reels - 1 - b)] == offsets[reels - 1]) {
        ++b;
    }

    float leftX = -kLineEnd * kColumn;
    float rightX = kLineEnd * kColumn;
    float shift = 0;
    if (!preview) {
        if (place.outer && !place.right) {
            leftX = -kOuterButtonLineStart * kColumn;
        }
    } else {
        const Vec2 button = getLineButtonPosition(line);
        const float end = (place.outer ? kPreviewOuterEnd : kPreviewInnerEnd) * kColumn;
        if (!place.right) {
            // Moves the whole shape so that its left end is level with the button.
            shift = button.y - p[0].y;
            leftX = -end;
        } else {
            const float d0 = button.y - p[reels - 1].y;
            // If the last two reels share a row, the level right end is brought to 10 points above
            // the button. Otherwise the shape is just raised by 10 and its last slanted segment is
            // fitted to the button's height further down.
            shift = offsets[3] == offsets[4] ? d0 + kRightPreviewRaise : kRightPreviewRaise;
            rightX = end;
        }
    }
    for (Vec2& point : p) {
        point.y += shift;
    }
    const float leftY = p[0].y;
    float rightY = p[reels - 1].y;
    if (preview && place.right) {
        rightY = getLineButtonPosition(line).y;
    }

    // A straight payline is one segment. It has to leave here, because with a and b both at 5 the
    // range for the chain would end before it begins.
    if (a == reels) {
        createWinLine({leftX, leftY}, {rightX, leftY}, colour);
        return;
    }
    // The chain from the left level segment through the inner points to the right level segment;
    // where a level segment lies at another height, the two meet where their lines cross.
    std::vector<Vec2> chain(p.begin() + (a - 1), p.begin() + (reels - b + 1));
    if (chain.front().y != leftY) {
        chain.front() = atHeight(chain[0], chain[1], leftY);
    }
    // Applies to previews of right-hand buttons, whose end height comes from the button. The last
    // slanted segment is cut or extended until it meets that height.
    if (chain.back().y != rightY) {
        chain.back() = atHeight(chain[chain.size() - 2], chain.back(), rightY);
    }
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        createWinLine(chain[i], chain[i + 1], colour);
    }
    createWinLine({leftX, leftY}, chain.front(), colour);
    createWinLine(chain.back(), {rightX, rightY}, colour);
}

void SlotsGameScene::createWinLine(Vec2 from, Vec2 to, Color3B colour) {
    Ref<Picture> segment = Picture::create(WinLinePicture);
    const Size picture = segment->getContentSize();
    const float h = picture.height;
    segment->setNineSlice(true);
    segment->setInsets(h / 2, h / 2, (h - 1) / 2, (h - 1) / 2);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Half the picture's height is added at each end for the caps, so neighbouring segments
    // overlap at a corner and leave no gap.
    segment->setContentSize({length + h, h});
    constexpr float kDegreesPerRadian = 57.29578f;
    // atan2 grows anticlockwise and the node's rotation clockwise, so a line rising at 45 degrees
    // gets -45.
    segment->setRotation(-std::atan2(dy, dx) * kDegreesPerRadian);
    segment->setColor(colour);
    segment->setName("win_line");
    // Puts the pivot at the centre of the left cap, so the segment turns about `from`. With h = 10
    // and length 90 the anchor is 5 / 100 = 0.05.
    segment->setAnchorPoint({length + h > 0 ? (h / 2) / (length + h) : 0, 0.5f});
    segment->setPosition(from);
    winLineLayer_->addChild(segment);
}

// Redraws the preview from nothing, so a lower count also removes lines. Zero leaves the layer
// empty, and counts above the machine's own lines are cut off.
void SlotsGameScene::lightUpAllWinLinesTo(int32_t count) {
    hideWinLines();
    for (int32_t line = 0; line < count && line < maxLines_; ++line) {
        lightUpWinLines(line, colourOf(line), true);
    }
}

void SlotsGameScene::hideWinLines() {
    winLineLayer_->removeAllChildren();
}

// Clears the line along with its boxes, so both go dark in the same half of a blink.
void SlotsGameScene::hideWinBoxes() {
    for (Picture* box : winBoxes_) {
        box->setVisible(false);
    }
    hideWinLines();
}

void SlotsGameScene::showJackpotBanner(uint32_t jackpot) {
    Ref<Picture> banner = Picture::create(JackpotBannerPicture);
    banner->setName("jackpot_banner");
    // Lets the amount fade out together with the banner.
    banner->setCascadeOpacityEnabled(true);
    const Size size = banner->getContentSize();
    // The banner starts over the jackpot panel at the panel's width: a panel of 200 and a picture
    // of 800 give scale 0.25. Without a panel it starts at full size.
    if (jackpotPanel_ && size.width > 0) {
        banner->setPosition(jackpotPanel_->getPosition());
        banner->setScale(jackpotPanel_->getContentSize().width / size.width);
    }
    Ref<Label> amount =
        Label::createWithTTF(fmt::format("${}", jackpot), "fonts/Berlin.ttf", kBannerTextSize);
    amount->setTextColor({0, 0, 0, 255});
    amount->setAnchorPoint({0.5f, 0.5f});
    amount->setPosition(size.width / 2, size.height * kBannerTextY);
    banner->addChild(amount);
    addChild(banner, JackpotBannerZ);
    const Size win = Stage::shared().getWinSize();
    // Flies to its place while growing to full size, stays, fades and removes itself, about 2.6
    // seconds in all.
    banner->runAction(Sequence::create({
        Spawn::create({
            Ease::create(Easing::SineIn, ScaleTo::create(kBannerFlySeconds, 1.0f)),
            Ease::create(Easing::SineIn,
                         MoveTo::create(kBannerFlySeconds, {win.width / 2, win.height * kBannerEndY})),
        }),
        DelayTime::create(kBannerStaysSeconds),
        FadeOut::create(kBannerFadeSeconds),
        RemoveSelf::create(),
    }));
}
