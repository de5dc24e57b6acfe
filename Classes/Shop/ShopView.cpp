/*
 * Builds the shop popup with its four tabbed pages and turns presses into purchases, videos,
 * shares and information panels. The pages are all filled once at the start; a tab press then
 * changes which page lies in front and whose content is visible. Buttons are told apart by name,
 * and a pack row's name is its product id, which is remembered as the selection until a buy button
 * hands it to PaymentManager. The last share time and the piggy bank's coins live in the player's
 * profile, so the countdown and the saved amount are worked out from there and carry over from one
 * shop to the next.
 */
#include "Classes/Shop/ShopView.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/TextHelpers.h"
#include "Classes/Shop/AdmobChartboost.h"
#include "Classes/Shop/PaymentManager.h"
#include "Classes/Shop/ShopServices.h"
#include "Classes/Shop/StoreCatalogue.h"
#include "hostbridge/Platform.h"
#include "hostbridge/Random.h"
#include "platform/engine/ColourLayer.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

using namespace engine;

namespace {

constexpr char kBerlin[] = "fonts/Berlin.ttf";
constexpr char kGadugi[] = "fonts/gadugi.ttf";
constexpr char kTimerKey[] = "updateTimer";
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kUsdGrey{192, 192, 192};

// The steps of 168 equal the width in kTabSize, so the touch areas of the tabs meet without gap or
// overlap.
constexpr std::array<float, 4> kTabX{95, 263, 431, 599};
constexpr float kTabY = 570;
constexpr Size kTabSize{168, 74};
constexpr Vec2 kPackListAt{57, 110};
constexpr Size kPackListSize{900, 380};
constexpr float kButtonRowY = 55;
constexpr float kCloseInset = 10;
// The space kept between the close button and the edge of a window narrower than the shop.
constexpr float kEdgeMargin = 6;
// Behind the shop the scene is dimmed, so that nothing of it reads as part of the shop.
constexpr Color4B kBackdrop{0, 0, 0, 185};

// Pack rows.
constexpr float kRibbonGap = 10;
constexpr float kIconX = 70;
constexpr float kAmountX = 90;
// Prices are anchored at their right edge here and "USD" starts 5 further on, so prices of
// different lengths end on the same line.
constexpr float kPriceRightX = 690;
constexpr float kUsdX = 695;
// A share of the row's height: a little above the middle, for icon, amount and price alike.
constexpr float kRowTextHeight = 0.54f;
constexpr float kRowTextSize = 30;
constexpr Vec2 kSelectorAt{30, 2};

// VIP page.
constexpr float kVipInfoY = 406;
constexpr float kVipInfoX = 443;
constexpr float kVvipInfoX = 749;
constexpr float kVipColumnX = 339;
constexpr float kVvipColumnX = 645;
constexpr float kDayTopY = 241;
constexpr float kDayStep = 51;
constexpr float kDayLabelSize = 22;
constexpr float kDaysTextX = 21;
constexpr float kDayPriceX = 115;

// Piggy bank page, the last of the tabs.
constexpr size_t kPiggyPage = 3;
constexpr float kBreakY = 91;
constexpr float kBreakCaptionSize = 28;
constexpr float kBreakCaptionWidth = 0.8f;
constexpr float kBreakLift = 5;
constexpr float kHammerX = 10;
constexpr float kCoinOverhang = 2;
constexpr float kSavedCoinsY = 218;

// The VIP information panel.
constexpr Vec2 kVipPanelAnchor{0.066f, 1};
constexpr Vec2 kVvipPanelAnchor{0.934f, 1};
constexpr float kPanelTextSize = 20;
constexpr float kPanelTitleX = 60;
constexpr float kPanelLineX = 76;
constexpr float kPanelTopY = 280;
constexpr float kPanelRowStep = 96;
constexpr float kPanelLineStep = 18;

// The spark's blink: a random duration and scale, again and again.
constexpr float kSparkBaseSeconds = 0.05f;
constexpr float kSparkSecondsStep = 0.002f;
constexpr float kSparkScaleStep = 0.012f;
constexpr uint32_t kSparkSpread = 100;

// The anchor decides which point of the text lies on the given place: {0, 0.5} starts the text
// there, {1, 0.5} ends it there.
Ref<Label> label(const std::string& text, const char* font, float size, Vec2 anchor, Vec2 at,
                 Color3B colour = kWhite) {
    Ref<Label> made = Label::createWithTTF(text, font, size);
    made->setAnchorPoint(anchor);
    made->setPosition(at);
    made->setColor(colour);
    return made;
}

// Works in Unix seconds. A player who has not shared yet has 0 as the last date, so the end is
// just the cooldown's length counted from 1970.
uint32_t shareCooldownEnd() {
    return PlayerProfile::getInstance()->getUIntValue("LastFBShareDate", 0) + ShopView::ShareCooldownSeconds;
}

} // namespace

