/*
 * Holds the logged-in user id in memory and mirrors it to one file, which is read at construction.
 * Every later access goes through the mutex, and the value in memory counts even when a write
 * fails.
 */
#include "platform/desktop/SocialSession.h"

#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/SocialDirectory.h"
#include "platform/engine/Log.h"

namespace desktop {

SocialSession::SocialSession(std::filesystem::path file)
    : file(std::move(file)) {
    // The member is named through this because the parameter of the same name has been moved from.
    if (auto stored = readSmallFile(this->file)) {
        // A file that does not hold a plain user id is not ours to trust: stay logged out.
        if (isSocialUserId(*stored)) {
            user = *stored;
        }
    }
}

std::optional<std::string> SocialSession::userId() const {
    std::lock_guard lock(mutex);
    return user;
}

void SocialSession::open(const std::string& userId) {
    std::lock_guard lock(mutex);
    user = userId;
    if (!writeFileAtomically(file, userId)) {
        engine::logDebugTag("DesktopHost", "the social login could not be stored; it lasts for this run");
    }
}

void SocialSession::storeAgain() {
    std::lock_guard lock(mutex);
    if (user && !writeFileAtomically(file, *user)) {
        engine::logDebugTag("DesktopHost", "the social login could not be stored again");
    }
}

void SocialSession::close() {
    std::lock_guard lock(mutex);
    user.reset();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing.
    std::filesystem::remove(file, ignored);
}

} // namespace desktop
