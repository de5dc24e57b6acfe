/*
 * Turns the lock's state at each check into a yes or no for the game, and refills a folder that
 * had to be taken again.
 */
#include "Classes/App/HeldDataFolder.h"

#include "Classes/Profile/AnswerJournal.h"
#include "Classes/Profile/PlayerProfile.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"

HeldDataFolder::HeldDataFolder(std::unique_ptr<DataFolderLock> lock, std::function<void()> storeHostFiles)
    : lock(std::move(lock))
    , storeHostFiles(std::move(storeHostFiles)) {}

bool HeldDataFolder::keep() {
    // Loss is final: nothing clears the flag, and the lock is not asked again.
    if (lost) {
        return false;
    }
    switch (lock->keep()) {
    case DataFolderLock::Keeping::Held:
        return true;
    case DataFolderLock::Keeping::Retaken:
        // Everything the folder held is written again from what the game holds.
        engine::logInfo("The data folder was removed while the game ran; it is written again");
        // Optional: the Java host's game passes no callback.
        if (storeHostFiles) {
            storeHostFiles();
        }
        // Profile, key-value store and journal each rewrite their own part from memory.
        PlayerProfile::getInstance()->Save(true);
        engine::KeyValueStore::shared().flush();
        AnswerJournal::shared().writeAgain();
        return true;
    case DataFolderLock::Keeping::Lost:
        break;
    }
    lost = true;
    engine::logLine(engine::LogLevel::Error, "DataFolder", lock->error());
    return false;
}
