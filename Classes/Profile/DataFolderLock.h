#pragma once
// Keeps a second game away from the same data folder: an exclusive lock on a file in the folder,
// held until the object goes. The start-up takes it before the profile loads and keeps it for the
// life of the process; when it fails, error() is the message to show before leaving.

#include <string>

class DataFolderLock {
public:
    // The directory as the engine gives it; a missing trailing separator is added.
    explicit DataFolderLock(std::string directory);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Takes the lock without waiting; true when this object holds it (also when it already did).
    bool acquire();

    enum class Keeping {
        Held,    // the lock file in the folder is the one held
        Retaken, // the folder or its lock file had been removed: both are made again and held
        Lost,    // they had been removed and another game holds the new lock; error() says so
    };
    // Checks that the folder's lock file is still the one this object holds: a folder deleted
    // while the game runs would otherwise let a second game in beside it. After Retaken the
    // caller writes its files again; after Lost it must stop without writing into the folder.
    Keeping keep();
    bool held() const { return handle >= 0; }
    const std::string& error() const { return message; }

    static constexpr const char* kLockFileName = "brassmarigol.lock";

private:
    std::string directory;
    std::string message;
    int handle = -1;
};
