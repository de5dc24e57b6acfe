/*
 * Brings the player from a name to a joined online lobby and draws the screen around it.
 * setupRealtime picks between registering a name and connecting with a stored one; registration
 * answers in onRegisteredPlayer, which saves the name and connects, and onConnectDone then joins
 * the lobby, recovers a session or retries. The realtime client reports to this object through
 * listener slots, which are emptied when the lobby leaves for anything but a table.
 * setOnlineServices has to run before init, because init already uses the services and the
 * password.
 */
#include "Classes/Capsa/CapsaLobbyScene.h"

#include "Classes/Capsa/CapsaTutorialScene.h"
#include "Classes/Capsa/CloudAPI.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/BottomBar.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/TextHelpers.h"
#include "Classes/Shell/TopBar.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"
#include "realtime/Client.h"
#include "realtime/ResultCode.h"

using namespace engine;

namespace {

using capsa::client;

constexpr const char* RecoverKey = "capsa_lobby_recover";
constexpr const char* RetryKey = "capsa_lobby_retry";
constexpr int32_t BarZ = 90;
constexpr int32_t AlertZ = 100;
constexpr float CreateY = 0.25F;
constexpr int32_t RecoveryAllowanceSeconds = 60;
constexpr int64_t GuestNumberBase = 100000;

GameHandler::OnlineServices gServices;
std::string gAccountPassword;

} // namespace

const std::string& CapsaLobbyScene::accountPassword() {
    return gAccountPassword;
}

void CapsaLobbyScene::setOnlineServices(GameHandler::OnlineServices services, std::string accountPassword) {
    gServices = std::move(services);
    gAccountPassword = std::move(accountPassword);
}

Ref<Scene> CapsaLobbyScene::createScene() {
    Ref<Scene> scene = Scene::create();
    if (Ref<CapsaLobbyScene> lobby = create()) {
        scene->addChild(lobby);
    }
    return scene;
}

Ref<CapsaLobbyScene> CapsaLobbyScene::create() {
    return make<CapsaLobbyScene>();
}

CapsaLobbyScene::~CapsaLobbyScene() {
    uninstallRealtime();
}

bool CapsaLobbyScene::init() {
    // A plain layer: the scene base's cloud-save pump does not run in the lobby.
    if (!Node::init()) {
        return false;
    }
    setContentSize(Stage::shared().getWinSize());
    setupUI();
    checkHelpShowing();
    setupRealtime();
    return true;
}

void CapsaLobbyScene::checkHelpShowing() {
    // The tutorial opens by itself on the first lobby visit only.
    auto* handler = GameHandler::getInstance();
    if (handler->getFirstBig2Pocker()) {
        // Cleared before the tutorial opens, so the flag is down even if create returns nothing.
        handler->setFirstBig2Pocker(false);
        showTutorial();
    }
}

void CapsaLobbyScene::showTutorial() {
    if (Ref<CapsaTutorialScene> tutorial = CapsaTutorialScene::create()) {
        tutorial->show(this);
    }
}

