/*
 * Shows the tutorial as a popup that slides out from behind a hostess figure, with pages turned by
 * two arrows. init builds the whole tree in its hidden position, show starts the entrance and
 * attaches the node, and hide plays the exit and removes it. m_pageIndex is the shared state: the
 * arrow handlers change it and then bring the picture, the step lights and the arrows into line
 * with it. Each new page is uncovered from the top by update, which works through m_revealHeight
 * and layoutReveal.
 */
#include "Classes/Capsa/CapsaTutorialScene.h"

#include "Classes/Shell/ButtonHandling.h"
#include "platform/engine/ColourLayer.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

using namespace engine;

namespace {
constexpr uint8_t ShadeOpacity = 162;
constexpr float CloseInset = 20;
constexpr float BarY = 50;
constexpr float StepGap = 155;
constexpr float LineGap = 74;
constexpr float TitleRise = 10;
constexpr float ArrowInset = 50;
constexpr Vec2 PageInset{25, 35};
// The popup's right edge ends this far right of the screen's centre.
constexpr float PopupReach = 490;
constexpr float FadeInSeconds = 0.3F;
constexpr float LadyDelay = 0.15F;
constexpr float LadySeconds = 0.2F;
constexpr float PopupDelay = 0.35F;
constexpr float PopupSeconds = 0.35F;
constexpr float PopupBackSeconds = 0.2F;
constexpr float LadyBackDelay = 0.2F;
constexpr float LadyBackSeconds = 0.15F;
constexpr float FadeOutDelay = 0.1F;
constexpr float FadeOutSeconds = 0.25F;

// The parent holds the picture from here on, so callers may keep the plain pointer.
Ref<Picture> addPicture(Node* parent, const std::string& path, Vec2 at, int32_t z = 0) {
    Ref<Picture> picture = Picture::create(path);
    picture->setPosition(at);
    parent->addChild(picture, z);
    return picture;
}
} // namespace

Ref<CapsaTutorialScene> CapsaTutorialScene::create() {
    return make<CapsaTutorialScene>();
}

Ref<Scene> CapsaTutorialScene::createScene() {
    Ref<Scene> scene = Scene::create();
    scene->addChild(create());
    return scene;
}

// Pages count from 1, as m_pageIndex does.
std::string CapsaTutorialScene::pagePicture(int32_t page) {
    return "ui/Capsa/tuto/capsa_tuto_page" + std::to_string(page) + ".png";
}

