/*
 * Builds the pay table as a popup with three pages and fades it in and out. init() lays out the
 * board, the arrows, the close button and the page view, then BuildPages() fills the pages with
 * symbols, special symbols and paylines from the SlotsConfig tables. The first two pages share
 * addSymbol(), which draws a symbol and hangs its pay rows beneath it as children. show() places
 * and scales the finished view, so it relies on the sizes and the close button that init() set up;
 * button presses come back through ProcessButtonAction() by name.
 */
#include "Classes/Slots/PayoutsView.h"

#include "Classes/Slots/Rules/SlotsConfig.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace {
constexpr char kFont[] = "fonts/Berlin.ttf";
// Inset of the arrows' outer edges and of the close button's centre from the board's border;
// show() uses it again to work out how far the button sticks out.
constexpr float kEdge = 10;
// The room kept between the pay table's close button and the edges of the screen.
constexpr float kScreenMargin = 6;
// Taken once off the page's width and once off its height, so a centred page keeps half of it free
// on each side.
constexpr float kPageMargin = 40;
constexpr float kTitleBelowTop = 25;
constexpr float kRunSize = 26;
constexpr float kAmountSize = 24;
constexpr float kRunX = 10;
constexpr float kAmountX = 35;
constexpr float kRowStep = 35;
constexpr float kBadgeGap = 5;
// The symbols page shows ids 0 to 9, so the regular symbols must come first in
// SlotsConfig::payouts_items.
constexpr int32_t kRegularSymbols = 10;
constexpr int32_t kSymbolsPerRow = 5;
constexpr float kSymbolsTop = 50;
constexpr float kSymbolsBelowRow = 75;
constexpr float kSpecialBelowBadge = 125;
constexpr float kRuleBelowSymbol = 200;
constexpr float kRuleBelowRows = 15;
constexpr float kRuleSize = 28;
constexpr float kRuleWidthShare = 0.8f;
constexpr float kSubtitleBelowTop = 75;
constexpr float kGridTop = 120;
constexpr float kLineLabelAbove = 50;
constexpr Color3B kGrey{120, 120, 120};

// Anchored at the middle of the left edge, so that run lengths and amounts line up in columns and
// share a baseline height.
Ref<Label> text(const std::string& content, float size) {
    Ref<Label> label = Label::createWithTTF(content, kFont, size);
    label->setAnchorPoint({0, 0.5f});
    return label;
}
} // namespace

Ref<PayoutsView> PayoutsView::create(const std::string& theme, int32_t lines) {
    return make<PayoutsView>(theme, lines);
}

bool PayoutsView::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    Ref<Picture> board = setBackground("ui/Slots/paytable.png");
    board->setLocalZOrder(1);
    const Size size = getContentSize();
    const Size win = Stage::shared().getWinSize();

    // Swallows the touches outside the board.
    Ref<Button> shield = Button::create();
    // Twice the window, because show() may shrink the whole view: at a scale of 0.8 the shield
    // still spans 1.6 windows.
    shield->setContentSize({2 * win.width, 2 * win.height});
    shield->setPosition(size.width / 2, size.height / 2);
    addChild(shield, -2);
    shield_ = shield.get();

    Ref<Button> left =
        addButton(board.get(), "ui/Slots/left_arrow.png", "left", {0, 0.5f}, {kEdge, size.height / 2});
    Ref<Button> right = addButton(board.get(), "ui/Slots/right_arrow.png", "right", {1, 0.5f},
                                  {size.width - kEdge, size.height / 2});
    Ref<Button> close = addButton(board.get(), "ui/Slots/close_button.png", "close", {0.5f, 0.5f},
                                  {size.width - kEdge, size.height - kEdge}, 3);
    for (Button* button : {left.get(), right.get(), close.get()}) {
        button->setPressedActionEnabled(false);
    }
    close_ = close.get();

    // Leaves room for an arrow on either side; both are taken to be as wide as the left one.
    const Size pageSize{size.width - 2 * left->getContentSize().width - kPageMargin,
                        size.height - kPageMargin};
    Ref<PageView> pages = PageView::create(pageSize);
    pages->setCascadeOpacityEnabled(true);
    pages->setAnchorPoint({0.5f, 0.5f});
    pages->setPosition(size.width / 2, size.height / 2);
    board->addChild(pages, 2);
    pageView_ = pages.get();
    // Needs pageView_ with its final size, since the pages are laid out from it.
    BuildPages();
    return true;
}

