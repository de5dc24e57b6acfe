/*
 * Drives one connection as a state machine that update advances: it adopts what a connect worker
 * produced, pumps the sockets or reports a closed connection, then runs the keepalive and login
 * timers. connect and recoverConnection both go through startAttempt, and until adoptAttempt takes
 * the result the attempt belongs to the worker. A loss takes two steps: socketConnectionCallback
 * drops the socket and marks the phase closed, and reportClosed tells the listener on a later
 * update, judging by connectionState what was under way. connectionEpoch is raised along the way,
 * so that a read still being decoded stops.
 */
#include "realtime/Client.h"

#include "realtime/Login.h"
#include "realtime/ResultCode.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <iostream>
#include <mutex>

namespace Realtime {

std::unique_ptr<Client> Client::_instance;

namespace {

constexpr float KEEPALIVE_INTERVAL = 2.0F;
constexpr uint8_t KEEPALIVES_BEFORE_LOSS = 3;
constexpr size_t TCP_READ_SIZE = 4096;

} // namespace

Client::Client(std::string key, std::string secret, std::string address, ClientSettings chosen)
    : apiKey(std::move(key))
    , secretKey(std::move(secret))
    , host(std::move(address))
    , settings(std::move(chosen)) {}

Client::~Client() = default;

void Client::initialize(const std::string& apiKey, const std::string& secretKey, const std::string& host,
                        ClientSettings settings) {
    // A second call while an instance exists changes nothing, and its arguments are dropped. New
    // keys or settings need terminate first.
    if (_instance != nullptr) {
        return;
    }
    // libcurl's global set-up is not thread-safe, so it happens here on the main thread, before any
    // worker can run a lookup. libcrypto is kept past exit, since a detached worker may still be
    // signing a login while the process ends.
    static std::once_flag librariesReady;
    std::call_once(librariesReady, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    });
    // The constructor is private, so std::make_unique could not reach it.
    _instance.reset(new Client(apiKey, secretKey, host, std::move(settings)));
    _instance->hasPendingTail = false;
    _instance->keepAliveIdle = false;
}

// Null before initialize and again after terminate.
Client* Client::getInstance() {
    return _instance.get();
}

void Client::terminate() {
    _instance.reset();
}

// Clearing the host leaves the next attempt with the region alone; adoptAttempt fills the host in
// again once an attempt has found one. A connection already open is not touched.
void Client::setGeo(const std::string& region) {
    host.clear();
    geo = region;
}

// A value below 1 makes reportClosed treat a loss as final: it clears the session and reports
// RESULT_NOT_CONNECTED.
void Client::setRecoveryAllowance(int32_t seconds) {
    RECOVERY_ALLOWANCE_TIME = seconds;
}

int32_t Client::getSessionID() const {
    return RealtimeSessionID.load();
}

void Client::connect(const std::string& name) {
    if (name.empty() || tcpSocket != nullptr || attempt != nullptr || connectionState != STATE_DISCONNECTED) {
        if (connectionRequestListener != nullptr) {
            connectionRequestListener->onConnectDone(RESULT_BAD_CALL, 0);
        }
        return;
    }
    userName = name;
    // With the session at 0, a failure of this attempt is reported as RESULT_NOT_CONNECTED rather
    // than as a loss that can be recovered.
    RealtimeSessionID = 0;
    setState(STATE_CONNECTING);
    startAttempt();
}

// Needs the session number and user name left by an earlier login. reportClosed keeps the session
// when it reports RESULT_LOST_RECOVERABLE, so a listener may call this straight from that
// callback.
void Client::recoverConnection() {
    if (RealtimeSessionID.load() == 0 || userName.empty() || tcpSocket != nullptr || attempt != nullptr ||
        connectionState != STATE_DISCONNECTED) {
        if (connectionRequestListener != nullptr) {
            connectionRequestListener->onConnectDone(RESULT_BAD_CALL, 0);
        }
        return;
    }
    std::cerr << "\n recoverConnection...State recovering\n" << std::flush;
    setState(STATE_RECOVERING);
    startAttempt();
}

