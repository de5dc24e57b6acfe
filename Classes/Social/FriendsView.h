#pragma once
// The modal friends screen with three tabs: the player's statistics per house game; the friends
// who play, the invitations sent and the gifts to collect (or, without a connected account, the
// offer to connect one); and the game's news.
//
// Answers that arrive after the screen has closed do not touch it: they hold it weakly, except
// the invitation, which keeps the screen alive until its answers are handled. The connection's
// reward does not depend on the screen at all.

#include "Classes/Backend/PlayfabHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventCenter.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"

#include <cstdint>
#include <string>
#include <vector>

class FriendsView : public engine::Node {
public:
    enum ViewMode : int32_t { StatisticsTab = 0, FriendsTab = 1 };
    enum ViewAction : int32_t { NoAction = 0, ConnectAtOnce = 1 };

    static constexpr int32_t SceneZ = 10000;
    static constexpr int32_t AlertZ = 11000;
    static constexpr int32_t RewardAlertZ = 100;
    static constexpr int32_t ContentTag = 42;
    static constexpr int32_t TilesPerRow = 5;
    static constexpr float RowHeight = 185;
    static constexpr float NewsRowHeight = 121;
    static constexpr float FadeSeconds = 0.3f;
    static constexpr int32_t ConnectReward = 100000;
    static constexpr int32_t AlreadyLinked = 1011;
    // The link could not even be asked for: the social network gave no access token.
    static constexpr int32_t NotAsked = -1;

    static engine::Ref<FriendsView> create(int32_t mode);
    std::string className() const override { return "FriendsView"; }
    ~FriendsView() override;

    void show(engine::Node* node, int32_t action);
    void hide();

    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    void onTabClicked(engine::Button* sender);
    void buildStatisticsTable(engine::ScrollView* scroll);
    void reloadFriendsList();
    void refreshFriendsList();
    void loadMessagesList(uint32_t page);
    void refreshMessagesList();
    void onMessagesScroll(engine::ScrollView* sender, engine::ScrollEvent event);
    void onUserPicDownloaded(const engine::CustomEvent& event);
    void updateUserAvatar(const std::string& path);
    void showActivityIndicatior();
    void hideActivityIndicatior();
    // Switches to the friends panel after the backend's answer to the link; gives true.
    bool onRegistrationCallback(int code);
    static engine::Scene* findScene(engine::Node* node);

    // What the backend's answer to a link does whether or not the screen is still there: pays
    // the reward on success, and forgets an identity that the backend refused.
    static void settleLink(int code);

    engine::ScrollView* getFriendsScroll() const { return friendsScroll; }
    engine::Node* getSelectedTabPage() const { return selectedTabPage; }
    const std::vector<engine::Ref<engine::Node>>& getTabPages() const { return tabPages; }
    engine::Node* getConnectPanel() const { return connectPanel; }
    engine::Node* getFriendsPanel() const { return friendsPanel; }

    explicit FriendsView(int32_t mode)
        : mode(mode) {}

protected:
    bool init() override;

private:
    engine::Ref<engine::Node> addTabPage(engine::Node* background, const std::string& strip, float x,
                                         float width);
    engine::Ref<engine::Button> addButton(engine::Node* parent, const std::string& picture,
                                          const std::string& name, engine::Vec2 position);
    void buildStatistics(engine::Node* content);
    void buildFriends(engine::Node* content);
    void buildMessages(engine::Node* content);
    void addTile(const PlayfabHelper::FriendInfo& record, int32_t index, float height);
    void collectAll(engine::Button* button);
    void inviteFriends();
    void connectFacebook();

    int32_t mode;
    std::vector<engine::Ref<engine::Node>> tabPages;
    std::vector<engine::Button*> tabButtons;
    engine::Node* selectedTabPage = nullptr;
    engine::Picture* activityIndicator = nullptr;
    engine::Node* connectPanel = nullptr;
    engine::Node* friendsPanel = nullptr;
    engine::Button* inviteButton = nullptr;
    engine::Button* connectButton = nullptr;
    engine::ScrollView* friendsScroll = nullptr;
    engine::ScrollView* messagesScroll = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Picture* avatarSprite = nullptr;
    engine::EventCenter::ListenerId pictureListener = 0;
    bool messagesLoading = false;
    // The news comes whole; the paging fields stay for a loader that pages.
    uint32_t messagesPage = 0;
    uint32_t messagesPageCount = 0;
    float messagesKeptHeight = 0;
};