Ref<ShopView> ShopView::create() {
    return make<ShopView>();
}

// The callback given to PaymentManager for the piggy bank holds a bare this, so it has to be
// dropped before the shop goes.
ShopView::~ShopView() {
    // A piggy bank bought after the shop is gone is still credited, but updates no label here.
    PaymentManager::shared()->resetPurchaseCallback();
}

// The order matters: the background comes first, then the pages in tab order, then their contents,
// because the build methods find each content node through tabPages. The page order also fixes
// kPiggyPage.
bool ShopView::init() {
    if (!Popup::init()) {
        return false;
    }
    // Every touch that begins while the shop is up stays with the shop.
    Ref<TouchListener> swallow = TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onBegan = [](const Touch&) { return true; };
    swallow->onEnded = [](const Touch&) {};
    addTouchListener(swallow);

    Ref<Picture> background = setBackground("ui/Shop/shop_back.png");
    // Above the backdrop, which is added at 0.
    background->setLocalZOrder(1);
    const Size size = getContentSize();
    Ref<Button> close = addButton(background.get(), "ui/MainMenu/close_button.png", "close", {0.5f, 0.5f},
                                  {size.width - kCloseInset, size.height - kCloseInset});
    close->setPressedActionEnabled(false);
    // show needs its place and width to work out the scale.
    closeButton = close.get();

    // The backdrop reaches twice the window each way, so that it covers a shrunken shop's scene too.
    const Size window = Stage::shared().getWinSize();
    Ref<ColourLayer> backdrop = ColourLayer::create(kBackdrop, window.width * 2, window.height * 2);
    // Centres the backdrop on the shop: for a shop 900 wide in a window 1000 wide it runs from
    // -550 to 1450, with its middle at 450. Being twice the window's size, it still covers the
    // window when the shop is scaled down to half.
    backdrop->setPosition(size.width / 2 - window.width, size.height / 2 - window.height);
    addChild(backdrop, 0);

    const std::array<const char*, 4> pages{"ui/Shop/shop_coins.png", "ui/Shop/shop_gems.png",
                                           "ui/Shop/shop_vip.png", "ui/Shop/shop_pig.png"};
    const std::array<const char*, 4> tabNames{"tab_coins", "tab_gems", "tab_vip", "tab_pig"};
    // The two arrays and kTabX belong together by index, so a new tab needs an entry in each of
    // them.
    for (size_t i = 0; i < pages.size(); ++i) {
        addPage(background.get(), pages[i], kTabX[i], tabNames[i]);
    }
    buildCoinPage(tabPages[0]->getChildByTag(ContentTag));
    buildGemPage(tabPages[1]->getChildByTag(ContentTag));
    buildVipPage(tabPages[2]->getChildByTag(ContentTag));
    // This page gets its own node as well, because the content node has no size set and the page's
    // width is needed for centring.
    buildPiggyPage(tabPages[kPiggyPage].get(), tabPages[kPiggyPage]->getChildByTag(ContentTag));

    // The coin page in front. Only the front page's content is shown, so that no button of a
    // covered page can be reached through the page that covers it.
    selectedTabPage = tabPages[0].get();
    // The page in front gets FrontZ and the others their index; onTabClicked applies the same rule
    // on each change of tab.
    for (size_t i = 0; i < tabPages.size(); ++i) {
        const bool front = tabPages[i].get() == selectedTabPage;
        tabPages[i]->setLocalZOrder(front ? FrontZ : static_cast<int32_t>(i));
        tabPages[i]->getChildByTag(ContentTag)->setVisible(front);
    }
    return true;
}