void CapsaLobbyScene::setupUI() {
    const Size win = Stage::shared().getWinSize();
    Ref<Picture> background = Picture::create("ui/Capsa/capsalobby_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    Ref<Node> view = Node::create();
    addChild(view);
    m_roomView = view.get();
    Ref<TopBar> top = TopBar::create([this] { onBack(); });
    top->setPosition(win.width / 2, win.height);
    addChild(top, BarZ);
    Ref<BottomBar> bottom = BottomBar::create();
    bottom->setPosition(win.width / 2, 0);
    // Fits the bar to the visible width: a bar 640 wide on a screen of 960 is scaled by 1.5. A bar
    // of no width is left alone, as the division would have no finite result.
    if (bottom->getContentSize().width > 0) {
        bottom->setScale(Stage::shared().getVisibleSize().width / bottom->getContentSize().width);
    }
    addChild(bottom, BarZ);
    Ref<Button> createButton = Button::create("ui/Capsa/capsalobby_roomcreate.png");
    createButton->setName("room_create");
    createButton->setPosition(win.width / 2, CreateY * win.height);
    createButton->addClickEventListener([this](Button*) { onWantToCreateRoom(); });
    createButton->setVisible(false);
    addChild(createButton);
    m_createButton = createButton.get();
}

void CapsaLobbyScene::setupRealtime() {
    auto* handler = GameHandler::getInstance();
    // The services must be set up first; client() is asked for right after and may still be null,
    // in which case no listener is set.
    handler->initRealtime(gServices);
    if (auto* realtime = client()) {
        realtime->setRecoveryAllowance(RecoveryAllowanceSeconds);
        realtime->setConnectionRequestListener(this);
        realtime->setNotificationListener(this);
        realtime->setRoomRequestListener(this);
        realtime->setZoneRequestListener(this);
        realtime->setLobbyRequestListener(this);
        realtime->setChatRequestListener(this);
    }
    const PlayerProfile profile(*PlayerProfile::getInstance());
    const std::string stored = handler->getPlayerName();
    const std::string display =
        profile.getFBUserName().empty() ? profile.getUserName() : profile.getFBUserName();
    // A stored name that does not decode counts as empty here, so it differs from a display name
    // that is set and leads to a new registration.
    const std::string decoded = capsa::base64Decode(stored).value_or("");
    const bool facebook = !profile.getFBUserID().empty();
    if (display.empty() && stored.empty()) {
        // A player without a name still plays, under a guest name of his own.
        registerByCount();
        return;
    }
    // With a display name set, the stored name is kept only if it decodes to exactly that name
    // and, for a player with a Facebook ID, also contains the separator. A stored name that
    // decodes to "Guest1" against a display name of "Guest2" is registered anew.
    if (!display.empty() &&
        (decoded != display || (facebook && decoded.find(capsa::FacebookSeparator) == std::string::npos))) {
        registerPlayer();
        return;
    }
    if (handler->roomKeyOf(stored).empty()) {
        // A name registered before the service handed out room keys: registering it again hands
        // its key to the first game that asks.
        registerAs(stored);
        return;
    }
    handler->showProcess(this, "Connecting Server...");
    // The connection may have outlived an earlier scene; then no new login is made and the lobby
    // is joined at once.
    if (handler->isConnected()) {
        connectedToRealtime();
    } else {
        connectAs(stored);
    }
}

void CapsaLobbyScene::connectAs(const std::string& name) {
    if (auto* realtime = client()) {
        // The key goes in before connect, so that the login is made with the key of this very
        // name.
        realtime->setLoginKey(GameHandler::getInstance()->roomKeyOf(name));
        realtime->connect(name);
    }
}

void CapsaLobbyScene::registerPlayer() {
    const PlayerProfile profile(*PlayerProfile::getInstance());
    registerAs(capsa::onlineUserName(capsa::plainUserName(profile)));
}

void CapsaLobbyScene::registerAs(const std::string& name) {
    // onRegisteredPlayer needs the name later, to find it in the text of a refusal and to go on
    // with it if it is already registered.
    m_registerName = name;
    GameHandler::getInstance()->showProcess(this, "Registering User...");
    cloud::UsersClient* users = CloudAPI::BuildUserService();
    if (users == nullptr) {
        // No answer will come to take the overlay down, so it is done here.
        GameHandler::getInstance()->hideProcess();
        return;
    }
    // The answer may come after the scene has changed; the reference held by the callback keeps
    // the lobby alive until then.
    Ref<CapsaLobbyScene> self(this);
    users->createUser(m_registerName, gAccountPassword, m_registerName,
                      [self](const cloud::UsersResponse& response) { self->onRegisteredPlayer(response); });
}

void CapsaLobbyScene::registerByCount() {
    cloud::UsersClient* users = CloudAPI::BuildUserService();
    if (users == nullptr) {
        return;
    }
    Ref<CapsaLobbyScene> self(this);
    users->getAllUsersCount([self](const cloud::UsersResponse& response) { self->onGetUsers(response); });
}

void CapsaLobbyScene::onGetUsers(const cloud::UsersResponse& response) {
    if (response.success) {
        // The number is the count of users plus the base: with 42 users the name is Guest100042
        // before onlineUserName puts it into its online form.
        registerAs(
            capsa::onlineUserName("Guest" + std::to_string(response.getTotalRecords() + GuestNumberBase)));
    }
}

void CapsaLobbyScene::onRegisteredPlayer(const cloud::UsersResponse& response) {
    auto* handler = GameHandler::getInstance();
    handler->hideProcess();
    std::string name;
    if (response.success && !response.users.empty()) {
        name = response.users.front().userName;
        handler->keepRoomKey(name, response.roomKey);
    } else {
        std::string details = response.details;
        // If the refusal quotes the online form of the name, the readable one is put in its place.
        // named tells whether it was found, so "already exists" counts only when the text is about
        // this name; any other refusal is shown and ends the attempt.
        const bool named = replace(details, m_registerName, capsa::base64Decode(m_registerName).value_or(""));
        if (named && details.find("already exists") != std::string::npos) {
            name = m_registerName;
            // The key comes with the refusal only for a name registered before there were keys;
            // otherwise the game holds it from the registration.
            handler->keepRoomKey(name, response.roomKey);
        } else {
            showRefusal(this, AlertZ, response.message, details);
            return;
        }
    }
    // Stored before connecting, since retryConnection and session recovery read the name back from
    // the handler.
    handler->setPlayerName(name);
    handler->savePlayerName();
    handler->showProcess(this, "Connecting Server...");
    connectAs(name);
}

void CapsaLobbyScene::connectedToRealtime() {
    auto* handler = GameHandler::getInstance();
    handler->sendPlayerProfile();
    handler->showProcess(this, "Joining Lobby...");
    if (auto* realtime = client()) {
        realtime->joinLobby();
    }
}

void CapsaLobbyScene::onConnectDone(int result, int /*reason*/) {
    auto* handler = GameHandler::getInstance();
    handler->hideProcess();
    switch (result) {
    case Realtime::RESULT_OK:
        handler->saveSessionID(client()->getSessionID());
        // A fresh login has no table to return to; a room ID left here would be picked up by a
        // later refused login and lead to the old table.
        handler->saveRoomID("");
        unscheduleRecover();
        handler->setConnected(true);
        connectedToRealtime();
        return;
    case Realtime::RESULT_LOGIN_REFUSED: {
        unscheduleRecover();
        if (client()->getState() == Realtime::STATE_CONNECTED) {
            // Already connected under this name: the rooms are one step away.
            handler->setConnected(true);
            connectedToRealtime();
            return;
        }
        if (!handler->loadRoomID().empty()) {
            // Remembered for RESULT_RECOVERED, which goes straight to this room once the session
            // is back.
            m_joinRoomID = handler->loadRoomID();
        }
        const int32_t session = handler->loadSessionID();
        if (session != 0) {
            // A stored session is tried once; refused again, it is forgotten.
            handler->saveSessionID(0);
            client()->setLoginKey(handler->roomKeyOf(handler->getPlayerName()));
            client()->recoverConnectionWithSessionID(session, handler->getPlayerName());
            return;
        }
        retryConnection();
        return;
    }
    case Realtime::RESULT_RECOVERED:
        unscheduleRecover();
        handler->setConnected(true);
        if (m_joinRoomID.empty()) {
            connectedToRealtime();
        } else {
            handler->setNeedToGetRoomData(true);
            goGameSceneWithRoomID(m_joinRoomID);
        }
        return;
    case Realtime::RESULT_LOST_RECOVERABLE:
        // The session may still be alive on the server, so the recovery timer tries to get it back
        // instead of logging in anew.
        handler->setConnected(false);
        scheduleRecover();
        return;
    default:
        showNetworkError();
        unscheduleRecover();
        return;
    }
}

void CapsaLobbyScene::onDisconnectDone(int /*result*/) {
    GameHandler::getInstance()->setConnected(false);
    retryConnection();
}

void CapsaLobbyScene::retryConnection() {
    // Retries go by a timer with the overlay down between them, so that the back button, which
    // the overlay covers, stays usable; each attempt says what it does.
    scheduleOnce(
        [this](float) {
            GameHandler::getInstance()->showProcess(this, "Connecting Server...");
            // The name is read when the timer fires, so one saved in the meantime is used.
            connectAs(GameHandler::getInstance()->getPlayerName());
        },
        RetrySeconds, RetryKey);
}

void CapsaLobbyScene::scheduleRecover() {
    // The callback captures nothing and asks for the client anew each time, so it depends neither
    // on this lobby nor on a client that has gone.
    m_connectionCheck.scheduleRecover(RecoverKey, "Reconnecting Server...", [](float) {
        if (auto* realtime = client()) {
            realtime->recoverConnection();
        }
    });
}

void CapsaLobbyScene::unscheduleRecover() {
    m_connectionCheck.unscheduleRecover(RecoverKey);
}

void CapsaLobbyScene::showRefusal(Node* on, int32_t z, const std::string& message,
                                  const std::string& details) {
    if (Ref<MessageAlert> box = MessageAlert::createBox(message, details)) {
        box->show(on, z);
    }
}

void CapsaLobbyScene::alert(const std::string& text) {
    if (Ref<MessageAlert> box = MessageAlert::create(text, true, "", {}, "", {}, false, 0)) {
        box->show(this, AlertZ);
    }
}

void CapsaLobbyScene::showNetworkError() {
    m_connectionCheck.showNetworkError();
}

void CapsaLobbyScene::callbackNetworkError(float /*elapsed*/) {
    GameHandler::getInstance()->hideProcess();
}

void CapsaLobbyScene::hideNetworkError() {
    m_connectionCheck.hideNetworkError();
}

void CapsaLobbyScene::onBack() {
    stopLocalTimer();
    unschedule(RetryKey);
    // The listeners go before disconnect; otherwise onDisconnectDone could still arrive here and
    // schedule a retry for a scene being left.
    uninstallRealtime();
    if (auto* realtime = client()) {
        realtime->disconnect();
    }
    auto* handler = GameHandler::getInstance();
    handler->hideProcess();
    handler->setConnected(false);
    handler->setRunningScene(GameHandler::OutsideCapsa);
    Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::MainMenu, ""));
}

void CapsaLobbyScene::uninstallRealtime() {
    // The slots are set to null whoever filled them, so on the way to a table they are left alone,
    // or listeners set by the table would be lost.
    if (m_goingToTable) {
        return;
    }
    if (auto* realtime = client()) {
        realtime->setConnectionRequestListener(nullptr);
        realtime->setNotificationListener(nullptr);
        realtime->setRoomRequestListener(nullptr);
        realtime->setZoneRequestListener(nullptr);
        realtime->setLobbyRequestListener(nullptr);
        realtime->setChatRequestListener(nullptr);
    }
}

void CapsaLobbyScene::onEnter() {
    Node::onEnter();
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](const Touch& touch) { onTouchMoved(touch); };
    listener->onEnded = [this](const Touch&) { adjustRoomViewPosition(); };
    addTouchListener(listener);
    GameHandler::getInstance()->setRunningScene(GameHandler::CapsaLobby);
}

void CapsaLobbyScene::onExit() {
    removeTouchListeners();
    stopLocalTimer();
    // The retry callback holds a plain this, so it must not stay scheduled once the lobby is off
    // the stage, whichever way it left.
    unschedule(RetryKey);
    uninstallRealtime();
    Node::onExit();
}
