/*
 * Builds the blackjack table screen and links its controls to the round. init lays out the table,
 * the top bar, the action row and the chip column, then starts the first game. The round's
 * possible actions become buttons, and a tapped button's name is translated back into an action
 * for act. The round holds the state of play while the player's hand views show it, and both are
 * addressed by the same hand index.
 */
#include "Classes/Cards/BJGameScene.h"

#include "Classes/Cards/DealerHand.h"
#include "Classes/Cards/Rules/BJConfig.h"
#include "Classes/Cards/TableEconomy.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/LoadingSplash.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

using namespace engine;

namespace {
struct ActionButton {
    BlackJackActions action;
    const char* name;
    const char* picture;
};
// ShowPossibleActions indexes this array with the action's enum value, so the entries must stay in
// the order of BlackJackActions. ProcessButtonAction searches it by name instead, so the names
// must be unique.
constexpr ActionButton kActionButtons[] = {
    {Stand, "stand", "stand_button"},
    {Hit, "hit", "hit_button"},
    {Split, "split", "split_button"},
    {Surrender, "surrender", "surrender_button"},
    {Double, "double", "double_button"},
    {Insurance, "insurance", "yes_button"},
    {Pass, "pass", "no_button"},
    {Deal, "deal", "deal_button"},
    {EvenMoney, "equal_money", "equal_money_button"},
    {Rebet, "rebet", "rebet_button"},
};
constexpr Color3B kGlowTint{255, 255, 200};
constexpr Vec2 kInsurancePanelAnchor{0.5f, 0.33f};
constexpr float kChipColumnX = 0.6f;
constexpr float kChipColumnY = 0.6f;
} // namespace

Ref<Scene> BJGameScene::createScene(const std::string& theme) {
    Ref<Scene> scene = Scene::create();
    // If the table cannot be created, the caller still receives a scene, only an empty one.
    if (Ref<BJGameScene> table = create(theme)) {
        scene->addChild(table);
    }
    return scene;
}

Ref<BJGameScene> BJGameScene::create(const std::string& theme) {
    return make<BJGameScene>(theme);
}

bool BJGameScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    // The chapter selects the chip values, so it must be set before the chip column is built
    // below.
    chapter_ = BJConfig::themeNameToChapter(theme_);
    round_.setSoft17(PlayerProfile::getInstance()->getUIntValue(DealerHand::Soft17Key, 1) != 0);
    const Stage& stage = Stage::shared();
    const Size win = stage.getWinSize();
    const Vec2 origin = stage.getVisibleOrigin();

    Ref<Picture> table = Picture::create("ui/BlackJack/background.png");
    table->setPosition(win.width / 2, win.height / 2);
    addChild(table, 0);
    // The members keep plain pointers, while the node tree holds the references. Removing one of
    // these nodes from its parent would leave its member dangling.
    table_ = table.get();
    const Size size = table->getContentSize();

    const bool soft17 = PlayerProfile::getInstance()->getUIntValue(DealerHand::Soft17Key, 1) != 0;
    Ref<Picture> sign = Picture::create(soft17 ? "ui/BlackJack/soft17.png" : "ui/BlackJack/hard17.png");
    sign->setAnchorPoint({0.5f, 0});
    sign->setPosition(size.width / 2, RuleSignY);
    table->addChild(sign);

    Ref<Picture> glow = Picture::create("ui/BlackJack/glow_selection.png");
    glow->setAdditiveBlending(true);
    glow->setVisible(false);
    glow->setColor(kGlowTint);
    glow->setScale(GlowScale);
    table->addChild(glow);
    glow_ = glow.get();

    Ref<Picture> logo = Picture::create(fmt::format("ui/Cities/{}/logo.png", theme_));
    logo->setAnchorPoint({0, 0.5f});
    logo->setPosition(origin.x + LogoInset, size.height - LogoBelowTop);
    table->addChild(logo);

    // The bar may fail to be created, in which case topBar_ stays unset, and enableInput tests for
    // that.
    if (Ref<TopBar> top = TopBar::create([this] { onBackButtonPressed(); })) {
        top->setPosition(size.width / 2, size.height);
        addChild(top, TopBarZ);
        topBar_ = top.get();
    }

    Ref<Node> actions = Node::create();
    actions->setPosition(size.width / 2, ActionRowY);
    table->addChild(actions);
    actionRow_ = actions.get();

    Ref<Node> chipRow = Node::create();
    chipRow->setPosition(origin);
    table->addChild(chipRow);
    chipRow_ = chipRow.get();
    const std::vector<int32_t> values = BJConfig::chipValues(chapter_);
    for (size_t i = 0; i < values.size(); ++i) {
        Ref<CoinToken> chip =
            CoinToken::create(values[i], CoinToken::ButtonToken, static_cast<int32_t>(i), nullptr);
        chip->setName(fmt::format("chip{}", values[i]));
        chip->setCallback([this](CoinToken::CoinTokenEvent event, CoinToken* tapped) {
            return onBetButtonPressed(event, tapped);
        });
        const Size chipSize = chip->getContentSize();
        // The chips stack upwards from the corner of the visible area, one chip height apart: chip
        // 0 sits at 0.6 heights and chip 2 at 2.6.
        chip->setPosition(chipSize.width * kChipColumnX,
                          chipSize.height * (static_cast<float>(i) + kChipColumnY));
        chipRow->addChild(chip);
        chips_.push_back(chip);
    }
    // Starting the game comes last, once the glow, the action row and the chips exist for it to
    // use.
    startNewGame();
    return true;
}