void PayoutsView::BuildPages() {
    // Clearing first lets the method be called again without doubling the pages; it also returns
    // the reader to the first one.
    pageView_->removeAllPages();
    const Size size = pageView_->getContentSize();
    buildSymbolsPage(pageView_->addPage(), size);
    buildSpecialsPage(pageView_->addPage(), size);
    buildPaylinesPage(pageView_->addPage(), size);
    pageView_->setCurrentPageIndex(0);
    // Comes after the pages are filled, so that the nodes just added fade together with the view.
    setCascadeOpacityRecursive(true);
}

Node* PayoutsView::addSymbol(Node* page, int32_t id, Vec2 at, bool rows) {
    // itemNameToID() answers -1 for an unknown name, which ends here before it can index the
    // tables.
    if (id < 0 || id >= SlotsConfig::symbolCount) {
        return nullptr;
    }
    const auto symbol = static_cast<size_t>(id);
    Ref<Picture> picture =
        Picture::create(fmt::format("ui/Slots/{}/items/{}.png", theme_, SlotsConfig::payouts_items[symbol]));
    picture->setPosition(at);
    page->addChild(picture);
    if (!rows) {
        return picture.get();
    }
    // The rows hang below the picture, in its own points.
    const Size box = picture->getContentSize();
    // Zero is the picture's lower edge, so negative heights lie beneath it.
    float y = -kRowStep;
    for (int32_t n = 5; n >= 2; --n) {
        // Row 0 of the table is for runs of two and row 3 for runs of five, hence n - 2. Runs that
        // pay nothing are left out and take no space, as y moves only when something is drawn.
        const int32_t pay = SlotsConfig::payouts[static_cast<size_t>(n - 2)][symbol];
        if (pay <= 0) {
            continue;
        }
        // Five diamonds show the win and jackpot badges in place of a number.
        if (id == SlotsConfig::diamondId && n == 5) {
            Ref<Picture> win = Picture::create("ui/Slots/win_badge.png");
            win->setAnchorPoint({1, 0});
            win->setPosition(box.width, 0);
            picture->addChild(win);
            Ref<Picture> jackpot = Picture::create("ui/Slots/jackpot_badge.png");
            jackpot->setAnchorPoint({0, 1});
            jackpot->setPosition(0, -kBadgeGap);
            picture->addChild(jackpot);
            // The next row starts one step below the badge: with a badge 40 high, y becomes -5 -
            // 40 - 35 = -80.
            y = -kBadgeGap - jackpot->getContentSize().height - kRowStep;
            continue;
        }
        Ref<Label> run = text(std::to_string(n), kRunSize);
        run->enableBold();
        run->setPosition(kRunX, y);
        picture->addChild(run);
        Ref<Label> amount = text(std::to_string(pay), kAmountSize);
        amount->setPosition(kAmountX, y);
        picture->addChild(amount);
        y -= kRowStep;
    }
    return picture.get();
}

void PayoutsView::buildSymbolsPage(Node* page, Size size) {
    Ref<Picture> title = Picture::create("ui/Slots/payouts_title.png");
    title->setPosition(size.width / 2, size.height - kTitleBelowTop);
    page->addChild(title);
    const float top = size.height - kSymbolsTop;
    for (int32_t i = 0; i < kRegularSymbols; ++i) {
        // Each symbol stands in the middle of its column: on a page 1000 wide, symbol 7 is in
        // column 2, at 200 * 2.5 = 500.
        const float x = size.width / kSymbolsPerRow * (static_cast<float>(i % kSymbolsPerRow) + 0.5f);
        // The integer division picks the row, 0 for ids 0 to 4 and 1 for 5 to 9. On a page 650
        // high, top is 600 and the rows stand at 525 and 225.
        const float y = top - top / 2 * static_cast<float>(i / kSymbolsPerRow) - kSymbolsBelowRow;
        addSymbol(page, i, {x, y}, true);
    }
}