bool CapsaTutorialScene::init() {
    if (!Node::init()) {
        return false;
    }
    const Size win = Stage::shared().getWinSize();
    const Size visible = Stage::shared().getVisibleSize();
    setContentSize(win);
    // The fades of show() and hide() run on this node only. Each container on the way down needs
    // the same setting, or its children would stay fully visible.
    setCascadeOpacityEnabled(true);

    // Modal: nothing beneath the tutorial reacts while it is shown.
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](const Touch&) { return true; };
    addTouchListener(listener);
    Ref<ColourLayer> shade = ColourLayer::create({0, 0, 0, ShadeOpacity}, win.width, win.height);
    shade->setPosition(0, 0);
    addChild(shade);

    Ref<Picture> background = Picture::create("ui/Friends/message_popup.png");
    background->setCascadeOpacityEnabled(true);
    // A plain pointer: the local reference keeps the popup alive until the clip below takes it as
    // a child.
    m_background = background.get();
    const Size box = background->getContentSize();
    Ref<Button> close = Button::create("ui/MainMenu/close_button.png");
    close->setPressedActionEnabled(false);
    close->setName("close");
    close->setPosition(box.width - CloseInset, box.height - CloseInset);
    close->addTouchEventListener(
        [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    background->addChild(close, 2);

    // This node's origin is the screen's centre, so the left edge of the screen lies at minus half
    // the visible width for everything beneath it.
    Ref<Node> centre = Node::create();
    centre->setCascadeOpacityEnabled(true);
    centre->setPosition(win.width / 2, win.height / 2);
    addChild(centre);
    Ref<Node> ladyNode = Node::create();
    ladyNode->setCascadeOpacityEnabled(true);
    centre->addChild(ladyNode);
    m_ladyNode = ladyNode.get();
    Ref<Picture> lady = Picture::create("ui/Friends/poker_lady.png");
    lady->setAnchorPoint({0, 0});
    lady->setPosition(0, 0);
    ladyNode->addChild(lady, 2);
    m_lady = lady.get();
    const float ladyWidth = lady->getContentSize().width;
    // The hostess waits just outside the left edge of the screen.
    ladyNode->setPosition(-visible.width / 2 - ladyWidth, -visible.height / 2);

    // The popup lies left of this window at first and slides out into it.
    Ref<Clip> stage = Clip::create({visible.width, box.height});
    stage->setCascadeOpacityEnabled(true);
    stage->setAnchorPoint({0, 0});
    // The window hangs on the hostess's node and moves with her. Once she stands at the screen's
    // lower left corner, it begins at the middle of her picture and is centred vertically.
    stage->setPosition(ladyWidth / 2, (visible.height - box.height) / 2);
    ladyNode->addChild(stage);
    // Anchored at its lower right corner, the popup has its right edge at x. At 0 it lies wholly
    // left of the window and is clipped away.
    background->setAnchorPoint({1, 0});
    background->setPosition(0, 0);
    stage->addChild(background);

    Ref<Picture> bar =
        addPicture(background.get(), "ui/Capsa/tuto/capsa_tuto_bar.png", {box.width / 2, BarY});
    bar->setCascadeOpacityEnabled(true);
    const Size barSize = bar->getContentSize();
    const float middle = barSize.width / 2;
    const float titleY = barSize.height + TitleRise;
    const float lightY = barSize.height / 2;
    addPicture(bar.get(), "ui/Capsa/tuto/capsa_tuto_Play_Rules_highlight.png", {middle - StepGap, titleY});
    m_handRankLabel = addPicture(bar.get(), "ui/Capsa/tuto/capsa_tuto_Hand_Rank.png", {middle, titleY}).get();
    m_specialRulesLabel =
        addPicture(bar.get(), "ui/Capsa/tuto/capsa_tuto_Special_Rules.png", {middle + StepGap, titleY}).get();
    const std::string line = "ui/Capsa/tuto/capsa_tuto_highlight_line.png";
    const std::string light = "ui/Capsa/tuto/capsa_tuto_highlight.png";
    m_stepLine1 = addPicture(bar.get(), line, {middle - LineGap, lightY}).get();
    m_stepLine2 = addPicture(bar.get(), line, {middle + LineGap, lightY}).get();
    m_stepHighlight1 = addPicture(bar.get(), light, {middle - StepGap, lightY}).get();
    m_stepHighlight2 = addPicture(bar.get(), light, {middle, lightY}).get();
    m_stepHighlight3 = addPicture(bar.get(), light, {middle + StepGap, lightY}).get();
    // Page 1 is shown without a call of setLightImage, so its state is set by hand here: only the
    // first step is lit.
    m_stepLine1->setVisible(false);
    m_stepHighlight2->setVisible(false);
    m_stepLine2->setVisible(false);
    m_stepHighlight3->setVisible(false);

    // The popup is captured by reference because this helper runs only within init. The click
    // listener outlives init and therefore copies the method pointer.
    const auto arrow = [this, &background](const std::string& picture, const std::string& name, Vec2 at,
                                           void (CapsaTutorialScene::*action)()) {
        Ref<Button> button = Button::create(picture, picture);
        button->setName(name);
        button->setPosition(at);
        button->addClickEventListener([this, action](Button*) { (this->*action)(); });
        background->addChild(button, 1);
        return button.get();
    };
    m_backItem = arrow("ui/Capsa/tuto/capsa_tuto_back.png", "tuto_back", {ArrowInset, ArrowInset},
                       &CapsaTutorialScene::onClickLeft);
    m_nextItem = arrow("ui/Capsa/tuto/capsa_tuto_next.png", "tuto_next", {box.width - ArrowInset, ArrowInset},
                       &CapsaTutorialScene::onClickRight);
    // There is no page before the first; upgradeButton keeps this up to date afterwards.
    m_backItem->setVisible(false);

    Ref<Clip> pageClip = Clip::create(box);
    pageClip->setCascadeOpacityEnabled(true);
    pageClip->setAnchorPoint({0, 0});
    background->addChild(pageClip);
    m_pageClip = pageClip.get();
    Ref<Picture> page = Picture::create(pagePicture(1));
    // Anchored at its top left corner, so that layoutReveal can hang the page from the top of the
    // band.
    page->setAnchorPoint({0, 1});
    pageClip->addChild(page);
    m_page = page.get();
    // Places band and page once now, so that they are in position before the first update.
    layoutReveal();
    scheduleUpdate();
    return true;
}

// The entrance is timed in a chain: the hostess moves from 0.15 to 0.35 seconds, and the popup
// starts at 0.35 as she arrives and is out at 0.7.
void CapsaTutorialScene::show(Node* parent) {
    if (parent == nullptr) {
        return;
    }
    const Size visible = Stage::shared().getVisibleSize();
    const float ladyWidth = m_lady->getContentSize().width;
    setPosition(0, 0);
    // Starts from nothing, or the tutorial would appear at full strength before the fade.
    setOpacity(0);
    runAction(FadeIn::create(FadeInSeconds));
    m_ladyNode->runAction(Sequence::create(
        {DelayTime::create(LadyDelay),
         Ease::create(Easing::BackOut,
                      MoveTo::create(LadySeconds, {-visible.width / 2, -visible.height / 2}))}));
    // The target is measured inside the clip. With a visible width of 1366 and a hostess 300 wide,
    // the clip begins 533 left of the centre and the popup's right edge goes to 533 + 490, which
    // is 490 right of the centre.
    m_background->runAction(Sequence::create(
        {DelayTime::create(PopupDelay),
         Ease::create(Easing::BackOut,
                      MoveTo::create(PopupSeconds, {visible.width / 2 - ladyWidth / 2 + PopupReach, 0}))}));
    parent->addChild(Ref<Node>(this), TutorialZ);
}

// The exit runs in reverse: the popup is back at 0.2 seconds, then the hostess leaves until 0.35.
// The fade also ends at 0.1 + 0.25 = 0.35, and RemoveSelf follows it. If the moves are made
// longer, the fade has to grow too, or the node is removed in mid-movement.
void CapsaTutorialScene::hide() {
    const Size visible = Stage::shared().getVisibleSize();
    const float ladyWidth = m_lady->getContentSize().width;
    m_background->runAction(Ease::create(Easing::BackIn, MoveTo::create(PopupBackSeconds, {0, 0})));
    m_ladyNode->runAction(Sequence::create(
        {DelayTime::create(LadyBackDelay),
         Ease::create(Easing::BackIn, MoveTo::create(LadyBackSeconds, {-visible.width / 2 - ladyWidth,
                                                                       -visible.height / 2}))}));
    runAction(Sequence::create({DelayTime::create(FadeOutDelay),
                                Ease::create(Easing::SineIn, FadeOut::create(FadeOutSeconds)),
                                RemoveSelf::create()}));
}

void CapsaTutorialScene::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* pressed) { ProcessButtonAction(pressed); });
}

