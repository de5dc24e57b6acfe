// The host's answers that pay are on the disk before the host's call returns and paid once each,
// in the order in which they came, across relaunches; a crash or a failed step anywhere between
// the credit and the removal of the record neither pays an answer twice nor loses it.

#include "Classes/Profile/AnswerJournal.h"
#include "ProfileTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace profiletest {
namespace {

using Step = FailingFileSystem::Step;
using hostbridge::PaidAnswer;
using hostbridge::PaidAnswerKind;
using testing::ElementsAre;

constexpr uint64_t kPackCoins = 25'000;

PaidAnswer purchase(const std::string& productId) {
    return {PaidAnswerKind::Purchase, productId};
}

class AnswerJournalTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The shop's credit: the coins, then a save, as the game's crediting does.
        hostbridge::editAnswerHandlers([this](hostbridge::AnswerHandlers& handlers) {
            handlers.purchaseComplete = [this](const std::string& productId) {
                paid.push_back(productId);
                profile->addCoins(kPackCoins);
                profile->Save(true);
            };
        });
        launch();
        startCoins = profile->getCoins();
    }

    void TearDown() override {
        hostbridge::editAnswerHandlers([](hostbridge::AnswerHandlers& handlers) { handlers = {}; });
        ProfileTest::TearDown();
    }

    // A new process on the folder: the profile as it was saved, and a journal of its own.
    void launch(std::shared_ptr<SaveFileSystem> journalFiles = nullptr) {
        profile = makeProfile();
        profile->Load("profile.dat");
        journal = std::make_unique<AnswerJournal>();
        if (journalFiles) {
            journal->setFileSystem(std::move(journalFiles));
        }
        journal->open(folder.path());
    }

    uint64_t savedCoins() const {
        auto saved = makeProfile();
        saved->Load("profile.dat");
        return saved->getCoins();
    }

    size_t records() const {
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.file("answers"))) {
            count += entry.path().extension() == ".answer" ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<PlayerProfile> profile;
    std::unique_ptr<AnswerJournal> journal;
    uint64_t startCoins = 0;
    std::vector<std::string> paid;
};

TEST_F(AnswerJournalTest, AnswersAreWrittenDownBeforeTheyArePaidAndPaidOnceInTheirOrder) {
    // One comes before the folder is known, one after; the process ends before a frame pays.
    journal = std::make_unique<AnswerJournal>();
    journal->keep(purchase("early"));
    journal->open(folder.path());
    EXPECT_EQ(records(), 1u);
    journal->keep(purchase("later"));
    EXPECT_EQ(records(), 2u);

    launch();
    journal->payDue(*profile);
    EXPECT_THAT(paid, ElementsAre("early", "later"));
    EXPECT_EQ(savedCoins(), startCoins + 2 * kPackCoins);
    EXPECT_EQ(records(), 0u);
    EXPECT_FALSE(journal->hasDue());

    launch();
    journal->payDue(*profile);
    EXPECT_EQ(paid.size(), 2u);
    EXPECT_EQ(savedCoins(), startCoins + 2 * kPackCoins);
}

TEST_F(AnswerJournalTest, AFailureOrACrashAtAnyStepOfPayingPaysOnceAtTheLatestAtTheNextLaunch) {
    const struct {
        const char* what;
        Step profileFails;
        Step journalFails;
        // Whether the process that paid had it in its saved profile.
        bool savedFirstTime;
    } cases[] = {
        {"the profile is not saved", Step::Rename, Step::None, false},
        {"the record is not removed", Step::None, Step::Remove, true},
        {"the removal is not flushed", Step::None, Step::SyncDirectory, true},
        {"the process ends right after the removal", Step::None, Step::None, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        launch(std::make_shared<FailingFileSystem>(c.journalFails));
        const uint64_t before = savedCoins();
        journal->keep(purchase("pack"));
        profile->setFileSystem(std::make_shared<FailingFileSystem>(c.profileFails));
        journal->payDue(*profile);
        EXPECT_EQ(savedCoins(), before + (c.savedFirstTime ? kPackCoins : 0));

        // The process ends here, without another save; the next one pays what is still owed.
        launch();
        journal->payDue(*profile);
        EXPECT_EQ(savedCoins(), before + kPackCoins);
        EXPECT_EQ(records(), 0u);
        launch();
        journal->payDue(*profile);
        EXPECT_EQ(savedCoins(), before + kPackCoins);
    }
}

TEST_F(AnswerJournalTest, AnAnswerThatCannotBeWrittenDownIsPaidFromMemory) {
    launch(std::make_shared<FailingFileSystem>(Step::Write));
    journal->keep(purchase("pack"));
    EXPECT_EQ(records(), 0u);
    EXPECT_TRUE(logged("was not written down: write failed"));
    journal->payDue(*profile);
    EXPECT_THAT(paid, ElementsAre("pack"));
    EXPECT_EQ(savedCoins(), startCoins + kPackCoins);
}

} // namespace
} // namespace profiletest