// Adds one page with its tab and an empty content node. The place in tabPages comes from the order
// of the calls, so these have to follow the tab order.
Node* ShopView::addPage(Node* background, const std::string& picture, float tabX,
                        const std::string& tabName) {
    Ref<Picture> page = Picture::create(picture);
    page->setAnchorPoint({0, 0});
    page->setPosition(0, 0);
    page->setCascadeOpacityEnabled(true);
    background->addChild(page);
    tabPages.push_back(page);

    // The tab button gets a size but no picture, so it only marks the area to press. It hangs on
    // the page and not in the content node, otherwise it would vanish with the content and a
    // covered page could not be brought back.
    Ref<Button> tab = Button::create();
    tab->setContentSize(kTabSize);
    tab->setPosition(tabX, kTabY);
    tab->setName(tabName);
    // Tabs have their own listener, so their names do not reach ProcessButtonAction, where they
    // would be taken for product ids.
    tab->addClickEventListener([this](Button* sender) { onTabClicked(sender); });
    page->addChild(tab);

    Ref<Node> content = Node::create();
    // The tag is how init and onTabClicked find this node among the page's children.
    content->setTag(ContentTag);
    content->setCascadeOpacityEnabled(true);
    page->addChild(content);
    return page.get();
}

// The inner size is left to addRows, which knows the number of packs. The returned pointer is not
// an owner; the content node holds the list.
ScrollView* ShopView::addPackList(Node* content) {
    Ref<ScrollView> list = ScrollView::create(kPackListSize, ScrollDirection::Vertical);
    list->setAnchorPoint({0, 0});
    list->setPosition(kPackListAt);
    list->setScrollBarEnabled(false);
    list->setCascadeOpacityEnabled(true);
    content->addChild(list);
    return list.get();
}

void ShopView::buildCoinPage(Node* content) {
    const Size size = getContentSize();
    ScrollView* list = addPackList(content);
    addButton(content, "ui/Shop/buycoins_normal.png", "buybutton", {0.5f, 0.5f},
              {size.width / 2, kButtonRowY});

    // One marker serves the coin and the gem rows. It waits here unseen until the first press on a
    // row, when ProcessButtonAction moves it there.
    selector = Picture::create("ui/Shop/shop_selector.png");
    selector->setVisible(false);
    content->addChild(selector);

    // Anchored at its right edge, so it ends flush with the list at x 57 + 900 = 957.
    addButton(content, "ui/Shop/getfreecoins_normal.png", "freecoins", {1, 0.5f},
              {kPackListAt.x + kPackListSize.width, kButtonRowY});
    Ref<Button> share = addButton(content, "ui/Shop/getfreecoins_facebook.png", "fb_coins", {0, 0.5f},
                                  {kPackListAt.x / 2, kButtonRowY});
    // The picture shown during the cooldown, with the countdown drawn on top of it.
    share->loadTextureDisabled("ui/Shop/getfreecoins_empty.png");
    shareButton = share.get();

    // The countdown sits right of the button's square icon.
    const Size button = share->getContentSize();
    // The icon is square, so its width equals the button's height. On a button of 200 by 60 that
    // leaves 140 for the text: the label's centre is at 60 + 70 = 130 and its box is 126 by 48.
    const float iconWidth = button.height;
    Ref<Label> timer =
        Label::createWithTTF("", kBerlin, 32, {(button.width - iconWidth) * 0.9f, button.height * 0.8f},
                             TextAlign::Center, VerticalAlign::Center);
    timer->setPosition(iconWidth + (button.width - iconWidth) / 2, button.height / 2);
    timer->setVisible(false);
    share->addChild(timer);
    shareTimerLabel = timer.get();

    // A cooldown from an earlier share may still be running. The immediate update fills the label,
    // which would otherwise stay empty until the first tick. Both need shareButton and
    // shareTimerLabel, so this comes after they are set.
    if (shareCooldownEnd() > static_cast<uint32_t>(Platform::unixTime())) {
        startShareCountdown();
        updateTimer(0);
    }
    addRows(list, coinPacks.data(), coinPacks.size(), "ui/Shop/coin.png");
}

