// A save that fails at any step keeps the old file; a file cut at any length loads either whole
// or as the defaults, never half.

#include "Classes/Profile/DataBuffer.h"
#include "Classes/Profile/PlayerProfile.h"
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace profiletest {
namespace {

using Step = FailingFileSystem::Step;
using Bytes = std::vector<unsigned char>;

// Gives the profile something of each kind to lose: plain values, coins too large for 32 bits, a
// collection item with a value and one with an empty value. The name also goes into a tournament
// id, so "old" and "new" differ in the values and in the collections.
void fillWithState(PlayerProfile& profile, const std::string& name) {
    profile.setUserName(name);
    profile.setCoins(123'456'789'012ull);
    profile.addExperience(700);
    profile.addCollectionItem("tournaments", "t-" + name, "2");
    profile.addCollectionItem("invites", "friend", "");
    profile.getCollection("rewarded");
}

TEST_F(ProfileTest, FailedSaveAtEachStepKeepsTheOldFile) {
    struct Case {
        Step step;
        // Doubles as the text looked for in the log, so it has to match the wording of the message
        // for that step.
        const char* name;
        // True where the failure comes after the rename: the new file is already in place although
        // Save reports failure.
        bool replaced;
    } cases[] = {
        {Step::Open, "open", false},   {Step::Write, "write", false},   {Step::Sync, "fsync", false},
        {Step::Close, "close", false}, {Step::Rename, "rename", false}, {Step::SyncDirectory, "folder", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A line left from an earlier case could otherwise satisfy logged() for this one.
        logLines.clear();
        auto old = makeProfile();
        // The folder outlives each case, so from the second case on this loads what the previous
        // one saved last. That is why the checks compare with states taken in the same pass and
        // not with constants.
        old->Load("profile.dat");
        fillWithState(*old, "old");
        ASSERT_TRUE(old->Save(false));
        const Bytes oldFile = readFile(folder.file("profile.dat"));

        auto changed = makeProfile();
        changed->Load("profile.dat");
        fillWithState(*changed, "new");
        changed->setFileSystem(std::make_shared<FailingFileSystem>(c.step));
        EXPECT_FALSE(changed->Save(true));
        EXPECT_TRUE(changed->hasUnsavedChanges());
        EXPECT_TRUE(logged(c.name));
        EXPECT_FALSE(fileExists(folder.file("profile.dat.tmp")));

        auto reloaded = makeProfile();
        reloaded->Load("profile.dat");
        if (c.replaced) {
            EXPECT_EQ(stateOf(*reloaded), stateOf(*changed));
        } else {
            EXPECT_EQ(readFile(folder.file("profile.dat")), oldFile);
            EXPECT_EQ(stateOf(*reloaded), stateOf(*old));
        }
        EXPECT_EQ(changed->getUserName(), "new") << "the state in memory stays";

        // The next save that succeeds writes the state in memory.
        changed->setFileSystem(nullptr);
        ASSERT_TRUE(changed->Save(false));
        EXPECT_FALSE(changed->hasUnsavedChanges());
        auto recovered = makeProfile();
        recovered->Load("profile.dat");
        EXPECT_EQ(stateOf(*recovered), stateOf(*changed));
    }
}

TEST_F(ProfileTest, FileCutAtEveryLengthLoadsWholeOrAsDefaults) {
    auto saved = makeProfile();
    saved->Load("profile.dat");
    fillWithState(*saved, "ann");
    ASSERT_TRUE(saved->Save(false));
    const Bytes whole = readFile(folder.file("profile.dat"));
    const Bytes savedState = stateOf(*saved);
    const Bytes defaults = defaultState();
    ASSERT_GT(whole.size(), 100u);

    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        writeFile(folder.file("profile.dat"),
                  Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        // Without this, a copy set aside at the previous length would satisfy the check for this
        // one.
        std::remove(folder.file("profile.dat.damaged").c_str());
        auto loaded = makeProfile();
        loaded->Load("profile.dat");
        const Bytes state = stateOf(*loaded);
        // Only the full length may give the saved state; one byte less must already give the
        // defaults.
        if (length == whole.size()) {
            EXPECT_EQ(state, savedState);
        } else {
            EXPECT_EQ(state, defaults);
            // A cut file is kept aside, where the next save does not overwrite it.
            EXPECT_EQ(fileExists(folder.file("profile.dat.damaged")), length > 0);
        }
    }

    // The same data arriving as a cloud copy is adopted only whole.
    PlayerProfile target;
    target.setUserName("local");
    const Bytes localState = stateOf(target);
    for (size_t length = 0; length < savedState.size(); ++length) {
        DataBuffer cut(savedState.data(), static_cast<uint32_t>(length));
        // Stops at the first copy wrongly accepted, since the later lengths rely on target still
        // holding the local state. Length 0 is refused too.
        ASSERT_FALSE(target.reinitWithData(&cut)) << length;
        ASSERT_EQ(stateOf(target), localState) << length;
    }
    DataBuffer full(savedState.data(), static_cast<uint32_t>(savedState.size()));
    EXPECT_TRUE(target.reinitWithData(&full));
    EXPECT_EQ(stateOf(target), savedState);
}

} // namespace
} // namespace profiletest
