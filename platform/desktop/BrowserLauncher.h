#pragma once
// Opens an outside page in the desktop's web browser. Only http and https addresses are handed on,
// to xdg-open, as one argument of their own and without a shell, so that no address can become a
// command or an option. Whether a browser took the page is known only when xdg-open has finished;
// the answer then comes on a thread of the launcher's own.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace desktop {

// An http or https address with a host, and no space, control character or quote in it.
bool isWebAddress(std::string_view address);

// Opens the address and answers, once, whether a browser took it. The answer may come on any
// thread.
using LinkOpener = std::function<void(const std::string& address, std::function<void(bool opened)> answer)>;

class BrowserLauncher {
public:
    // The program that hands addresses to the desktop's browser.
    static constexpr const char* Program = "xdg-open";

    BrowserLauncher() = default;
    // Stops waiting for the programs still running; their answers are not given.
    ~BrowserLauncher();
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;

    // Runs the program on the address: false at once when it is no web address or the program
    // cannot be started, else the program's success once it has finished.
    void open(const std::string& address, std::function<void(bool opened)> answer);

private:
    std::mutex mutex;
    std::vector<std::jthread> waiters;
};

} // namespace desktop