void ShopView::buildGemPage(Node* content) {
    const Size size = getContentSize();
    ScrollView* list = addPackList(content);
    addButton(content, "ui/Shop/buygems_normal.png", "buy_gems", {0.5f, 0.5f}, {size.width / 2, kButtonRowY});
    addRows(list, gemPacks.data(), gemPacks.size(), "ui/Shop/gem.png");
}

void ShopView::addRows(ScrollView* list, const StorePack* packs, size_t count, const std::string& icon) {
    // The strip is loaded here just to measure it, since the inner height has to be known before
    // the first row is placed.
    const float rowHeight = Picture::create("ui/Shop/shop_purple_strip.png")->getContentSize().height;
    // At least as high as the list, so that a few packs still start at its top. With rows 80 high,
    // six packs give 480 and scroll by 100, while three would need 240 and get 380.
    const float innerHeight = std::max(kPackListSize.height, static_cast<float>(count) * rowHeight);
    list->setInnerContainerSize({kPackListSize.width, innerHeight});
    // The centre of the first row, half a row below the top; the loop works downwards from there.
    float y = innerHeight - rowHeight / 2;
    for (size_t i = 0; i < count; ++i) {
        const StorePack& pack = packs[i];
        // A pack with a badge gets the purple strip, the rest the blue one. The product id becomes
        // the button's name, and a press on the row selects by that name.
        Ref<Button> row =
            addButton(list, pack.badge > 0 ? "ui/Shop/shop_purple_strip.png" : "ui/Shop/shop_blue_strip.png",
                      pack.productId, {0.5f, 0.5f}, {0, y});
        const Size box = row->getContentSize();
        // The width is known only once the button exists; half of it as x puts the row's left edge
        // at 0.
        row->setPositionX(box.width / 2);
        // Moves on by the row's own height, ready for the next pack; this row has already been
        // placed.
        y -= box.height;

        if (pack.badge > 0) {
            // Badge 1 is the best value ribbon and any higher number the most popular one.
            Ref<Picture> ribbon = Picture::create(pack.badge == 1 ? "ui/Shop/shop_best_value.png"
                                                                  : "ui/Shop/shop_most_popular.png");
            ribbon->setAnchorPoint({0, 0.5f});
            // Past the strip's right edge, so the ribbon stands beside the row and not over the
            // price.
            ribbon->setPosition(box.width + kRibbonGap, box.height / 2);
            row->addChild(ribbon);
        }
        const float textY = box.height * kRowTextHeight;
        Ref<Picture> symbol = Picture::create(icon);
        symbol->setPosition(kIconX, textY);
        row->addChild(symbol);
        row->addChild(label(FormatWithCommas(static_cast<uint64_t>(pack.delivered())), kGadugi, kRowTextSize,
                            {0, 0.5f}, {kAmountX, textY}));
        row->addChild(label(pack.price, kGadugi, kRowTextSize, {1, 0.5f}, {kPriceRightX, textY}));
        row->addChild(label("USD", kGadugi, kRowTextSize, {0, 0.5f}, {kUsdX, textY}, kUsdGrey));
    }
}