void PayoutsView::buildSpecialsPage(Node* page, Size size) {
    struct Special {
        const char* badge;
        const char* symbol;
        const char* rule;
        float x;
        bool rows;
    };
    const Special specials[] = {
        {"ui/Slots/wild_badge.png", "Wild", "Wild symbols count as every other symbol except Bonus.",
         size.width / 4, true},
        {"ui/Slots/bonus_badge.png", "Bonus", "Get 3 or more bonus symbols to play a bonus game!",
         3 * size.width / 4, false},
    };
    // The rules stand side by side, below the symbols and below the Wild's run rows.
    const float symbolY = size.height - kSymbolsTop - kSpecialBelowBadge;
    // The highest place the rules may start; the loop only lowers it. They are placed in a second
    // loop because both share one height, which is known only after each symbol's rows have been
    // measured.
    float ruleTop = symbolY - kRuleBelowSymbol;
    std::vector<const Special*> shown;
    for (const Special& special : specials) {
        Ref<Picture> badge = Picture::create(special.badge);
        badge->setPosition(special.x, size.height - kSymbolsTop);
        page->addChild(badge);
        Node* symbol =
            addSymbol(page, SlotsConfig::itemNameToID(special.symbol), {special.x, symbolY}, special.rows);
        // Without a symbol the badge stays, but its rule is not shown.
        if (!symbol) {
            continue;
        }
        shown.push_back(&special);
        for (const auto& row : symbol->getChildren()) {
            const Rect box = row->getBoundingBox();
            // The row's box is in the symbol's coordinates, so its lower edge goes through world
            // space into the page's, where ruleTop is measured.
            const float bottom = page->convertToNodeSpace(symbol->convertToWorldSpace({0, box.minY()})).y;
            ruleTop = std::min(ruleTop, bottom - kRuleBelowRows);
        }
    }
    for (const Special* special : shown) {
        Ref<Label> rule = Label::createWithTTF(special->rule, kFont, kRuleSize,
                                               {kRuleWidthShare * size.width / 2, 0}, TextAlign::Center);
        // Anchored at the top, so the two rules begin on one line even if they wrap to different
        // lengths.
        rule->setAnchorPoint({0.5f, 1});
        rule->setPosition(special->x, ruleTop);
        page->addChild(rule);
    }
}

