/*
 * Checks that an address is plain http or https, starts xdg-open on it and reports the outcome
 * through a callback. A refused address or a failed start is answered on the caller's thread;
 * otherwise a polling thread kept in the launcher answers when the child ends. Destroying the
 * launcher stops and joins those threads.
 */
#include "platform/desktop/BrowserLauncher.h"

#include "platform/engine/Log.h"

#include <chrono>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace desktop {
namespace {

// How often a waiter looks whether the program has finished.
constexpr std::chrono::milliseconds kPoll{50};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isWebAddress(std::string_view address) {
    std::string_view rest;
    if (startsWithIgnoringCase(address, "https://")) {
        rest = address.substr(8);
    } else if (startsWithIgnoringCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') {
        return false;
    }
    // Read as unsigned, bytes from 0x80 up pass; as signed chars they would be negative and count
    // as control characters.
    for (const unsigned char c : address) {
        if (c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '\\') {
            return false;
        }
    }
    return true;
}

BrowserLauncher::~BrowserLauncher() {
    std::lock_guard lock(mutex);
    // Each waiter sees the stop request and ends; the jthreads join here.
    waiters.clear();
}

void BrowserLauncher::open(const std::string& address, std::function<void(bool opened)> answer) {
    if (!isWebAddress(address)) {
        answer(false);
        return;
    }
    std::string program = Program;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, Program, nullptr, nullptr, argv, environ) != 0) {
        engine::logInfo("desktop: {} cannot be started", Program);
        answer(false);
        return;
    }
    std::lock_guard lock(mutex);
    waiters.emplace_back([child, answer = std::move(answer)](std::stop_token stop) {
        while (!stop.stop_requested()) {
            int status = 0;
            // WNOHANG gives 0 while the child runs, so the loop can notice a stop request between
            // polls. A child ended by a signal counts as not opened.
            const pid_t done = waitpid(child, &status, WNOHANG);
            if (done == child) {
                answer(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                return;
            }
            if (done < 0) {
                answer(false);
                return;
            }
            std::this_thread::sleep_for(kPoll);
        }
    });
}

} // namespace desktop
