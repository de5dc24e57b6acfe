// The desktop programs' way into the game: the data folder, the settings, the host answers and
// the local services, then the application object.

#include "Classes/App/AppDelegate.h"
#include "Classes/App/AppWiring.h"
#include "Classes/Profile/DataFolderLock.h"
#include "Classes/Profile/PlayerProfile.h"
#include "hostbridge/HostAnswers.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Storage.h"

#include <system_error>

namespace {

// The desktop game holds its data folder for as long as it runs.
class DesktopApp : public AppDelegate {
public:
    explicit DesktopApp(std::unique_ptr<DataFolderLock> lock)
        : lock(std::move(lock)) {}

private:
    std::unique_ptr<DataFolderLock> lock;
};

ProfileSettings profileSettings(const hostbridge::Settings& settings) {
    ProfileSettings profile;
    profile.cipherKey = settings.profileCipherKey;
    profile.leaderboardId = settings.leaderboardId;
    profile.achievementIds = settings.achievementIds;
    return profile;
}

} // namespace

namespace desktop {

std::unique_ptr<engine::Application> createGame(const GameOptions& options, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(options.dataDirectory, made);
    if (made) {
        error = "cannot create the data folder " + options.dataDirectory.string() + ": " + made.message();
        return nullptr;
    }
    auto lock = std::make_unique<DataFolderLock>(options.dataDirectory.string());
    if (!lock->acquire()) {
        error = lock->error();
        return nullptr;
    }
    engine::Storage::setWritablePath(options.dataDirectory.string());
    engine::Storage::setResourceRoot(options.resourceRoot.string());

    auto* profile = PlayerProfile::getInstance();
    profile->setWritableDirectory(engine::Storage::writablePath());
    if (!profile->setSettings(profileSettings(options.settings))) {
        error = "the profile cipher key in the settings must be 16 printable characters";
        return nullptr;
    }
    // The host answers on its own threads; the game takes them on the main thread, in order.
    hostbridge::setAnswerPoster(
        [](std::function<void()> answer) { engine::Stage::shared().post(std::move(answer)); });

    if (!app::wireGame(options, error)) {
        return nullptr;
    }
    return std::make_unique<DesktopApp>(std::move(lock));
}

} // namespace desktop
