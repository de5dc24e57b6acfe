/*
 * Builds a modal screen of three tab pages on one background, fills them from the player profile
 * and from the answers of the social network and the backend, and fades itself in and out.
 * Construction comes first and loading second: the builders leave raw pointers to nodes that the
 * node tree owns, and later refreshes work through those pointers. Loads run asynchronously and
 * replace the children of a scroll view when they answer. Button presses arrive by node name, tab
 * clicks by the page that holds the button. Social login, linking to the backend, reward and
 * friends list form one chain that starts in connectFacebook.
 */
#include "Classes/Social/FriendsView.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shell/MessageItem.h"
#include "Classes/Shell/Popup.h"
#include "Classes/Shell/ScrollBar.h"
#include "Classes/Shell/TextHelpers.h"
#include "Classes/Social/FacebookManager.h"
#include "Classes/Social/FriendsItem.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

namespace {

constexpr char kFont[] = "fonts/Berlin.ttf";
constexpr Color4B kWhite{255, 255, 255, 255};
// Names of the two profile collections that hold a friend's progress, keyed by social network ID.
// An entry moves from the first to the second when the invited friend appears in the backend's
// list. Entries are saved with the profile, so a renamed collection would no longer find the
// earlier ones.
constexpr char kInvites[] = "invites";
constexpr char kRewarded[] = "rewarded";

// Layout of the screen, in background points.
constexpr float kCloseInset = 45;
constexpr Vec2 kPagePosition{25, 19};
constexpr float kTabY = 459;
constexpr float kTabHeight = 120;
constexpr float kScrollBarGap = 5;

// Positions from here on are relative to a tab page, which itself sits at kPagePosition. The
// avatar at (123, 400), for example, lies at (148, 419) on the background.
constexpr Vec2 kStatsScrollPosition{35, 24};
constexpr Size kStatsScrollSize{832, 266};
constexpr Vec2 kNamePosition{246, 421};
constexpr Vec2 kBadgePosition{246, 395};
constexpr Vec2 kAvatarPosition{123, 400};
constexpr float kAvatarSize = 110;
constexpr float kStatsRowHeight = 92;
constexpr float kStatsTextSize = 24;
constexpr float kStatsNameSize = 32;
// Half of kStatsRowHeight, so that icon and texts are centred in the row; change the two together.
constexpr float kStatsRowMiddle = 46;
constexpr float kStatsIconX = 72;
constexpr float kStatsTitleX = 133;
constexpr float kStatsBetX = 473;
constexpr float kStatsWinX = 646;
constexpr float kStatsNetX = 820;

constexpr Vec2 kCollectAllPosition{744, 57};
constexpr Vec2 kInvitePosition{505, 57};
constexpr Vec2 kFriendsScrollPosition{23, 81};
// The height of 369 shows about two rows of 185; a third row makes the grid scroll.
constexpr Size kFriendsScrollSize{857, 369};
constexpr Vec2 kConnectPosition{462, 123};
constexpr float kIndicatorScale = 0.5f;
constexpr float kIndicatorTurnSeconds = 3;
constexpr int32_t kIndicatorZ = 10;

constexpr Vec2 kNewsFramePosition{41, 38};
constexpr Size kNewsFrameSize{837, 396};
constexpr uint8_t kNewsFrameOpacity = 23;
constexpr Vec2 kNewsScrollInset{16, 16};
// The height of 363 is exactly three news rows of 121.
constexpr Size kNewsScrollSize{790, 363};

struct StatisticsRow {
    const char* game;
    const char* icon;
    const char* title;
};
// Order here is the order on screen, from top to bottom. The first field is the key under which
// the profile keeps the game's bets and wins, the last is only the text shown. The table's height
// follows the number of entries, so a new game needs just a new line and its icon.
constexpr StatisticsRow kStatisticsRows[] = {
    {GAME_SLOTS, "icon_slots.png", "SLOTS"},
    {GAME_ROULETTE, "icon_roulette.png", "ROULETTE"},
    {GAME_BLACK_JACK, "icon_black_jack.png", "BLACK JACK"},
    {GAME_BACCARAT, "icon_baccarat.png", "BACCARAT"},
    {GAME_CASINO_WAR, "icon_casino_war.png", "CASINO WAR"},
};

Ref<Label> whiteLabel(const std::string& text, float size, Vec2 anchor, Vec2 position) {
    Ref<Label> label = Label::createWithTTF(text, kFont, size);
    label->setTextColor(kWhite);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

// Shared setup of the three scroll views. The anchor at the lower left corner matters to callers:
// addScrollBar and the loading indicator compute their places from the scroll view's position as
// that corner. The built-in bar is turned off because addScrollBar supplies a drawn one.
Ref<ScrollView> verticalScroll(Node* parent, Size size, Vec2 position) {
    Ref<ScrollView> scroll = ScrollView::create(size, ScrollDirection::Vertical);
    scroll->setAnchorPoint({0, 0});
    scroll->setPosition(position);
    scroll->setScrollBarEnabled(false);
    scroll->setInertiaEnabled(true);
    scroll->setBounceEnabled(true);
    scroll->setCascadeOpacityEnabled(true);
    parent->addChild(scroll);
    return scroll;
}

// Places the bar just right of the scroll view, in the same parent. For the friends grid that is x
// = 23 + 857 + 5 = 885. If the bar can't be created, the list still scrolls without one.
void addScrollBar(Node* parent, ScrollView* scroll, const std::string& knob) {
    Ref<ScrollBar> bar = ScrollBar::create(scroll, "ui/MainMenu/scrollbar_area.png", knob);
    if (!bar) {
        return;
    }
    bar->setPosition(scroll->getPosition() + Vec2{scroll->getContentSize().width + kScrollBarGap, 0});
    parent->addChild(bar);
}

// Stretches to the exact size without keeping proportions: a picture of 200 by 100 brought to 110
// by 110 gets the scales 0.55 and 1.1. A node with a zero side keeps its scale, which avoids a
// division by zero.
void scaleTo(Node* sprite, float width, float height) {
    const Size size = sprite->getContentSize();
    if (size.width > 0 && size.height > 0) {
        sprite->setScale(width / size.width, height / size.height);
    }
}

NewsItem toNewsItem(const PlayfabHelper::TitleNewsItem& item) {
    NewsItem news;
    news.timestamp = item.timestamp;
    news.isMessage = item.flag;
    news.newsId = item.newsId;
    news.title = item.title;
    news.text = item.text;
    news.author = item.author;
    return news;
}

} // namespace

Ref<FriendsView> FriendsView::create(int32_t mode) {
    return make<FriendsView>(mode);
}

// The listener's callback captures a bare this, so it must be removed before the object goes; a
// picture event after that would call into freed memory.
FriendsView::~FriendsView() {
    EventCenter::shared().removeListener(pictureListener);
}

Scene* FriendsView::findScene(Node* node) {
    return Popup::findScene(node);
}

// The name is what ProcessButtonAction later compares, so it has to match one of the names there.
// The parent takes the button into the tree; the returned reference is for callers that want to
// adjust or remember it.
Ref<Button> FriendsView::addButton(Node* parent, const std::string& picture, const std::string& name,
                                   Vec2 position) {
    Ref<Button> button = Button::create(picture);
    button->setName(name);
    button->setPressedActionEnabled(false);
    button->setPosition(position);
    button->setCascadeOpacityEnabled(true);
    button->addTouchEventListener(
        [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    parent->addChild(button);
    return button;
}

// Adds a page holding its strip, its invisible tab button and a content node, and returns only the
// content node for the builders to fill. The size of tabPages before the push serves as the page's
// index: the three calls give the buttons tab0 to tab2 and the pages the z-orders 0 to 2. Both
// vectors grow together, so the same index finds a button and its page.
Ref<Node> FriendsView::addTabPage(Node* background, const std::string& strip, float x, float width) {
    Ref<Node> page = Node::create();
    page->setCascadeOpacityEnabled(true);
    page->setPosition(kPagePosition);
    Ref<Picture> stripPicture = Picture::create(strip);
    stripPicture->setAnchorPoint({0, 0});
    stripPicture->setPosition(0, kTabY);
    page->addChild(stripPicture);
    // The strip is one picture for the three tabs; an invisible button over each tab selects it.
    Ref<Button> tab = Button::create();
    tab->setAnchorPoint({0, 0});
    tab->setContentSize({width, kTabHeight});
    tab->setPosition(x, kTabY);
    tab->setName(fmt::format("tab{}", tabPages.size()));
    tab->addClickEventListener([this](Button* sender) { onTabClicked(sender); });
    page->addChild(tab);
    tabButtons.push_back(tab.get());
    Ref<Node> content = Node::create();
    content->setCascadeOpacityEnabled(true);
    page->addChild(content, 0, ContentTag);
    background->addChild(page, static_cast<int32_t>(tabPages.size()));
    tabPages.push_back(page);
    return content;
}

bool FriendsView::init() {
    if (!Node::init()) {
        return false;
    }
    // Fades run on this root node only, so opacity has to be handed down through the containers
    // below it. A new container without this setting would leave its children at full opacity
    // while the rest fades.
    setCascadeOpacityEnabled(true);
    Ref<TouchListener> modal = TouchListener::create();
    modal->setSwallowTouches(true);
    // Claiming every touch, together with swallowing, keeps touches from reaching what lies under
    // the screen.
    modal->onBegan = [](const Touch&) { return true; };
    addTouchListener(modal);

    Ref<Picture> background = Picture::create("ui/Friends/background.png");
    background->setCascadeOpacityEnabled(true);
    addChild(background, 1);
    const Size size = background->getContentSize();
    setContentSize(size);

    Ref<Button> close = addButton(background.get(), "ui/MainMenu/close_button.png", "close",
                                  {size.width - kCloseInset, size.height - kCloseInset});
    // Above the 100 that onTabClicked gives the selected page, so that no page covers the close
    // button.
    close->setLocalZOrder(200);

    // The order of these calls fixes the indices used below: 0 for statistics, 1 for friends, 2
    // for messages. Each tab starts where the last one ends: 0 + 247 = 247 and 247 + 242 = 489.
    Ref<Node> statistics = addTabPage(background.get(), "ui/Friends/statistic_tab.png", 0, 247);
    Ref<Node> friends = addTabPage(background.get(), "ui/Friends/friends_tab.png", 247, 242);
    Ref<Node> messages = addTabPage(background.get(), "ui/Friends/messages_tab.png", 489, 242);
    buildStatistics(statistics.get());
    buildFriends(friends.get());
    buildMessages(messages.get());

    // Must follow the builders: until a tab is selected, the contents of all three pages are
    // visible on top of each other. Any mode other than FriendsTab opens the statistics.
    onTabClicked(mode == FriendsTab ? tabButtons[1] : tabButtons[0]);

    pictureListener = EventCenter::shared().addListener(
        FacebookManager::PictureEvent, [this](const CustomEvent& event) { onUserPicDownloaded(event); },
        this);

    PlayerProfile& profile = *PlayerProfile::getInstance();
    // The stored ID, not a live session, decides which panel shows, so a returning player sees the
    // friends panel even before the login below has answered. If that login fails, the panel stays
    // and no friends are loaded.
    const bool connected = !profile.getFBUserID().empty();
    connectPanel->setVisible(!connected);
    friendsPanel->setVisible(connected);
    if (connected) {
        FacebookManager& facebook = *FacebookManager::getInstance();
        if (facebook.isLoggedIn()) {
            reloadFriendsList();
        } else {
            // The login may answer after the screen has closed; the weak reference then yields
            // nothing and the answer is dropped.
            WeakRef<FriendsView> self(this);
            facebook.Login([self](bool ok) {
                if (auto view = self.lock(); view && ok) {
                    view->reloadFriendsList();
                }
            });
        }
    }
    loadMessagesList(0);
    return true;
}

void FriendsView::buildStatistics(Node* content) {
    Ref<Picture> panel = Picture::create("ui/Friends/stats_panel.png");
    panel->setAnchorPoint({0, 0});
    content->addChild(panel);

    Ref<ScrollView> scroll = verticalScroll(content, kStatsScrollSize, kStatsScrollPosition);
    buildStatisticsTable(scroll.get());
    addScrollBar(content, scroll.get(), "ui/Friends/scroll.png");

    PlayerProfile& profile = *PlayerProfile::getInstance();
    // The social network's name goes before the game's own one; connectFacebook replaces the
    // label's text after a fresh login.
    const std::string name =
        profile.getFBUserName().empty() ? profile.getUserName() : profile.getFBUserName();
    Ref<Label> label = whiteLabel(name, kStatsNameSize, {0, 0.5f}, kNamePosition);
    content->addChild(label);
    nameLabel = label.get();

    if (profile.isAnySubscriptionActive()) {
        Ref<Picture> badge = Picture::create("ui/Friends/vip_badge.png");
        badge->setAnchorPoint({0, 1});
        badge->setPosition(kBadgePosition);
        content->addChild(badge);
    }

    std::string picture = FacebookManager::getInstance()->GetUserProfilePicture(profile.getFBUserID(), true);
    // Two cases end in the default picture: no path is known, or the file at the path can't be
    // made into a picture. Either way avatarSprite is set, which updateUserAvatar needs for its
    // place and parent.
    Ref<Picture> avatar = picture.empty() ? Ref<Picture>() : Picture::tryCreate(picture);
    if (!avatar) {
        avatar = Picture::create("ui/Friends/avatar_big.png");
    }
    avatar->setPosition(kAvatarPosition);
    scaleTo(avatar.get(), kAvatarSize, kAvatarSize);
    content->addChild(avatar);
    avatarSprite = avatar.get();
}

// Lays the rows out from the top down in a container whose y axis points up. Five rows of 92 make
// a height of 460, so the first row starts at y = 368 and the last at 0; with 266 visible, the
// rest is reached by scrolling.
void FriendsView::buildStatisticsTable(ScrollView* scroll) {
    const float width = scroll->getContentSize().width;
    const float height = kStatsRowHeight * static_cast<float>(std::size(kStatisticsRows));
    scroll->setInnerContainerSize({width, height});
    PlayerProfile& profile = *PlayerProfile::getInstance();
    float top = height;
    for (const StatisticsRow& row : kStatisticsRows) {
        top -= kStatsRowHeight;
        Ref<Node> line = Node::create();
        line->setCascadeOpacityEnabled(true);
        line->setAnchorPoint({0, 0});
        line->setContentSize({width, kStatsRowHeight});
        line->setPosition(0, top);
        scroll->getContent()->addChild(line);

        Ref<Picture> icon = Picture::create(std::string("ui/Friends/") + row.icon);
        icon->setPosition(kStatsIconX, kStatsRowMiddle);
        line->addChild(icon);
        line->addChild(whiteLabel(row.title, kStatsTextSize, {0, 0.5f}, {kStatsTitleX, kStatsRowMiddle}));

        const uint64_t bet = profile.statsGetBetAmount(row.game);
        const uint64_t win = profile.statsGetWinAmount(row.game);
        // The amounts are unsigned, so the smaller is always taken from the larger and the sign is
        // written by hand. A bet of 500 and a win of 200 give "-300"; win - bet would wrap round
        // to a huge number. Equal amounts give 0 without a sign.
        const std::string net =
            win < bet ? fmt::format("-{}", FormatWithCommas(bet - win)) : FormatWithCommas(win - bet);
        // The numbers are anchored at their right edge, so each column stays aligned however many
        // digits it has.
        line->addChild(
            whiteLabel(FormatWithCommas(bet), kStatsTextSize, {1, 0.5f}, {kStatsBetX, kStatsRowMiddle}));
        line->addChild(
            whiteLabel(FormatWithCommas(win), kStatsTextSize, {1, 0.5f}, {kStatsWinX, kStatsRowMiddle}));
        line->addChild(whiteLabel(net, kStatsTextSize, {1, 0.5f}, {kStatsNetX, kStatsRowMiddle}));
    }
}

// Builds both faces of the page, the friends grid and the offer to connect, one over the other.
// Here neither is hidden; init chooses one, and onRegistrationCallback switches to the grid later.
void FriendsView::buildFriends(Node* content) {
    Ref<Node> panel = Node::create();
    panel->setCascadeOpacityEnabled(true);
    content->addChild(panel);
    friendsPanel = panel.get();
    addButton(panel.get(), "ui/Friends/btn_collect_all.png", "collect_all", kCollectAllPosition);
    Ref<Button> invite =
        addButton(panel.get(), "ui/Friends/btn_invite_friends.png", "invite_friends", kInvitePosition);
    invite->setVisible(FacebookManager::getInstance()->isLoggedIn());
    inviteButton = invite.get();
    Ref<ScrollView> scroll = verticalScroll(panel.get(), kFriendsScrollSize, kFriendsScrollPosition);
    friendsScroll = scroll.get();
    addScrollBar(panel.get(), scroll.get(), "ui/MainMenu/scrollbar_knob.png");

    Ref<Node> offer = Node::create();
    offer->setCascadeOpacityEnabled(true);
    content->addChild(offer);
    connectPanel = offer.get();
    Ref<Picture> gifts = Picture::create("ui/Friends/want_more_gifts.png");
    gifts->setAnchorPoint({0, 0});
    offer->addChild(gifts);
    connectButton = addButton(offer.get(), "ui/Friends/fb_connect.png", "fb_connect", kConnectPosition).get();

    Ref<Picture> indicator = Picture::create("ui/Friends/loading_indicator.png");
    const Size scrollSize = scroll->getContentSize();
    indicator->setPosition(scroll->getPosition() + Vec2{scrollSize.width / 2, scrollSize.height / 2});
    indicator->setScale(kIndicatorScale);
    indicator->setVisible(false);
    // The turning never stops, even while the indicator is hidden. It carries no tag, so that
    // stopping the fade by its tag leaves it running.
    indicator->runAction(RepeatForever::create(RotateBy::create(kIndicatorTurnSeconds, 360)));
    // Added to the content rather than to the friends panel, and above both panels. The panel is
    // not moved within the content, so the scroll view's coordinates hold here too and give its
    // centre, (451.5, 265.5).
    content->addChild(indicator, kIndicatorZ);
    activityIndicator = indicator.get();
}

void FriendsView::buildMessages(Node* content) {
    Ref<Picture> frame = Picture::create("ui/Friends/round_rect.png");
    frame->setNineSlice(true);
    frame->setContentSize(kNewsFrameSize);
    frame->setAnchorPoint({0, 0});
    frame->setPosition(kNewsFramePosition);
    frame->setOpacity(kNewsFrameOpacity);
    content->addChild(frame);
    Ref<ScrollView> scroll = verticalScroll(content, kNewsScrollSize, kNewsFramePosition + kNewsScrollInset);
    scroll->addEventListener(
        [this](ScrollView* sender, ScrollEvent event) { onMessagesScroll(sender, event); });
    messagesScroll = scroll.get();
    addScrollBar(content, scroll.get(), "ui/Friends/scroll.png");
}

// The tab button's parent is the page to select, so no index is needed. A click on the current tab
// changes nothing.
void FriendsView::onTabClicked(Button* sender) {
    Node* page = sender ? sender->getParent() : nullptr;
    if (!page || page == selectedTabPage) {
        return;
    }
    selectedTabPage = page;
    for (size_t i = 0; i < tabPages.size(); ++i) {
        Node* each = tabPages[i].get();
        const bool selected = each == page;
        // The strips overlap; the selected page's lies on top.
        each->setLocalZOrder(selected ? 100 : static_cast<int32_t>(i));
        // Only the content is hidden. The page itself must stay visible, because it carries the
        // button that brings the tab back. With friends selected, the z-orders are 0, 100 and 2.
        if (Node* content = each->getChildByTag(ContentTag)) {
            content->setVisible(selected);
        }
    }
}

void FriendsView::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

// Does the work by the button's name; an unknown name does nothing. show also calls this directly
// to start a connection without a touch.
void FriendsView::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "close") {
        // Stops a second press during the fade from starting another hide.
        button->setEnabled(false);
        hide();
    } else if (name == "collect_all") {
        collectAll(button);
    } else if (name == "invite_friends") {
        inviteFriends();
    } else if (name == "fb_connect") {
        connectFacebook();
    }
}

void FriendsView::collectAll(Button* button) {
    // Disabled first, so that a repeated press does not run the collection again.
    button->setEnabled(false);
    // Copied first: a collection may not change the grid, but nothing here relies on that.
    std::vector<Ref<Node>> tiles = friendsScroll->getContent()->getChildren();
    for (const auto& child : tiles) {
        // Children of another type are passed over. Tiles without a gift are called as well:
        // whether there is something to credit is for CollectReward to decide.
        if (auto* tile = dynamic_cast<FriendsItem*>(child.get())) {
            tile->CollectReward();
        }
    }
}

void FriendsView::inviteFriends() {
    // The invitation keeps the screen alive until its answers have been handled.
    Ref<FriendsView> self(this);
    FacebookManager::getInstance()->InviteFriends(
        "Invite Friends", "Download Brassmarigol and play with me!",
        [self](bool ok, const std::vector<std::string>& recipients) {
            if (!ok) {
                if (auto alert = MessageAlert::create("You should login via Facebook first!", true, "", {},
                                                      "", {}, false, 0)) {
                    alert->show(self.get(), AlertZ);
                }
                return;
            }
            // The invitation returns only IDs, but the profile stores a name with each, since the
            // tile of an invited friend is built from the profile alone. Hence the second request
            // before anything is saved.
            FacebookManager::getInstance()->GetUsersInfo(
                recipients,
                [self](bool detailsOk, const std::vector<FacebookManager::FriendDetails>& details) {
                    if (!detailsOk) {
                        return;
                    }
                    PlayerProfile& profile = *PlayerProfile::getInstance();
                    for (const auto& friendDetails : details) {
                        profile.addCollectionItem(kInvites, friendDetails.userId, friendDetails.name);
                    }
                    profile.Save(true);
                    self->reloadFriendsList();
                });
        });
}

// Logs in, stores the identity, then asks the backend to link it. The profile is written whether
// or not the screen still exists; only name, avatar and panels need the screen. A failed login
// changes nothing.
void FriendsView::connectFacebook() {
    WeakRef<FriendsView> self(this);
    FacebookManager::getInstance()->LoginAndGetNameEmailAndPictureURL(
        [self](bool ok, const std::string& userId, const std::string& name, const std::string& email,
               const std::string& picture) {
            if (!ok) {
                return;
            }
            engine::logGame("{}, {}, {}", userId, name, picture);
            PlayerProfile& profile = *PlayerProfile::getInstance();
            profile.setFBUserID(userId);
            profile.setFBUserName(name);
            profile.setFBUserPictureURL(picture);
            profile.setFBUserEmail(email);
            profile.Save(true);
            FacebookManager& facebook = *FacebookManager::getInstance();
            const std::string path = facebook.GetUserProfilePicture(userId, true);
            if (auto view = self.lock()) {
                view->nameLabel->setString(name);
                // With no path yet, the old avatar stays, and onUserPicDownloaded replaces it when
                // the picture event for this ID comes.
                if (!path.empty()) {
                    view->updateUserAvatar(path);
                }
            }
            // Both ways to an answer, the backend's and the missing token, pass through here.
            // settleLink stands outside the check for the screen on purpose: moved inside, a
            // player who closes the screen while waiting would lose the reward.
            const auto answer = [self](int code) {
                settleLink(code);
                if (auto view = self.lock()) {
                    view->onRegistrationCallback(code);
                }
            };
            const std::string token = facebook.GetAccessToken();
            if (token.empty()) {
                // Without a token the backend is never asked and would never answer.
                answer(NotAsked);
                return;
            }
            PlayfabHelper::getInstance()->LinkWithFacebook(token, answer);
        });
}

// Only code 0 pays, with 100,000 coins. AlreadyLinked and NotAsked pass without a credit.
void FriendsView::settleLink(int code) {
    if (code == 0) {
        engine::logGame("*** SERVER API: FB Rewarded Registration!");
        BaseScene::creditPlayer(ConnectReward, 0);
        return;
    }
    if (code == AlreadyLinked) {
        engine::logGame("*** SERVER API: FB Already Linked!");
    }
    // Any other answer leaves the social login as it stands: the identity stays stored.
}

// Deals with the display only: the alert announces a sum that settleLink has already credited, so
// calling this again would not pay twice.
bool FriendsView::onRegistrationCallback(int code) {
    if (code == 0) {
        const std::string text = fmt::format("Congratulations, You are just received {} coins reward!",
                                             FormatWithCommas(ConnectReward));
        if (auto alert = MessageAlert::create(text, true, "", {}, "", {}, false, 0)) {
            alert->show(this, RewardAlertZ);
        }
    }
    // Whatever the answer, the player is logged in to the social network by now.
    connectPanel->setVisible(false);
    friendsPanel->setVisible(true);
    inviteButton->setVisible(FacebookManager::getInstance()->isLoggedIn());
    reloadFriendsList();
    return true;
}

// Asks the backend for the list and redraws on its answer. The answer's code is not looked at: the
// grid is rebuilt from whatever PlayfabHelper then holds. Without a login nothing happens, and the
// present grid stays.
void FriendsView::reloadFriendsList() {
    if (!FacebookManager::getInstance()->isLoggedIn()) {
        return;
    }
    showActivityIndicatior();
    WeakRef<FriendsView> self(this);
    PlayfabHelper::getInstance()->LoadFriends([self](int) {
        if (auto view = self.lock()) {
            view->refreshFriendsList();
            view->hideActivityIndicatior();
        }
    });
}

// Turns a running index into a cell, counted from the upper left corner. Index 7 is column 7 % 5 =
// 2 and row 7 / 5 = 1, so x = 2 * 857 / 5 = 342.8 and y = height - 185. The row must stay an
// integer division, or tiles would step down within a row. A tile that can't be created leaves its
// cell empty.
void FriendsView::addTile(const PlayfabHelper::FriendInfo& record, int32_t index, float height) {
    Ref<FriendsItem> tile = FriendsItem::create(record);
    if (!tile) {
        return;
    }
    const float width = friendsScroll->getContentSize().width;
    tile->setAnchorPoint({0, 1});
    tile->setPosition(static_cast<float>(index % TilesPerRow) * width / TilesPerRow,
                      height - static_cast<float>(index / TilesPerRow) * RowHeight);
    friendsScroll->getContent()->addChild(tile);
}

// Rebuilds the whole grid: first the friends who play, then the invitations still open. With
// friends A and B and invitations to B and C, B's invitation turns into a gift and the tiles are
// A, B, C.
void FriendsView::refreshFriendsList() {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    const std::vector<PlayfabHelper::FriendInfo> friends = PlayfabHelper::getInstance()->GetFriends();
    const size_t count = friends.size() + profile.getCollection(kInvites).size();
    // Rounds up: 11 entries give (11 + 4) / 5 = 3 rows, 10 give 2. The height never falls below
    // the visible one, so that a few tiles stay at the top rather than at the bottom.
    const size_t rows = (count + TilesPerRow - 1) / TilesPerRow;
    const float height =
        std::max(friendsScroll->getContentSize().height, RowHeight * static_cast<float>(rows));
    friendsScroll->getContent()->removeAllChildren();
    friendsScroll->setInnerContainerSize({friendsScroll->getContentSize().width, height});

    bool changed = false;
    int32_t index = 0;
    for (const auto& record : friends) {
        // An invited friend who now plays: the invitation becomes a gift to collect.
        if (profile.hasCollectionItem(kInvites, record.facebookId)) {
            profile.removeCollectionItem(kInvites, record.facebookId);
            profile.addCollectionItem(kRewarded, record.facebookId, "");
            changed = true;
        }
        // The state is changed on a copy, as the gift is known from the profile and not from the
        // backend's record. The check runs on every refresh, so a friend marked on an earlier
        // visit still shows the gift while the entry remains.
        PlayfabHelper::FriendInfo copy = record;
        if (profile.hasCollectionItem(kRewarded, record.facebookId)) {
            copy.friendState = 1;
        }
        addTile(copy, index++, height);
    }
    // Copied: the tiles are built from the entries, and nothing may change the map meanwhile.
    const PlayerProfile::Collection invites = profile.getCollection(kInvites);
    for (const auto& [facebookId, name] : invites) {
        PlayfabHelper::FriendInfo invited;
        invited.facebookId = facebookId;
        invited.name = name;
        invited.friendState = 0;
        addTile(invited, index++, height);
    }
    // One save covers all the entries moved; a refresh that moved none writes nothing.
    if (changed) {
        profile.Save(true);
    }
}

void FriendsView::loadMessagesList(uint32_t) {
    messagesLoading = true;
    WeakRef<FriendsView> self(this);
    PlayfabHelper::getInstance()->LoadTitleNews([self](int) {
        if (auto view = self.lock()) {
            view->refreshMessagesList();
            // Cleared only after the rebuild, so that a scroll event raised by the rebuild itself
            // does not count as a request for more.
            view->messagesLoading = false;
        }
    });
}

// Rebuilds the list from the top down. Two items need 242 points but get the visible 363, which
// keeps them at the top; five get 605. An item whose row can't be created still uses up its height
// and leaves a gap.
void FriendsView::refreshMessagesList() {
    const auto& news = PlayfabHelper::getInstance()->GetLoadedNews();
    const Size size = messagesScroll->getContentSize();
    const float height = std::max(size.height, NewsRowHeight * static_cast<float>(news.size()));
    messagesScroll->getContent()->removeAllChildren();
    messagesScroll->setInnerContainerSize({size.width, height});
    if (messagesKeptHeight > 0.1f) {
        messagesScroll->setInnerContainerPosition(
            {messagesScroll->getInnerContainerPosition().x, messagesKeptHeight - height});
    }
    float y = height;
    for (const auto& item : news) {
        if (auto row = MessageItem::create(toNewsItem(item))) {
            row->setAnchorPoint({0, 1});
            row->setPosition(0, y);
            messagesScroll->getContent()->addChild(row);
        }
        y -= NewsRowHeight;
    }
    messagesScroll->setInertiaEnabled(true);
    messagesScroll->setBounceEnabled(true);
}

void FriendsView::onMessagesScroll(ScrollView* sender, ScrollEvent event) {
    // The news loader gives the whole list at once, so there is never a further page to fetch.
    if (event != ScrollEvent::ReachedBottom || messagesLoading || messagesPage + 1 >= messagesPageCount) {
        return;
    }
    sender->stopAutoScroll();
    sender->setInertiaEnabled(false);
    sender->setBounceEnabled(false);
    messagesKeptHeight = sender->getInnerContainerSize().height;
    loadMessagesList(messagesPage + 1);
}

void FriendsView::onUserPicDownloaded(const CustomEvent& event) {
    const std::string* userId = event.get<std::string>();
    const std::string own = PlayerProfile::getInstance()->getFBUserID();
    // The event carries the ID of the user whose picture came, who may be someone else; only the
    // player's own changes the avatar here.
    if (!userId || own.empty() || *userId != own) {
        return;
    }
    updateUserAvatar(FacebookManager::getInstance()->GetUserProfilePicture(*userId, false));
}

// Puts a new sprite in the place of the old one. If the file gives no picture, the old avatar
// stays. Position, anchor and parent are read before the old sprite is removed, because the tree
// owns it and it may not outlive its removal.
void FriendsView::updateUserAvatar(const std::string& path) {
    Ref<Picture> sprite = path.empty() ? Ref<Picture>() : Picture::tryCreate(path);
    if (!sprite || !avatarSprite) {
        return;
    }
    sprite->setPosition(avatarSprite->getPosition());
    sprite->setAnchorPoint(avatarSprite->getAnchorPoint());
    scaleTo(sprite.get(), kAvatarSize, kAvatarSize);
    Node* parent = avatarSprite->getParent();
    parent->addChild(sprite);
    avatarSprite->removeFromParent();
    avatarSprite = sprite.get();
}

// Undoes all that the fade has changed: visibility, opacity and scale. The fade must be stopped
// first; otherwise a load begun within its 0.3 seconds would soon have its indicator hidden by the
// older fade.
void FriendsView::showActivityIndicatior() {
    activityIndicator->stopActionByTag(1);
    activityIndicator->setVisible(true);
    activityIndicator->setOpacity(255);
    activityIndicator->setScale(kIndicatorScale);
}

void FriendsView::hideActivityIndicatior() {
    Ref<Action> fade = activityIndicator->runAction(
        Sequence::create({Spawn::create({FadeOut::create(FadeSeconds),
                                         Ease::create(Easing::BackIn, ScaleTo::create(FadeSeconds, 0.1f))}),
                          Hide::create()}));
    // The tag is how showActivityIndicatior finds this fade; the two numbers must agree.
    fade->setTag(1);
}

// Adds the screen to the scene that holds the given node, centred in the window. Without a scene
// nothing is shown and the action is not run either.
void FriendsView::show(Node* node, int32_t action) {
    Scene* scene = findScene(node);
    if (!scene) {
        return;
    }
    const Size win = Stage::shared().getWinSize();
    setPosition(scene->convertToNodeSpace({win.width / 2, win.height / 2}));
    setOpacity(0);
    runAction(FadeIn::create(FadeSeconds));
    scene->addChild(Ref<Node>(this), SceneZ);
    // Runs last, when the screen is in the scene, as if the connect button had been pressed.
    if (action == ConnectAtOnce) {
        ProcessButtonAction(connectButton);
    }
}

// The screen leaves the scene only after the fade. Answers that arrive in these 0.3 seconds still
// find it and update it; later ones find nothing once the last reference has gone.
void FriendsView::hide() {
    runAction(
        Sequence::create({Ease::create(Easing::SineIn, FadeOut::create(FadeSeconds)), RemoveSelf::create()}));
}