void ShopView::buildVipPage(Node* content) {
    Ref<Button> vipInfo =
        addButton(content, "ui/Shop/btn_info.png", "info_vip", {0.5f, 0.5f}, {kVipInfoX, kVipInfoY});
    vipInfo->setPressedActionEnabled(false);
    Ref<Button> vvipInfo =
        addButton(content, "ui/Shop/btn_info.png", "info_vvip", {0.5f, 0.5f}, {kVvipInfoX, kVipInfoY});
    vvipInfo->setPressedActionEnabled(false);
    // Both columns come from the same loop: first VIP, then VVIP, each with its own price table
    // and x.
    for (const bool vvip : {false, true}) {
        const auto& prices = vvip ? vvipPrices : vipPrices;
        for (size_t i = 0; i < prices.size(); ++i) {
            const auto& [days, price] = prices[i];
            // The name joins the kind and the number of days, such as vip_days_7 for a period of 7
            // days. ProcessButtonAction builds the same text to find the purchase, so the format
            // has to stay equal in both. The heights run 241, 190, 139 and so on.
            Ref<Button> day =
                addButton(content, "ui/Shop/btn_vip_day.png",
                          fmt::format("{}_days_{}", vvip ? "vvip" : "vip", days), {0.5f, 0.5f},
                          {vvip ? kVvipColumnX : kVipColumnX, kDayTopY - kDayStep * static_cast<float>(i)});
            day->setPressedActionEnabled(false);
            const float middle = day->getContentSize().height / 2;
            day->addChild(
                label(fmt::format("{} Days", days), kGadugi, kDayLabelSize, {0, 0.5f}, {kDaysTextX, middle}));
            day->addChild(label(price, kGadugi, kDayLabelSize, {0, 0.5f}, {kDayPriceX, middle}));
        }
    }
}

void ShopView::buildPiggyPage(Node* page, Node* content) {
    const float middle = page->getContentSize().width / 2;
    Ref<Button> button =
        addButton(content, "ui/Shop/break_button.png", "break_pig", {0.5f, 0.5f}, {middle, kBreakY});
    button->setPressedActionEnabled(false);
    breakButton = button.get();
    const Size box = button->getContentSize();
    // The caption gets 80 percent of the button's width and shrinks to fit, so a longer price does
    // not run over the edge.
    Ref<Label> caption = Label::createWithTTF(fmt::format("Break now for {}", IAP_PIGGY_BANK_PRICE), kBerlin,
                                              kBreakCaptionSize, {box.width * kBreakCaptionWidth, 0},
                                              TextAlign::Center, VerticalAlign::Center);
    caption->setOverflow(Overflow::Shrink);
    caption->setPosition(box.width / 2, box.height / 2 + kBreakLift);
    button->addChild(caption);

    // Hammer and coin are children of the button and the spark a child of the coin, so the
    // decoration moves with the button.
    Ref<Picture> hammer = Picture::create("ui/Shop/hammer.png");
    hammer->setPosition(kHammerX, box.height / 2 + kBreakLift);
    button->addChild(hammer);
    Ref<Picture> coin = Picture::create("ui/Shop/animated_coin.png");
    coin->setCascadeOpacityEnabled(true);
    coin->setPosition(box.width + kCoinOverhang, box.height + kBreakLift);
    button->addChild(coin);
    Ref<Picture> spark = Picture::create("ui/Shop/spark.png");
    const Size coinSize = coin->getContentSize();
    spark->setPosition(coinSize.width / 2, coinSize.height / 2);
    coin->addChild(spark);
    setSparkBlink(spark.get());

    Ref<Picture> saved = Picture::create("ui/Shop/saved_coins.png");
    saved->setPosition(middle, kSavedCoinsY);
    content->addChild(saved);
    // Created empty; the call to showPiggyBank at the end writes the amount. It comes last because
    // it uses both breakButton and piggyBankLabel.
    Ref<Label> coins = Label::createWithBitmapFont("fonts/pigbank.fnt", "");
    coins->setAnchorPoint({0.5f, 0.5f});
    coins->setPosition(middle, kSavedCoinsY);
    content->addChild(coins);
    piggyBankLabel = coins.get();
    showPiggyBank();
}