void PayoutsView::buildPaylinesPage(Node* page, Size size) {
    Ref<Picture> title = Picture::create("ui/Slots/payouts_title.png");
    title->setPosition(size.width / 2, size.height - kTitleBelowTop);
    page->addChild(title);
    Ref<Label> subtitle = Label::createWithTTF("payouts awarded from left to right reel", kFont, kRuleSize);
    subtitle->setAnchorPoint({0.5f, 0.5f});
    subtitle->setPosition(size.width / 2, size.height - kSubtitleBelowTop);
    page->addChild(subtitle);

    // Twenty lines fill a grid of 5 by 4; any other number is laid out on 6 by 5, which has 30
    // cells.
    const int32_t columns = lines_ == 20 ? 5 : 6;
    const int32_t rows = lines_ == 20 ? 4 : 5;
    const float cellWidth = size.width / static_cast<float>(columns);
    const float cellHeight = (size.height - kGridTop) / static_cast<float>(rows);
    // Stops at the end of the line tables even if the view was created with more lines.
    for (int32_t i = 0; i < lines_ && i < SlotsConfig::lines; ++i) {
        Ref<Node> cell = Node::create();
        cell->setName("payline");
        // Cells run left to right, then down: with 20 lines, index 7 lies in column 2 of row 1.
        // The height left after kGridTop keeps the grid clear of the title and subtitle.
        cell->setPosition(cellWidth * (static_cast<float>(i % columns) + 0.5f),
                          (size.height - kGridTop) - cellHeight * (static_cast<float>(i / columns) + 0.5f));
        page->addChild(cell);
        Ref<Label> number = Label::createWithTTF(std::to_string(i + 1), kFont, kRuleSize);
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(0, kLineLabelAbove);
        cell->addChild(number);
        const SlotsConfig::Colour& colour = SlotsConfig::lines_colors[static_cast<size_t>(i)];
        const auto& offsets = SlotsConfig::conditions[static_cast<size_t>(i)];
        for (int32_t c = 0; c < SlotsConfig::reels; ++c) {
            for (int32_t r = 0; r < SlotsConfig::rows; ++r) {
                Ref<Picture> box = Picture::create("ui/Slots/box.png");
                const Size boxSize = box->getContentSize();
                // Centres the boxes on the cell: reel 2 and row 1 lie at zero, and reel 0 with row
                // 0 is two boxes left and one up.
                box->setPosition(static_cast<float>(c - 2) * boxSize.width,
                                 static_cast<float>(1 - r) * boxSize.height);
                // The offsets count from the middle row, so -1 is the top row, 0 the middle and 1
                // the bottom.
                const bool crossed = offsets[static_cast<size_t>(c)] == r - 1;
                box->setColor(crossed ? Color3B{colour.r, colour.g, colour.b} : kGrey);
                cell->addChild(box);
            }
        }
    }
}

void PayoutsView::show(Node* node) {
    const Stage& stage = Stage::shared();
    const Size win = stage.getWinSize();
    // Converting from the window's centre keeps the table centred on screen wherever the parent
    // stands.
    setPosition(node->convertToNodeSpace({win.width / 2, win.height / 2}));
    // The close button stands over the board's corner; where the screen cannot hold both whole (a
    // 4:3 screen is narrower than the board and its button), the pay table shrinks to fit.
    const Size size = getContentSize();
    const Size button = close_->getContentSize();
    // How far the button reaches past the board, plus the margin: a button 60 wide gives 30 - 10 +
    // 6 = 26. A button that lies within the board adds only the margin.
    const float reachX = std::max(0.0f, button.width / 2 - kEdge) + kScreenMargin;
    const float reachY = std::max(0.0f, button.height / 2 - kEdge) + kScreenMargin;
    const Size visible = stage.getVisibleSize();
    // The reach counts on both sides because the board stays centred: a board 1000 wide with a
    // reach of 26 needs 1052, so a visible width of 960 gives about 0.91. The 1 keeps the table
    // from being enlarged.
    setScale(std::min(
        {1.0f, visible.width / (size.width + 2 * reachX), visible.height / (size.height + 2 * reachY)}));
    setOpacity(0);
    runAction(FadeIn::create(FadeSeconds));
    node->addChild(Ref<Node>(this), PopupZ);
}

void PayoutsView::hide() {
    // A repeated call must not restart the fade.
    if (isHiding()) {
        return;
    }
    // Has to come before stopAllActions(), which could not stop a fade that had yet to start.
    Popup::hide();
    // The shared fade is replaced by the pay table's slower one.
    stopAllActions();
    shield_->setEnabled(false);
    runAction(
        Sequence::create({Ease::create(Easing::SineIn, FadeOut::create(FadeSeconds)), RemoveSelf::create()}));
}

void PayoutsView::ProcessButtonAction(Button* button) {
    // Matches the names given to the buttons in init(); a renamed button would do nothing here.
    const std::string& name = button->getName();
    if (name == "left") {
        pageView_->scrollToPage(pageView_->getCurrentPageIndex() - 1);
    } else if (name == "right") {
        pageView_->scrollToPage(pageView_->getCurrentPageIndex() + 1);
    } else if (name == "close") {
        button->setEnabled(false);
        hide();
    }
}
