#pragma once
// The data folder that a game holds locked for the life of its process, checked as the game runs
// (AppDelegate::keepDataFolder): a folder removed under the game is made again and written from
// what the game holds; one that another game took meanwhile is given up, and nothing more is
// written into it. The desktop program and the library for a Java host hold theirs alike.

#include "Classes/Profile/DataFolderLock.h"

#include <functional>
#include <memory>
#include <string>

class HeldDataFolder {
public:
    // storeHostFiles writes again what the host itself keeps in the folder.
    explicit HeldDataFolder(std::unique_ptr<DataFolderLock> lock, std::function<void()> storeHostFiles = {});

    // True while the folder is this game's, also after writing it again; false, logged once, from
    // when another game holds it.
    bool keep();
    // Why the folder was given up.
    const std::string& error() const { return lock->error(); }

private:
    std::unique_ptr<DataFolderLock> lock;
    std::function<void()> storeHostFiles;
    bool lost = false;
};