// Reads the amount afresh from the profile on each call: when the page is built, when its tab is
// opened and after a purchase. A missing value counts as 0.
void ShopView::showPiggyBank() {
    const uint32_t saved = PlayerProfile::getInstance()->getUIntValue("PIGGY_BANK_COINS", 0);
    if (piggyBankLabel) {
        piggyBankLabel->setString(FormatWithCommas(saved));
    }
    // An empty bank would be paid for and credit nothing.
    if (breakButton) {
        breakButton->setEnabled(saved > 0);
    }
}

void ShopView::show(Node* node, int32_t z) {
    Scene* scene = findScene(node);
    if (!scene) {
        return;
    }
    Stage& stage = Stage::shared();
    const Size window = stage.getWinSize();
    // The window's centre is converted to the scene's own coordinates, so the shop is centred even
    // when the scene is moved or scaled.
    setPosition(scene->convertToNodeSpace({window.width / 2, window.height / 2}));
    // The close button stands out past the shop's right edge; a window narrower than that reach
    // shrinks the whole shop so that the button stays whole and within reach.
    const float halfReach =
        closeButton->getPosition().x + closeButton->getContentSize().width / 2 - getContentSize().width / 2;
    // halfReach is the distance from the shop's centre to the close button's outer edge. For a
    // shop 1000 wide with a button 60 wide at x 990 it is 990 + 30 - 500 = 520; a visible width of
    // 960 then gives (480 - 6) / 520, about 0.91.
    const float fit = (stage.getVisibleSize().width / 2 - kEdgeMargin) / halfReach;
    // Capped at 1, so a wide window does not enlarge the shop.
    setScale(std::min(1.0f, fit));
    // Made transparent before it joins the scene, so it does not show at full strength ahead of
    // the fade.
    setOpacity(0);
    runAction(FadeIn::create(FadeSeconds));
    scene->addChild(Ref<Node>(this), z + 1);
    keepClearOfHeader(closeButton);
}

void ShopView::hide() {
    // The shop's own fade is longer and eased.
    hideEased(FadeSeconds);
}

void ShopView::onTabClicked(Button* sender) {
    // The tab's parent is its page, which holds because addPage adds the tab directly to the page.
    Node* page = sender->getParent();
    // During the fade-out, or on the tab already in front, there is nothing to change.
    if (isHiding() || page == selectedTabPage) {
        return;
    }
    selectedTabPage = page;
    for (size_t i = 0; i < tabPages.size(); ++i) {
        const bool front = tabPages[i].get() == page;
        tabPages[i]->setLocalZOrder(front ? FrontZ : static_cast<int32_t>(i));
        tabPages[i]->getChildByTag(ContentTag)->setVisible(front);
    }
    // The saved coins may have changed since the page was built, so amount and button are brought
    // up to date when it comes to the front.
    if (page == tabPages[kPiggyPage].get()) {
        showPiggyBank();
    }
}

void ShopView::buySelected() {
    // The two buy buttons share one selection: each buys the pack pressed last, on either page.
    if (selectedProductId.empty()) {
        return;
    }
    engine::logGame("Attempt to buy inApp: {}", selectedProductId);
    PaymentManager::shared()->buyFeature(selectedProductId);
}

