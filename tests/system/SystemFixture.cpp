/*
 * Runs the server, the fault proxy and the games of a system test as child processes.
 * ServerProcess and ProxyProcess build an argument list, hand it to spawnListening and keep the
 * pid it returns, and both end their child through endProcess. Unless the server was given an
 * address, both draw theirs from freeLoopbackAddress and keep it once a start succeeds, so a
 * restart is found where the games already look. A proxy needs the server's address when it is
 * constructed, so the server has to be started first.
 */
#include "tests/system/SystemFixture.h"

#include "tests/server/backend/TestBackend.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <random>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace systemtest {
namespace {

// The room service listens beside the backend on these.
constexpr int kRoomPort = 12346;
constexpr int kAddressAttempts = 64;
constexpr int kStartAttempts = 10;

bool canBind(const std::string& address, int port, int type) {
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // With this option, old connections still in TIME_WAIT do not make a TCP port look taken,
    // while a listening socket still does.
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &where.sin_addr);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
    close(fd);
    return bound;
}

// Takes the pid by reference and resets it to -1, so a second stop, or the destructor after a
// stop, does nothing. The guard also matters because kill() with 0 or -1 would signal a whole
// group of processes. waitpid blocks until the child is gone, so its ports and files are released
// before a restart.
void endProcess(pid_t& pid, int signal) {
    if (pid <= 0) {
        return;
    }
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
}

} // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "casino-system-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place. If it fails, path_ stays empty and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data())) {
        path_ = pattern;
    }
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) {
        std::filesystem::remove_all(path_, ignored);
    }
}

std::string freeLoopbackAddress() {
    std::random_device device;
    std::uniform_int_distribution<int> octet(1, 254);
    for (int attempt = 0; attempt < kAddressAttempts; ++attempt) {
        const std::string address = "127." + std::to_string(octet(device)) + "." +
                                    std::to_string(octet(device)) + "." + std::to_string(octet(device));
        // The room port must be free for both TCP and UDP. The sockets of the check are closed
        // again, so the address is not reserved and callers retry when their start fails.
        if (canBind(address, kHttpPort, SOCK_STREAM) && canBind(address, kRoomPort, SOCK_STREAM) &&
            canBind(address, kRoomPort, SOCK_DGRAM)) {
            return address;
        }
    }
    return "127.0.0.1";
}

ServerProcess::ServerProcess(std::filesystem::path dataDir, std::string address, bool testClock)
    : dataDir(std::move(dataDir))
    , address_(std::move(address))
    , testClock(testClock) {}

// Declared after its TempFolder, as the tests do, the server is stopped before its data folder is
// deleted.
ServerProcess::~ServerProcess() {
    stop();
}

std::filesystem::path ServerProcess::logFile() const {
    return dataDir.parent_path() / "server.log";
}

bool ServerProcess::start() {
    if (running()) {
        return true;
    }
    // Writing to a connection whose other end was killed then returns an error instead of ending
    // the test process. This holds for the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    // Read before the loop, because the loop itself fills address_. A given or kept address gets
    // one try, an open one up to 10.
    const bool addressChosen = !address_.empty();
    // Another test may take a random address between the check and the bind: then another one.
    for (int attempt = 0; attempt < (addressChosen ? 1 : kStartAttempts); ++attempt) {
        if (!addressChosen) {
            address_ = freeLoopbackAddress();
        }
        std::vector<std::string> args{CASINO_SERVER_PATH, "--listen", address_, "--data", dataDir.string()};
        if (testClock) {
            args.emplace_back("--test-clock");
        }
        args.insert(args.end(), extraArguments.begin(), extraArguments.end());
        if (const pid_t child = backend::test::spawnListening(args, logFile()); child > 0) {
            pid = child;
            return true;
        }
    }
    // Forgets the last address that failed, so the next start() draws again instead of being tied
    // to it.
    if (!addressChosen) {
        address_.clear();
    }
    return false;
}

void ServerProcess::stop() {
    end(SIGTERM);
}

void ServerProcess::kill9() {
    end(SIGKILL);
}

void ServerProcess::end(int signal) {
    endProcess(pid, signal);
}

ProxyProcess::ProxyProcess(std::string serverAddress, std::filesystem::path log)
    : serverAddress(std::move(serverAddress))
    , log(std::move(log)) {}

ProxyProcess::~ProxyProcess() {
    stop();
}

bool ProxyProcess::start(const std::vector<std::string>& faults) {
    // The old proxy has to release its address before the new one can bind it.
    stop();
    for (int attempt = 0; attempt < (address_.empty() ? kStartAttempts : 1); ++attempt) {
        const std::string address = address_.empty() ? freeLoopbackAddress() : address_;
        std::vector<std::string> args{CASINO_FAULT_PROXY_PATH, "--listen", address, "--to", serverAddress};
        args.insert(args.end(), faults.begin(), faults.end());
        if (const pid_t child = backend::test::spawnListening(args, log); child > 0) {
            pid = child;
            // Kept only after a successful start, so failed attempts leave the choice open.
            address_ = address;
            return true;
        }
    }
    return false;
}

void ProxyProcess::stop() {
    endProcess(pid, SIGTERM);
}

std::unique_ptr<drive::DriveProcess> startGame(const std::string& address,
                                               const std::filesystem::path& dataDir,
                                               const std::vector<std::string>& options) {
    // A build without resources of its own (the sanitizer build) borrows the release build's.
    setenv("CASINO_RESOURCES_DIR", CASINO_RESOURCES_DIR, 0);
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    std::vector<std::string> arguments{"--data", dataDir.string(), "--server", address};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const auto log = dataDir.parent_path() / (dataDir.filename().string() + ".log");
    return std::make_unique<drive::DriveProcess>(CASINO_DRIVE_PATH, arguments, log.string());
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    // For a file that cannot be opened this inserts nothing and the result is empty, so a test
    // polling a log that does not exist yet counts no matches.
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace systemtest
