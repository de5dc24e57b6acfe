/*
 * Gives the tests a temporary resource folder and a temporary writable folder and points the
 * engine at both before the first test. A global environment, registered during static
 * initialization, writes the card pictures and sets the paths. Tests get the same two folders from
 * the accessors, and the environment deletes them after the last test.
 */
#include "tests/Classes/Capsa/CapsaTestEnvironment.h"

#include "Classes/Capsa/Rules/CardNumber.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Storage.h"
#include "tests/Classes/Capsa/TinyPng.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace capsatest {

namespace {

std::string makeFolder(const char* pattern) {
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own buffer, and path then
    // holds the final name.
    if (mkdtemp(path.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder";
    }
    return path;
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        std::filesystem::create_directories(resourceFolder() + "/ui/Cards");
        ASSERT_TRUE(writeTinyPng(resourceFolder() + "/ui/Cards/card.png", 40, 56));
        for (int32_t number = 0; number < capsa::CardCount; ++number) {
            ASSERT_TRUE(writeTinyPng(resourceFolder() + "/" + capsa::cardFacePicture(number), 30, 42));
        }
        engine::Storage::setResourceRoot(resourceFolder());
        engine::Storage::setWritablePath(writableFolder());
        // Has to follow setWritablePath, so that the store is read from the new folder.
        engine::KeyValueStore::shared().reload();
    }
    void TearDown() override {
        std::filesystem::remove_all(resourceFolder());
        std::filesystem::remove_all(writableFolder());
    }
};

// googletest owns the object from here on and deletes it.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

const std::string& resourceFolder() {
    static const std::string folder = makeFolder("capsa-resources-XXXXXX");
    return folder;
}

const std::string& writableFolder() {
    static const std::string folder = makeFolder("capsa-data-XXXXXX");
    return folder;
}

} // namespace capsatest