void BJGameScene::onEnter() {
    BaseScene::onEnter();
    prepareLevelUp();
    PlayBackgroundMusic();
}

void BJGameScene::PlayBackgroundMusic() {
    AudioManager::getInstance()->PlayBackgroundMusic("music/BackgroundMusic/Ingame");
}

void BJGameScene::onBackButtonPressed() {
    Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::BlackjackCities, ""));
}

void BJGameScene::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

// A button whose name is not in the table is ignored.
void BJGameScene::ProcessButtonAction(Button* button) {
    for (const ActionButton& entry : kActionButtons) {
        if (button->getName() == entry.name) {
            act(entry.action);
            return;
        }
    }
}

// Covers the top bar and the chips only. The action buttons are not touched here;
// ShowPossibleActions replaces them.
void BJGameScene::enableInput(bool on) {
    if (topBar_) {
        topBar_->setEnabled(on);
    }
    chipRow_->setVisible(on);
    for (const Ref<CoinToken>& chip : chips_) {
        chip->setEnabled(on);
    }
}

void BJGameScene::ShowPossibleActions() {
    // The row is rebuilt from nothing each time, so buttons from the previous step of the round
    // cannot remain.
    actionRow_->removeAllChildren();
    float width = 0;
    bool insurance = false;
    for (BlackJackActions action : getPossibleActions()) {
        const ActionButton& entry = kActionButtons[action];
        const std::string picture = fmt::format("ui/BlackJack/{}.png", entry.picture);
        Ref<Button> button = Button::create(picture, picture, picture);
        button->setName(entry.name);
        button->addTouchEventListener(
            [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
        button->setAnchorPoint({0, 0.5f});
        actionRow_->addChild(button);
        width += button->getContentSize().width;
        insurance = insurance || action == Insurance;
    }
    const size_t n = actionRow_->getChildrenCount();
    // Centres the row on its own origin. Three buttons 100 wide with a gap of 10 take 320, so
    // their left edges fall at -160, -50 and 60. The test on n keeps n - 1 from wrapping when no
    // action is possible.
    float x = -(width + static_cast<float>(n > 0 ? n - 1 : 0) * ButtonGap) / 2;
    for (const Ref<Node>& child : actionRow_->getChildren()) {
        child->setPosition(x, 0);
        x += child->getContentSize().width + ButtonGap;
    }
    // The panel is added after the layout loop because it is a child of the same row and would
    // otherwise be placed like a button. Its negative order draws it behind the buttons.
    if (insurance) {
        Ref<Picture> panel = Picture::create("ui/BlackJack/insurance_panel.png");
        panel->setAnchorPoint(kInsurancePanelAnchor);
        actionRow_->addChild(panel, -1);
    }
}

void BJGameScene::selectCurrentHand() {
    // A negative index is raised to 0 only so that the cast to size_t stays in range; the test
    // below still hides the glow for it. The index must also exist both among the views and in the
    // round, since either list may be shorter.
    HandView* hand = viewOf(static_cast<size_t>(std::max(round_.getCurrent(), 0)));
    if (round_.getCurrent() < 0 || !hand ||
        round_.getCurrent() >= static_cast<int32_t>(round_.getHands().size())) {
        glow_->setVisible(false);
        return;
    }
    // The hand and the glow have different parents, so the hand's origin goes through world space
    // into the table's coordinates.
    glow_->setPosition(table_->convertToNodeSpace(hand->convertToWorldSpace({0, 0})));
    glow_->setVisible(true);
}

void BJGameScene::showPlaceBet() {
    TableEconomy::showNotice(*this, PlaceBetText);
}

void BJGameScene::showNotEnoughView() {
    TableEconomy::showNotEnough(*this);
}

// Null when no view has that index, which selectCurrentHand relies on.
HandView* BJGameScene::viewOf(size_t index) const {
    const auto& hands = player_->getHands();
    return index < hands.size() ? hands[index].get() : nullptr;
}

// The reverse of viewOf: it compares addresses, not cards, and gives -1 for a view the player does
// not hold.
int32_t BJGameScene::indexOf(const HandView* hand) const {
    const auto& hands = player_->getHands();
    for (size_t i = 0; i < hands.size(); ++i) {
        if (hands[i].get() == hand) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Read from the profile on every call, so no copy kept here can fall behind it.
uint64_t BJGameScene::balance() const {
    return PlayerProfile::getInstance()->getCoins();
}