// Every name without a branch of its own is taken as a product id by the last branch. A new button
// therefore needs its branch before that one, or pressing it would change the selection.
void ShopView::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "close") {
        button->setEnabled(false);
        hide();
    } else if (name == "freecoins") {
        engine::logGame("Free button pressed!");
        AdmobChartboost::shared()->playRewardedVideo(0);
        PlayerProfile::getInstance()->setRewardedPopupScreen(1);
    } else if (name == "fb_coins") {
        engine::logGame("Facebook button pressed!");
        const ShopServices& services = shopServices();
        // An empty hook ends here, before any cooldown or reward.
        if (!services.shareUrl) {
            engine::logInfo("Sharing is not in this build");
            return;
        }
        // The completion holds the shop, so that a share reported after the shop closed is
        // still stamped and paid.
        Ref<ShopView> self(this);
        services.shareUrl(services.shareAddress, "", [self](bool ok) { self->onSharingCompleted(ok); });
    } else if (name == "buybutton" || name == "buy_gems") {
        buySelected();
    } else if (name == "break_pig") {
        engine::logGame("Attempt to buy inApp: {}", IAP_PIGGY_BANK_ID);
        // Unlike the share's completion, this callback does not keep the shop alive; the
        // destructor withdraws it instead. It compares the id, so another product's purchase
        // leaves the label alone.
        PaymentManager::shared()->buyFeatureCallback(IAP_PIGGY_BANK_ID,
                                                     [this](int32_t, const std::string& id) {
                                                         if (id == IAP_PIGGY_BANK_ID) {
                                                             showPiggyBank();
                                                         }
                                                     });
    } else if (name == "info_vip" || name == "info_vvip") {
        showVipInfo(button, name == "info_vvip");
    } else if (name.starts_with("vip_days_") || name.starts_with("vvip_days_")) {
        const bool vvip = name.starts_with("vvip");
        const auto& prices = vvip ? vvipPrices : vipPrices;
        const auto ids = subscriptionIds(vvip);
        for (size_t i = 0; i < prices.size(); ++i) {
            // Rebuilds the names as buildVipPage made them. The ids are taken by the same index,
            // so subscriptionIds has to keep the order of the price tables.
            if (name == fmt::format("{}_days_{}", vvip ? "vvip" : "vip", prices[i].first)) {
                PaymentManager::shared()->buyFeature(*ids[i]);
            }
        }
    } else {
        // A pack row: select it.
        selectedProductId = name;
        // A node has one parent at a time, so the marker leaves its old row, or at first the coin
        // page, before it joins the new one. The selector member keeps it alive in between.
        selector->removeFromParent(false);
        button->addChild(selector);
        selector->setVisible(true);
        selector->setPosition(kSelectorAt.x, button->getContentSize().height / 2 + kSelectorAt.y);
    }
}

// Used for a cooldown found when the shop is built and for one that begins with a new share. It
// relies on the share date already in the profile, because updateTimer reads it from there.
void ShopView::startShareCountdown() {
    shareButton->setEnabled(false);
    shareTimerLabel->setVisible(true);
    schedule([this](float elapsed) { updateTimer(elapsed); }, TimerSeconds, kTimerKey);
}

// Works out the rest from the clock and the stored date and ignores the elapsed time, so late or
// missed ticks do not make the countdown drift.
void ShopView::updateTimer(float) {
    const uint32_t end = shareCooldownEnd();
    const auto now = static_cast<uint32_t>(Platform::unixTime());
    // The test also guards the unsigned subtraction: with end at or below now, end - now would
    // give zero or wrap round to a huge number.
    if (end > now) {
        shareTimerLabel->setString(getTimeString(end - now));
        return;
    }
    shareButton->setEnabled(true);
    shareTimerLabel->setVisible(false);
    // Ends the ticking once the button is free again; the next share schedules it anew under the
    // same key.
    unschedule(kTimerKey);
}

void ShopView::onSharingCompleted(bool ok) {
    // A share that did not happen leaves the date alone and pays nothing, so the player can try
    // again at once.
    if (!ok) {
        engine::logGame("Fail!");
        return;
    }
    engine::logGame("Success!");
    // Stamped before the countdown starts, or the first tick would find the old date and free the
    // button again.
    PlayerProfile::getInstance()->setUIntValue("LastFBShareDate",
                                               static_cast<uint32_t>(Platform::unixTime()));
    startShareCountdown();
    BaseScene::creditPlayer(SHARE_FACEBOOK_REWARD_COIN, 0);
}

// 7325 seconds give 2 hours, (7325 - 7200) / 60 = 2 minutes and 5 seconds, shown as 02:02:05. Two
// digits are the minimum, so 100 hours or more simply print wider.
std::string ShopView::getTimeString(uint32_t seconds) {
    const uint32_t hours = seconds / 3600;
    const uint32_t minutes = (seconds - hours * 3600) / 60;
    return fmt::format("{:02d}:{:02d}:{:02d}", hours, minutes, seconds % 60);
}

