/*
 * Holds the state of online play in one lazily created object and passes it between the profile,
 * the key-value store and the online services. initRealtime starts the services through hooks that
 * the caller must set beforehand. While connected, a timer compares the player's card with the
 * profile and republishes it when they differ. Card views are loaded on first use and kept by
 * number, and a single overlay node moves between layers. Settings are read from the store on
 * demand, except the player name, which is loaded at init.
 */
#include "Classes/Capsa/GameHandler.h"

#include "Classes/Capsa/Rules/CardNumber.h"
#include "Classes/Profile/PlayerProfile.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <limits>

engine::Ref<GameHandler> GameHandler::m_sharedInstance;

namespace {

constexpr const char* PlayerNameKey = "playername";
constexpr const char* FirstBig2PockerKey = "SAVE_KEY_BIG2POKER_HELP";
constexpr const char* SessionIdKey = "sessionid";
// The profile's collection of room login keys, by online name.
constexpr const char* RoomKeysCollection = "capsa_room_keys";
constexpr const char* RoomIdKey = "roomid";
constexpr const char* LastRunTimeKey = "lastruntime";
constexpr const char* CardCheckKey = "capsa_card_check";

engine::KeyValueStore& store() {
    return engine::KeyValueStore::shared();
}

// The store keeps 64-bit integers; a value written by something else is clamped to the field.
int32_t storedInt32(const char* key) {
    // A stored 3000000000 reads as 2147483647, where a plain cast would turn it negative. The
    // fallback is 0.
    return static_cast<int32_t>(std::clamp<int64_t>(store().getInteger(key, 0),
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

GameHandler* GameHandler::getInstance() {
    if (!m_sharedInstance) {
        // Stored before init runs, so that whatever init reaches already finds the instance.
        m_sharedInstance = engine::Ref<GameHandler>(new GameHandler());
        m_sharedInstance->init();
    }
    return m_sharedInstance.get();
}

bool GameHandler::init() {
    if (!Node::init()) {
        return false;
    }
    loadSettings();
    m_rulePoints = CapsaDefaultRulePoints;
    return true;
}

void GameHandler::loadSettings() {
    m_player.m_name = store().getString(PlayerNameKey, "");
}

void GameHandler::initRealtime(const OnlineServices& services) {
    if (m_realtimeInitialized) {
        return;
    }
    if (m_userServiceStart) {
        m_userServiceStart(services.userServiceApiKey, services.userServiceSecretKey);
    }
    // No host: the client looks its server up.
    Realtime::Client::initialize(services.realtimeApiKey, services.realtimeSecretKey, "", services.realtime);
    // Set before the hook runs, so code called from it already sees the client as initialized and
    // cannot start it twice.
    m_realtimeInitialized = true;
    if (m_realtimeStarted) {
        m_realtimeStarted();
    }
}

void GameHandler::savePlayerName() {
    store().setString(PlayerNameKey, m_player.m_name);
    store().flush();
}

std::string GameHandler::roomKeyOf(const std::string& name) const {
    return name.empty() ? std::string()
                        : PlayerProfile::getInstance()->getCollectionItem(RoomKeysCollection, name);
}

void GameHandler::keepRoomKey(const std::string& name, const std::string& key) {
    // An unchanged key returns here, which spares the profile a needless save.
    if (name.empty() || key.empty() || roomKeyOf(name) == key) {
        return;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->addCollectionItem(RoomKeysCollection, name, key);
    profile->Save(true);
}

void GameHandler::sendPlayerProfile() {
    if (m_player.m_name.empty()) {
        return;
    }
    // m_player is refreshed in place, so it also becomes the state that publishPlayerCardIfChanged
    // compares against next time.
    m_player.init(*PlayerProfile::getInstance());
    const std::string card = m_player.toJSONString();
    if (m_userDataSender) {
        m_userDataSender(m_player.m_name, card);
    } else if (Realtime::Client* client = Realtime::Client::getInstance()) {
        client->setCustomUserData(m_player.m_name, card);
    }
}

void GameHandler::publishPlayerCardIfChanged() {
    if (!m_connected || m_player.m_name.empty()) {
        return;
    }
    // The profile is read into a copy, because m_player must keep the last published values for
    // the comparison. If the gold went from 500 to 800, the copy shows 800 against 500 and the
    // card is sent again.
    CapsaPlayer now = m_player;
    now.init(*PlayerProfile::getInstance());
    if (now.m_gold != m_player.m_gold || now.m_level != m_player.m_level || now.m_url != m_player.m_url) {
        sendPlayerProfile();
    }
}

void GameHandler::setConnected(bool connected) {
    m_connected = connected;
    engine::Scheduler& scheduler = engine::Scheduler::shared();
    if (connected) {
        // A timer of no scene: it runs on from the lobby to the table and back.
        scheduler.schedule([this](float) { publishPlayerCardIfChanged(); }, CardCheckSeconds, CardCheckKey);
    } else {
        // Stops the card check; the key is the one it was scheduled under.
        scheduler.unschedule(CardCheckKey);
    }
}

void GameHandler::makeRoom() {
    // The room object is reused, so it is reset before the new values go in.
    m_room.init();
    m_room.m_roomID = CapsaRoom::generateRandomRoomID();
    m_room.players[0] = m_player.m_name;
    m_room.players_stored[0] = m_player.m_name;
    m_room.master = m_player.m_name;
    m_room.gamerule = m_rulePoints;
}

bool GameHandler::isOwner() const {
    return m_room.owner == m_player.m_name;
}

bool GameHandler::isMaster() const {
    return m_room.master == m_player.m_name;
}

void GameHandler::prepareCards() const {
    // Entries that failed to load still count as loaded, so a later call does not retry them;
    // resetCards does.
    if (m_cards.empty()) {
        loadCards();
    }
}

void GameHandler::loadCards() const {
    m_cards.clear();
    m_cards.reserve(capsa::CardCount);
    for (int32_t number = 0; number < capsa::CardCount; ++number) {
        // A failed card is stored as null rather than left out, so that the index stays equal to
        // the card number: card 51 is at index 51 even if an earlier one failed.
        m_cards.push_back(CardSprite::create(number));
    }
}

void GameHandler::resetCards() {
    // Replaces every view, so the handler no longer keeps alive the pointers getCard gave out
    // before.
    loadCards();
}

CardSprite* GameHandler::getCard(int32_t number) const {
    prepareCards();
    // The number is checked while still signed, so a negative one never reaches the cast to an
    // index.
    if (!capsa::isValidCardNumber(number) || static_cast<size_t>(number) >= m_cards.size()) {
        return nullptr;
    }
    return m_cards[static_cast<size_t>(number)].get();
}

bool GameHandler::getFirstBig2Pocker() const {
    return store().getBool(FirstBig2PockerKey, true);
}

void GameHandler::setFirstBig2Pocker(bool first) {
    store().setBool(FirstBig2PockerKey, first);
    store().flush();
}

int32_t GameHandler::loadSessionID() const {
    return storedInt32(SessionIdKey);
}

void GameHandler::saveSessionID(int32_t sessionId) {
    store().setInteger(SessionIdKey, sessionId);
    store().flush();
}

std::string GameHandler::loadRoomID() const {
    return store().getString(RoomIdKey, "");
}

void GameHandler::saveRoomID(const std::string& roomId) {
    store().setString(RoomIdKey, roomId);
    store().flush();
}

int32_t GameHandler::getLastRunTime() const {
    return storedInt32(LastRunTimeKey);
}

void GameHandler::setLastRunTime(uint32_t unixTime) {
    store().setInteger(LastRunTimeKey, unixTime);
    store().flush();
}

void GameHandler::showProcess(engine::Node* layer, const std::string& title) {
    // The overlay is made on the first request and reused afterwards. Without a create hook there
    // is none, and the call does nothing.
    if (!m_processLayer && m_processLayerSeam.create) {
        m_processLayer = m_processLayerSeam.create();
    }
    if (!m_processLayer || layer == nullptr) {
        return;
    }
    // A node can have only one parent, so the overlay must leave its old layer before it joins the
    // new one.
    hideProcess();
    layer->addChild(m_processLayer, ProcessLayerZOrder);
    if (m_processLayerSeam.setTitle) {
        m_processLayerSeam.setTitle(*m_processLayer, title);
    }
}

void GameHandler::hideProcess() {
    if (m_processLayer && m_processLayer->getParent() != nullptr) {
        // m_processLayer still holds a reference, so the overlay survives its removal and can be
        // shown again.
        m_processLayer->removeFromParent(true);
    }
}

void GameHandler::showProgress(bool show) {
    static_cast<void>(show);
}
