#pragma once
// The picture of one seat of the online game: the round avatar on the seat plate, the name plate
// below, the level and coin plates beside it, a ring that runs down the turn time, a pass mark and
// a bubble for chat pictures. The table has one per seat, its result dialog one per row, and each
// room of the lobby four.

#include "Classes/Capsa/Rules/CapsaPlayer.h"
#include "platform/engine/Button.h"
#include "platform/engine/Clip.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Progress.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CapsaPlayerNode : public engine::Picture {
public:
    static constexpr const char* SeatPicture = "ui/Capsa/placeholder.png";
    static constexpr float TickSeconds = 1.0F;
    static constexpr float AvatarShare = 0.75F;
    // A picture larger than this is no avatar; it is dropped unread.
    static constexpr size_t MaxAvatarBytes = 1024 * 1024;
    static constexpr float BubbleSeconds = 2.0F;

    static engine::Ref<CapsaPlayerNode> create();
    std::string className() const override { return "CapsaPlayerNode"; }

    // A new name means another player holds the seat: his picture is asked for afresh.
    void setPlayerName(const std::string& name);
    std::string getPlayerName() const { return m_playerName; }
    void setPlayerNameColor(bool present);
    void updatePlayer(const CapsaPlayer& player, bool pictureOnly);
    void showPlayerInfo(bool show);
    void setActiveTurn(bool on);
    void updateTurnTimer(bool on);
    void onTimer(float elapsed);
    void setMaxTime(float seconds) { m_maxTime = seconds; }
    void showPass(bool on);
    void showChatEmoji(const std::string& path);
    void onAfterShowChatMoji();
    engine::Button* getButton() const { return m_button; }

    void loadFromURL(const std::string& address);
    void onLoadedFromURL(const engine::HttpResponse& response, uint32_t request);
    void adjustChildSprite(const engine::Ref<engine::Picture>& sprite);

    // For the table's tests and its result rows.
    engine::Label* nameLabel() const { return m_nameLabel; }
    engine::Label* levelLabel() const { return m_levelLabel; }
    engine::Label* coinLabel() const { return m_coinLabel; }
    engine::Node* infoNode() const { return m_infoNode; }
    engine::Picture* passMark() const { return m_passMark; }
    engine::Picture* turnActive() const { return m_turnActive; }
    engine::Progress* turnRing() const { return m_turnRing; }
    engine::Picture* emojiBubble() const { return m_emojiBubble; }
    bool hasAvatar() const { return m_avatarClip != nullptr; }

    // Only http and https addresses are fetched.
    static bool isFetchableAddress(const std::string& address);
    // The coin text of a player card: 1000 and below as they are, above in whole thousands.
    static std::string coinText(int32_t gold);

    CapsaPlayerNode() = default;

protected:
    bool init() override;

private:
    std::string m_playerName;
    engine::Button* m_button = nullptr;
    engine::Label* m_nameLabel = nullptr;
    engine::Picture* m_turnActive = nullptr;
    float m_maxTime = 0;
    float m_elapsedTime = 0;
    engine::Progress* m_turnRing = nullptr;
    engine::Label* m_levelLabel = nullptr;
    engine::Label* m_coinLabel = nullptr;
    engine::Node* m_infoNode = nullptr;
    bool m_pictureLoaded = false;
    bool m_pictureRequested = false;
    engine::Clip* m_avatarClip = nullptr;
    engine::Picture* m_passMark = nullptr;
    engine::Picture* m_infoPin = nullptr;
    engine::Picture* m_emojiBubble = nullptr;
    // Raised whenever the seat changes hands, so that an answer for the previous player is dropped.
    uint32_t m_pictureRequest = 0;
};
