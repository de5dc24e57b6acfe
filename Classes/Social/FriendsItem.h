#pragma once
// One tile of the friends grid: the friend's picture in a round frame, name, level and balance,
// and by the tile's state a badge for an invitation sent or a button that collects the gift of an
// invited friend who has joined. The tile itself takes no touches; only its collect button does.

#include "Classes/Backend/PlayfabHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"

#include <cstdint>
#include <string>

class FriendsItem : public engine::Button {
public:
    static constexpr float TileSize = 185;
    static constexpr int64_t GiftCoins = 10000;

    static engine::Ref<FriendsItem> create(const PlayfabHelper::FriendInfo& record);
    std::string className() const override { return "FriendsItem"; }

    // 1,499 gives "1K" and 1,500 "2K"; the unit is chosen before rounding, so 999,500 gives "1000K".
    static std::string getCompactNumberString(uint64_t value);

    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    // Credits the gift once, whether by its own button or by the screen's "collect all".
    void CollectReward();
    void onUserpicReceived(const std::string& userId, const std::string& path);

    const PlayfabHelper::FriendInfo& getInfo() const { return info; }
    int64_t getRewardAmount() const { return rewardAmount; }

    explicit FriendsItem(PlayfabHelper::FriendInfo record)
        : info(std::move(record)) {}

protected:
    bool init() override;

private:
    void addPicture(engine::Node* frame);

    int64_t rewardAmount = 0;
    PlayfabHelper::FriendInfo info;
    engine::Label* rewardLabel = nullptr;
    engine::Button* collectButton = nullptr;
};