// Resumes a session this object need not have opened itself. A sessionId of 0 or an empty name
// ends in RESULT_BAD_CALL from recoverConnection.
void Client::recoverConnectionWithSessionID(int32_t sessionId, const std::string& name) {
    RealtimeSessionID = sessionId;
    userName = name;
    recoverConnection();
}

void Client::startAttempt() {
    // Every connection's stream begins at a frame boundary, so a tail of the last one is dropped.
    pendingTail.clear();
    pendingTailSize = 0;
    hasPendingTail = false;
    ++connectionEpoch;
    udpSocket.reset();
    tcpSocket.reset();
    unansweredRequests = 0;
    disconnectRequested = false;
    loginWait = 0.0F;
    socketPhase = SOCKET_OPENING;

    // A fresh object for each attempt, shared with the worker, so neither side depends on how long
    // the other keeps it. The fields below are filled before startConnectWorker, because from then
    // on the worker may read them.
    attempt = std::make_shared<ConnectAttempt>();
    if (wakeHandler) {
        wakeHandler();
    }
    attempt->host = host;
    attempt->geo = geo;
    attempt->apiKey = apiKey;
    attempt->secretKey = loginKey.empty() ? secretKey : loginKey;
    attempt->version = settings.version;
    attempt->userName = userName;
    attempt->lookupEndpoint = settings.lookupEndpoint;
    attempt->port = settings.port;
    attempt->lookupTimeoutMilliseconds = settings.lookupTimeoutMilliseconds;
    attempt->connectTimeoutMilliseconds = settings.connectTimeoutMilliseconds;
    if (host.empty()) {
        lookupFailed = false;
    }
    startConnectWorker(attempt);
}

void Client::adoptAttempt() {
    // The phase is the hand-over flag: while it is SOCKET_OPENING the worker may still be writing,
    // so no other field of the attempt is looked at.
    if (attempt == nullptr || attempt->phase.load(std::memory_order_acquire) == SOCKET_OPENING) {
        return;
    }
    // The member is emptied before the deferred sign-out below; otherwise disconnect would see an
    // attempt still running and merely postpone itself again.
    const std::shared_ptr<ConnectAttempt> done = std::move(attempt);
    attempt.reset();
    lookupFailed = done->lookupFailed;
    if (!done->foundHost.empty()) {
        host = done->foundHost;
    }
    tcpSocket = std::move(done->socket);
    if (tcpSocket != nullptr) {
        tcpSocket->client = this;
    }
    socketPhase = done->phase.load(std::memory_order_acquire);
    loginWait = 0.0F;

    if (disconnectRequested) {
        disconnectRequested = false;
        if (tcpSocket != nullptr) {
            disconnect();
        } else {
            // No socket came of the attempt, so there is nothing to sign out of. With the state
            // already STATE_DISCONNECTED, reportClosed stays silent and the listener hears one
            // answer.
            setState(STATE_DISCONNECTED);
            RealtimeSessionID = 0;
            if (connectionRequestListener != nullptr) {
                connectionRequestListener->onDisconnectDone(RESULT_OK);
            }
        }
    }
}

void Client::update(float delta) {
    adoptAttempt();
    if (attempt == nullptr) {
        if (tcpSocket != nullptr && (connectionState == STATE_CONNECTED || socketPhase == SOCKET_OPEN)) {
            // Pumping and reporting exclude each other within one update, so a loss found here
            // reaches the listener on the next one.
            pumpSocket();
        } else if (socketPhase == SOCKET_CLOSED) {
            reportClosed();
        }
    }
    runTimers(delta);
}

// After a loss the state and the keepalive flag stay set until reportClosed has run, so the pump
// does not rest before the listener has been told.
bool Client::isIdle() const {
    return attempt == nullptr && tcpSocket == nullptr && connectionState == STATE_DISCONNECTED &&
           !keepAliveScheduled;
}

