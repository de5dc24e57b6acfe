/*
 * Puts the shared menu furniture on a screen and returns the empty button row for the caller to
 * fill. The background and the bars are placed by the window size, the logo and the row by the
 * visible area.
 */
#include "Classes/Shell/MenuFrame.h"

#include "Classes/Shell/BottomBar.h"
#include "Classes/Shell/TopBar.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Stage.h"

using namespace engine;

ScrollView* MenuFrame::build(Node& screen, const std::string& logo, std::function<void()> back) {
    const Stage& stage = Stage::shared();
    const Size win = stage.getWinSize();
    const Vec2 origin = stage.getVisibleOrigin();
    const Size visible = stage.getVisibleSize();

    Ref<Picture> background = Picture::create("ui/MainMenu/main_background.png");
    background->setPosition(win.width / 2, win.height / 2);
    screen.addChild(background);

    Ref<Picture> title = Picture::create(logo);
    title->setPosition(origin.x + visible.width / 2, origin.y + visible.height - LogoBelowTop);
    screen.addChild(title);

    if (Ref<TopBar> top = TopBar::create(std::move(back))) {
        top->setPosition(win.width / 2, win.height);
        screen.addChild(top, BarZ);
    }
    if (Ref<BottomBar> bottom = BottomBar::create()) {
        bottom->setPosition(win.width / 2, 0);
        // Scaled evenly to span the visible width: a bar 1024 wide on a 1280 screen grows by 1.25,
        // in height as well.
        bottom->setScale(visible.width / bottom->getContentSize().width);
        screen.addChild(bottom, BarZ);
    }

    Ref<ScrollView> row = ScrollView::create({visible.width, RowHeight}, ScrollDirection::Horizontal);
    row->setScrollBarEnabled(false);
    row->setAnchorPoint({0, 0});
    row->setPosition(origin.x, RowBottom);
    screen.addChild(row);
    // The screen holds the row from addChild() on; the caller gets a borrowed pointer that must
    // not outlive it there.
    return row.get();
}
