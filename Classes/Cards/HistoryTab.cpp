/*
 * Hangs a picture on the table at the right edge of the visible area and gives it two children: a
 * button over the strip that stays in view, and an empty column for text. The button only reports
 * to the listener passed to build; nothing here links it to toggle, so the slide starts when
 * toggle is called. Until build has run, toggle and rebuild return without effect.
 */
#include "Classes/Cards/HistoryTab.h"

#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Stage.h"

using namespace engine;

namespace {
float rightEdge() {
    const Stage& stage = Stage::shared();
    return stage.getVisibleOrigin().x + stage.getVisibleSize().width;
}
} // namespace

void HistoryTab::build(Node& table, std::function<void(Button*, ButtonEvent)> listener) {
    Ref<Picture> tab = Picture::create("ui/Roulette/history_tab.png");
    const Size size = tab->getContentSize();
    // Only a strip of the tab's width shows at the right edge until it slides out.
    tab->setAnchorPoint({size.width > 0 ? Peek / size.width : 0, 0.5f});
    tab->setPosition(rightEdge(), TabY);
    table.addChild(tab);
    tab_ = tab.get();

    Ref<Button> handle = Button::create();
    handle->setContentSize({Peek, size.height});
    handle->setAnchorPoint({0, 0});
    handle->setPosition(0, 0);
    handle->setName("history");
    handle->setPressedActionEnabled(false);
    handle->addTouchEventListener(std::move(listener));
    tab->addChild(handle);
    handle_ = handle.get();

    Ref<Node> column = Node::create();
    column->setContentSize(ColumnSize);
    column->setAnchorPoint({0, 0});
    column->setPosition(ColumnAt);
    tab->addChild(column);
    column_ = column.get();
}

void HistoryTab::toggle() {
    if (!tab_) {
        return;
    }
    // The anchor lies Peek in from the tab's left side, so x is where the strip ends. With an edge
    // at 640 and a tab 100 wide, closed x is 640 and the tab starts at 605; open x is 575 and it
    // spans 540 to 640.
    const float x = open_ ? rightEdge() : rightEdge() - tab_->getContentSize().width + Peek;
    open_ = !open_;
    tab_->stopAllActions();
    handle_->setEnabled(false);
    Ref<Button> handle(handle_);
    tab_->runAction(Sequence::create(
        {Ease::create(Easing::SineInOut, MoveTo::create(SlideSeconds, {x, tab_->getPositionY()})),
         CallFunc::create([handle] { handle->setEnabled(true); })}));
}

void HistoryTab::rebuild(const std::vector<Entry>& entries) {
    if (!column_) {
        return;
    }
    column_->removeAllChildren();
    const Size column = column_->getContentSize();
    float y = 0;
    for (const Entry& entry : entries) {
        Ref<Label> label = Label::createWithTTF(entry.text, "fonts/arial.ttf", TextSize);
        // Measured before setDimensions, which needs this height for the fixed box that gives the
        // alignment its full column width.
        const float height = label->getContentSize().height;
        // Stops where the column has no room left for one more line.
        if (column.height < y + height) {
            break;
        }
        label->setDimensions(column.width, height);
        label->setTextColor(entry.colour);
        label->setAlignment(entry.lane);
        label->setAnchorPoint({0, 1});
        label->setPosition(0, column.height - y);
        column_->addChild(label);
        y += height;
    }
}