void Client::pumpSocket() {
    if (!tcpSocket->flush()) {
        socketConnectionCallback(1);
        return;
    }
    switch (tcpSocket->checkMessages(readBuffer, TCP_READ_SIZE)) {
    case Utility::ReadStatus::Data:
        socketNewMsgCallback(readBuffer.data(), readBuffer.size());
        break;
    case Utility::ReadStatus::Nothing:
        break;
    case Utility::ReadStatus::Lost:
        socketConnectionCallback(1);
        return;
    }
    // Tested after the TCP read, because a listener called from there may start a new connection,
    // which resets udpSocket.
    if (udpSocket != nullptr) {
        Bytes datagram;
        if (udpSocket->checkMessages(datagram)) {
            const int64_t size = frameSize(datagram.data(), datagram.size());
            // A datagram must hold a whole frame. There is no reassembly over UDP, so a shorter
            // one is dropped, and bytes after the first frame are ignored.
            if (size > 0 && static_cast<size_t>(size) <= datagram.size()) {
                if (datagram[0] == FRAME_RESPONSE) {
                    udpresponse(buildResponse(datagram.data(), 0));
                } else {
                    udpnotify(buildNotify(datagram.data(), 0));
                }
            }
        }
    }
}

void Client::reportClosed() {
    keepAliveIdle = false;
    unscheduleKeepAlive();
    switch (connectionState) {
    case STATE_DISCONNECTING:
        // Socket and state are cleared before the listener is called, since connect refuses while
        // either still shows a connection.
        tcpSocket.reset();
        setState(STATE_DISCONNECTED);
        RealtimeSessionID = 0;
        if (connectionRequestListener != nullptr) {
            connectionRequestListener->onDisconnectDone(RESULT_OK);
        }
        break;
    // update comes here on each call while the phase stays closed; this case keeps the listener
    // from being told again.
    case STATE_DISCONNECTED:
        break;
    case STATE_CONNECTED:
    case STATE_CONNECTING:
    case STATE_RECOVERING: {
        setState(STATE_DISCONNECTED);
        int result = RESULT_LOST_RECOVERABLE;
        int reason = 0;
        // A failed lookup takes precedence over the session checks. Otherwise, session 77 with an
        // allowance of 60 gives RESULT_LOST_RECOVERABLE and keeps 77, while an allowance of 0
        // clears it and gives RESULT_NOT_CONNECTED.
        if (lookupFailed) {
            result = RESULT_LOGIN_REFUSED;
            reason = REASON_LOOKUP_FAILED;
        } else if (RealtimeSessionID.load() == 0 || RECOVERY_ALLOWANCE_TIME.load() < 1) {
            RealtimeSessionID = 0;
            result = RESULT_NOT_CONNECTED;
        }
        if (connectionRequestListener != nullptr) {
            connectionRequestListener->onConnectDone(result, reason);
        }
        break;
    }
    }
}

// Acts on the value 1 alone. connectionState is left as it was, because reportClosed needs it to
// choose the callback.
void Client::socketConnectionCallback(int result) {
    if (result == 1) {
        releaseTcpSocket();
        socketPhase = SOCKET_CLOSED;
    }
}

void Client::releaseTcpSocket() {
    tcpSocket.reset();
    unansweredRequests = 0;
    ++connectionEpoch;
}

void Client::disconnect() {
    if (attempt != nullptr) {
        // The worker owns the socket until it hands it over; the sign-out follows then.
        disconnectRequested = true;
        return;
    }
    if (tcpSocket == nullptr) {
        if (connectionRequestListener != nullptr) {
            connectionRequestListener->onDisconnectDone(RESULT_BAD_CALL);
        }
        return;
    }
    tcpSocket->sockSend(buildSignOutRequest());
    // Pushes the sign-out towards the network now, ahead of the sockDisconnect below.
    tcpSocket->flush();
    setState(STATE_DISCONNECTING);
    // Frames that follow in the read being decoded are no longer delivered. onDisconnectDone comes
    // later, from reportClosed, once the pump sees the connection end.
    ++connectionEpoch;
    if (tcpSocket->sockDisconnect() != 0 && connectionRequestListener != nullptr) {
        connectionRequestListener->onDisconnectDone(RESULT_BAD_CALL);
    }
}

void Client::scheduleKeepAlive() {
    unansweredKeepAlives = 0;
    keepAliveScheduled = true;
    keepAliveElapsed = 0.0F;
}

void Client::unscheduleKeepAlive() {
    keepAliveScheduled = false;
    keepAliveElapsed = 0.0F;
}