// Buttons are told apart by the name given in init. The arrows do not come through here, as they
// have click listeners of their own.
void CapsaTutorialScene::ProcessButtonAction(Button* button) {
    if (button->getName() == "close") {
        // A second tap during the exit animation must not start it again.
        button->setEnabled(false);
        hide();
    }
}

// On the last page the index steps one too far, is put back, and the method returns early, so the
// page is not uncovered a second time.
void CapsaTutorialScene::onClickRight() {
    if (++m_pageIndex > PageCount) {
        m_pageIndex = PageCount;
        return;
    }
    setPageImage();
    setLightImage();
    upgradeButton();
}

// The mirror of onClickRight: on page 1 the index falls to 0 and is set back to 1.
void CapsaTutorialScene::onClickLeft() {
    if (--m_pageIndex <= 0) {
        m_pageIndex = 1;
        return;
    }
    setPageImage();
    setLightImage();
    upgradeButton();
}

// The band is closed and laid out at once. Otherwise the new picture could show in full, in the
// band the old page had opened, until the next update.
void CapsaTutorialScene::setPageImage() {
    m_page->setTexture(pagePicture(m_pageIndex));
    m_revealHeight = 0;
    layoutReveal();
}

// The steps light by threshold: a later page keeps the earlier steps lit, and paging back turns
// them off again.
void CapsaTutorialScene::setLightImage() {
    const bool handRank = m_pageIndex >= HandRankPage;
    m_stepLine1->setVisible(handRank);
    m_stepHighlight2->setVisible(handRank);
    m_handRankLabel->setTexture(handRank ? "ui/Capsa/tuto/capsa_tuto_Hand_Rank_highlight.png"
                                         : "ui/Capsa/tuto/capsa_tuto_Hand_Rank.png");
    const bool special = m_pageIndex >= SpecialRulesPage;
    m_stepLine2->setVisible(special);
    m_stepHighlight3->setVisible(special);
    m_specialRulesLabel->setTexture(special ? "ui/Capsa/tuto/capsa_tuto_Special_Rules_highlight.png"
                                            : "ui/Capsa/tuto/capsa_tuto_Special_Rules.png");
}

void CapsaTutorialScene::upgradeButton() {
    m_backItem->setVisible(m_pageIndex != 1);
    m_nextItem->setVisible(m_pageIndex != PageCount);
}

// Steps 2 and 3 count as lit only together with the line that leads to them. Step 1 is lit on
// every page, and any other number gives false.
bool CapsaTutorialScene::isStepLit(int32_t step) const {
    if (step == 2) {
        return m_stepHighlight2->isVisible() && m_stepLine1->isVisible();
    }
    if (step == 3) {
        return m_stepHighlight3->isVisible() && m_stepLine2->isVisible();
    }
    return step == 1;
}

void CapsaTutorialScene::update(float) {
    // The band grows by frames, not by time.
    m_revealHeight += RevealStep;
    layoutReveal();
}

// Opens the band to m_revealHeight, capped at the popup's height because update goes on adding to
// it. For a popup 500 high and a band of 100, the band starts at y 400 and the page's top at 100 -
// 35 = 65 within it, which is 465 on the popup. With the full band it is 0 + 465, the same place.
void CapsaTutorialScene::layoutReveal() {
    const Size box = m_background->getContentSize();
    m_revealHeight = std::min(m_revealHeight, box.height);
    // The band runs along the popup's top; the page keeps its place on the popup as it grows.
    m_pageClip->setPosition(0, box.height - m_revealHeight);
    m_pageClip->setContentSize({box.width, m_revealHeight});
    m_page->setPosition(PageInset.x, m_revealHeight - PageInset.y);
}
