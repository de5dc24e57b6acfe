#pragma once
// The one object of online play: it holds what outlives a scene of the online game (the local
// player's card and name, the current room, the 52 card views, the rule points for new rooms, the
// connection and scene flags, the connection-check times and the shared progress overlay) and the
// keys the online game keeps in the key-value store. Lobby, table and start-up reach it through
// getInstance; it is never added to a scene and never destroyed.

#include "Classes/Capsa/CardSprite.h"
#include "Classes/Capsa/ProcessLayerSeam.h"
#include "Classes/Capsa/Rules/CapsaPlayer.h"
#include "Classes/Capsa/Rules/CapsaRoom.h"
#include "Classes/Capsa/Rules/CapsaRulePoints.h"
#include "realtime/Client.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameHandler : public engine::Node {
public:
    enum RunningScene : int32_t {
        OutsideCapsa = 0,
        CapsaLobby = 1,
        CapsaTable = 2,
    };

    // The keys of the online services and where the room service is looked up.
    struct OnlineServices {
        std::string realtimeApiKey;
        std::string realtimeSecretKey;
        std::string userServiceApiKey;
        std::string userServiceSecretKey;
        Realtime::ClientSettings realtime;
    };
    // Starts the cloud user service with its key pair; the start-up fills it in.
    using UserServiceStart = std::function<void(const std::string& apiKey, const std::string& secretKey)>;
    // Publishes a user's custom data; by default through the realtime client.
    using UserDataSender = std::function<void(const std::string& userName, const std::string& data)>;

    static constexpr int32_t ProcessLayerZOrder = 1000;

    static GameHandler* getInstance();
    std::string className() const override { return "GameHandler"; }

    void loadSettings();
    // Once per process: the user service, then the realtime client (which looks its server up).
    void initRealtime(const OnlineServices& services);
    bool isRealtimeInitialized() const { return m_realtimeInitialized; }
    void setUserServiceStart(UserServiceStart start) { m_userServiceStart = std::move(start); }
    // Called once the realtime client exists: its socket pump runs from then on.
    void setRealtimeStarted(std::function<void()> started) { m_realtimeStarted = std::move(started); }
    void setUserDataSender(UserDataSender sender) { m_userDataSender = std::move(sender); }
    void setProcessLayerSeam(ProcessLayerSeam seam) { m_processLayerSeam = std::move(seam); }

    // The local player.
    const std::string& getPlayerName() const { return m_player.m_name; }
    void setPlayerName(const std::string& name) { m_player.m_name = name; }
    void savePlayerName();
    const CapsaPlayer& getPlayer() const { return m_player; }
    // Refreshes the card from the profile and publishes it; nothing without an online name.
    void sendPlayerProfile();
    // Publishes the card again when the profile's coins, level or picture differ from what was
    // published last; nothing while not connected. A settlement takes no more from a loser than
    // his published card shows, so a card left behind by a purchase would spare him the rest.
    void publishPlayerCardIfChanged();
    // How often a connected player's card is compared with the profile.
    static constexpr float CardCheckSeconds = 0.5f;
    // The key that signs the room logins of that online name, which the user service handed out
    // when the name was registered; kept in the player profile, so that it follows the player's
    // cloud save. Empty when the game holds none.
    std::string roomKeyOf(const std::string& name) const;
    void keepRoomKey(const std::string& name, const std::string& key);

    // The room.
    CapsaRoom& currentRoom() { return m_room; }
    // A new room of the local player: fresh id, seat 0, master, the session's rule points. Stake,
    // size, flags and turn time are the caller's to set.
    void makeRoom();
    bool isOwner() const;
    bool isMaster() const;

    // The card views, index = card number. They are made when a table first needs them rather
    // than at launch, where their pictures would hold up the first frame.
    void loadCards() const;
    void prepareCards() const;
    void resetCards();
    // Null outside 0 to 51, or when the card pictures are missing.
    CardSprite* getCard(int32_t number) const;

    // Flags and values.
    // While connected, the card follows the profile (publishPlayerCardIfChanged).
    void setConnected(bool connected);
    bool isConnected() const { return m_connected; }
    void setNotEnoughCoins(bool notEnough) { m_notEnoughCoins = notEnough; }
    bool isNotEnoughCoins() const { return m_notEnoughCoins; }
    void setSelectedCityIndex(int32_t index) { m_selectedCityIndex = index; }
    int32_t getSelectedCityIndex() const { return m_selectedCityIndex; }
    void setRunningScene(RunningScene scene) { m_runningScene = scene; }
    RunningScene getRunningScene() const { return m_runningScene; }
    void setNeedToGetRoomData(bool need) { m_needToGetRoomData = need; }
    bool isNeedToGetRoomData() const { return m_needToGetRoomData; }
    void setPingSentTime(int32_t time) { m_pingSentTime = time; }
    int32_t getPingSentTime() const { return m_pingSentTime; }
    void setPingGetTime(int32_t time) { m_pingGetTime = time; }
    int32_t getPingGetTime() const { return m_pingGetTime; }

    // Stored keys; each setter flushes the store.
    bool getFirstBig2Pocker() const;
    void setFirstBig2Pocker(bool first);
    int32_t loadSessionID() const;
    void saveSessionID(int32_t sessionId);
    std::string loadRoomID() const;
    void saveRoomID(const std::string& roomId);
    int32_t getLastRunTime() const;
    void setLastRunTime(uint32_t unixTime);

    // One overlay serves every scene, so showing it on one layer takes it from another.
    void showProcess(engine::Node* layer, const std::string& title);
    void hideProcess();
    // Kept for the screens that ask for it; the overlay is shown by showProcess.
    void showProgress(bool show);

    // The rule points for rooms the player creates; the rule dialog changes them in place.
    CapsaRulePoints m_rulePoints{};

    GameHandler() = default;

protected:
    bool init() override;

private:
    CapsaPlayer m_player;
    mutable std::vector<engine::Ref<CardSprite>> m_cards;
    engine::Ref<engine::Node> m_processLayer;
    CapsaRoom m_room;
    bool m_realtimeInitialized = false;
    bool m_connected = false;
    bool m_notEnoughCoins = false;
    int32_t m_selectedCityIndex = 0;
    RunningScene m_runningScene = OutsideCapsa;
    bool m_needToGetRoomData = false;
    int32_t m_pingSentTime = 0;
    int32_t m_pingGetTime = 0;
    UserServiceStart m_userServiceStart;
    std::function<void()> m_realtimeStarted;
    UserDataSender m_userDataSender;
    ProcessLayerSeam m_processLayerSeam;

    static engine::Ref<GameHandler> m_sharedInstance;
};

// Shorthands of the online session that the lobby's and the table's files use throughout.
namespace capsa {
inline Realtime::Client* client() {
    return Realtime::Client::getInstance();
}
inline CapsaRoom& room() {
    return GameHandler::getInstance()->currentRoom();
}
inline const std::string& localName() {
    return GameHandler::getInstance()->getPlayerName();
}
} // namespace capsa