// One tick marks the connection idle, and the next sends a keepalive if no send has cleared the
// mark. With the mark clear at 2 s and no answers, keepalives go out at 4, 6 and 8 s, and the tick
// at 10 s finds three unanswered and drops the connection.
void Client::sendKeepAlive(float /*interval*/) {
    if (connectionState != STATE_CONNECTED || tcpSocket == nullptr) {
        unscheduleKeepAlive();
        return;
    }
    if (unansweredKeepAlives >= KEEPALIVES_BEFORE_LOSS) {
        socketConnectionCallback(1);
        return;
    }
    if (keepAliveIdle) {
        tcpSocket->sockSend(buildKeepAliveRequest());
        // The keepalive itself does not count as traffic: the next tick sends another.
        keepAliveIdle = true;
        ++unansweredKeepAlives;
    } else {
        keepAliveIdle = true;
    }
}

bool Client::isWaitingOnNetwork() const {
    if (attempt && attempt->phase.load() == SOCKET_OPENING) {
        return true;
    }
    if (socketPhase != SOCKET_OPEN || tcpSocket == nullptr) {
        return false;
    }
    const bool awaitingLogin = connectionState == STATE_CONNECTING || connectionState == STATE_RECOVERING;
    const bool awaitingAnswer =
        connectionState == STATE_CONNECTED && (unansweredRequests > 0 || unansweredKeepAlives > 0);
    // Data ready to read ends the wait, so that the driver calls update and the answer is taken
    // in.
    return (awaitingLogin || awaitingAnswer) && !tcpSocket->hasDataWaiting();
}

void Client::runTimers(float delta) {
    if (keepAliveScheduled) {
        keepAliveElapsed += delta;
        // The remainder is carried over: 1.5 s elapsed plus a delta of 3 s gives two ticks and
        // leaves 0.5 s. The flag is tested again because sendKeepAlive may unschedule the timer.
        while (keepAliveScheduled && keepAliveElapsed >= KEEPALIVE_INTERVAL) {
            keepAliveElapsed -= KEEPALIVE_INTERVAL;
            sendKeepAlive(KEEPALIVE_INTERVAL);
        }
    }
    // A server that accepts the connection and never answers the login ends the attempt.
    const bool awaitingLogin = connectionState == STATE_CONNECTING || connectionState == STATE_RECOVERING;
    if (awaitingLogin && socketPhase == SOCKET_OPEN && tcpSocket != nullptr) {
        loginWait += delta;
        if (loginWait >= settings.loginTimeoutSeconds) {
            socketConnectionCallback(1);
        }
    }
}

// Success is not reported here: onInitUDPDone follows when the service's answer reaches
// udpresponse. A call with a UDP socket already present does nothing.
void Client::initUDP() {
    if (udpSocket != nullptr) {
        return;
    }
    udpSocket = std::make_unique<Utility::UdpSocket>(this);
    if (udpSocket->connect(host, settings.port) != 0 ||
        udpSocket->sockSend(buildRequest(RequestCode::UdpAssociate, std::string_view(), TRANSPORT_UDP)) !=
            0) {
        fireOnInitUDPDone(RESULT_BAD_CALL);
    }
}

void Client::udpresponse(const response_struct& response) {
    if (response.result == RESULT_OK) {
        udpSocket->sockSend(buildRequest(RequestCode::UdpAcknowledge, std::string_view(), TRANSPORT_UDP));
    }
    fireOnInitUDPDone(response.result);
}

void Client::fireOnInitUDPDone(int result) {
    if (connectionRequestListener != nullptr) {
        connectionRequestListener->onInitUDPDone(result);
    } else {
        std::cerr << "\n Set the connection listener" << std::flush;
    }
}

bool Client::isConnected() const {
    return connectionState == STATE_CONNECTED && tcpSocket != nullptr;
}

// The caller must have checked that tcpSocket exists. Keepalives bypass this method, which keeps
// them out of unansweredRequests, and handleResponse leaves their answers out of the count as
// well.
void Client::sendFrame(const Bytes& frame) {
    // The service answers every request it is sent; one the socket did not take never will be.
    if (tcpSocket->sockSend(frame) == 0) {
        ++unansweredRequests;
    }
}

void Client::sendJson(int code, const std::string& payload) {
    sendFrame(buildRequest(code, payload));
}

} // namespace Realtime