// Each pass grows the sprite, shrinks it back to 1 and then calls this method again with new
// random values, so the blink goes on without a fixed rhythm.
void ShopView::setSparkBlink(Picture* sprite) {
    const uint32_t r1 = casino::arc4random_uniform(kSparkSpread);
    const uint32_t r2 = casino::arc4random_uniform(kSparkSpread);
    // The draws run from 0 to 99, so half a blink takes 0.05 to 0.248 seconds and the scale peaks
    // between 1 and 2.188. Draws of 50 and 50 give 0.15 seconds and a scale of 1.6.
    const float seconds = static_cast<float>(r1) * kSparkSecondsStep + kSparkBaseSeconds;
    const float scale = static_cast<float>(r2) * kSparkScaleStep + 1;
    sprite->runAction(Sequence::create({ScaleTo::create(seconds, scale), ScaleTo::create(seconds, 1),
                                        CallFunc::create([this, sprite] { setSparkBlink(sprite); })}));
}

// Lays a window-sized button over the shop and hangs the panel on it, so removing the overlay
// takes the panel and its texts away as well.
void ShopView::showVipInfo(Node* node, bool vvip) {
    const Size window = Stage::shared().getWinSize();
    Ref<Button> overlay = Button::create();
    overlay->setName("vip_info_overlay");
    overlay->setContentSize(window);
    overlay->setAnchorPoint({0, 0});
    // The window's origin in the shop's coordinates, which makes up for the shop standing centred
    // in the scene.
    overlay->setPosition(convertToNodeSpace({0, 0}));
    // The listener belongs to the overlay, so a Ref captured in it would keep the overlay alive
    // through itself. The bare pointer avoids that cycle.
    Button* raw = overlay.get();
    // The first touch that ends anywhere closes the panel, and no shop button hears it.
    overlay->addTouchEventListener([raw](Button*, ButtonEvent event) {
        // A cancelled touch closes the panel too, so an interrupted press does not leave it
        // covering the shop.
        if (event == ButtonEvent::Ended || event == ButtonEvent::Cancelled) {
            raw->removeFromParent();
        }
    });

    Ref<Picture> panel = Picture::create(vvip ? "ui/Shop/vvip_info.png" : "ui/Shop/vip_info.png");
    panel->setAnchorPoint(vvip ? kVvipPanelAnchor : kVipPanelAnchor);
    const Size nodeSize = node->getContentSize();
    panel->setPosition(
        overlay->convertToNodeSpace(node->convertToWorldSpace({nodeSize.width / 2, nodeSize.height / 2})));
    overlay->addChild(panel);
    addChild(overlay, FrontZ);
    // The overlay's place is known now that it is in the shop.
    panel->setPosition(
        overlay->convertToNodeSpace(node->convertToWorldSpace({nodeSize.width / 2, nodeSize.height / 2})));

    const auto& prices = vvip ? vvipPrices : vipPrices;
    const auto& bonuses = vvip ? vvipBonuses : vipBonuses;
    // The bonuses depend on VIP or VVIP and not on the period, so the three lines are made once
    // and repeated under each title.
    const std::array<std::string, 3> lines{
        fmt::format("i. {}x experience gaining", bonuses[0]),
        fmt::format("ii. {} coins for every level increment", bonuses[1]),
        fmt::format("iii. Bonus daily multiplied by level x{}", bonuses[2])};
    for (size_t i = 0; i < prices.size(); ++i) {
        const float titleY = kPanelTopY - kPanelRowStep * static_cast<float>(i);
        panel->addChild(
            label(fmt::format("{} days {} - {}", prices[i].first, vvip ? "VVIP" : "VIP", prices[i].second),
                  kBerlin, kPanelTextSize, {0, 0.5f}, {kPanelTitleX, titleY}));
        for (size_t j = 0; j < lines.size(); ++j) {
            // j + 1 puts the first line one step below the title and not on top of it.
            panel->addChild(label(lines[j], kBerlin, kPanelTextSize, {0, 0.5f},
                                  {kPanelLineX, titleY - kPanelLineStep * static_cast<float>(j + 1)}));
        }
    }
}
