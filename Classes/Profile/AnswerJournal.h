#pragma once
// The host's answers that pay (a completed purchase, a rewarded video, a share), written down in
// the writable folder before the host's call returns and paid once each, at a frame that can pay
// them, also when the process ended in between: a phone's store counts a purchase delivered when
// its call returns, and a phone may end a process in the background at any moment.
//
// Each answer is a small file of its own in the folder "answers", named by its place in the order
// of arrival and a random id. Paying one commits it in the profile: the id goes into the profile's
// collection "paid_answers", the handler credits the answer, the profile is saved, and only then
// is the file removed and the id forgotten (with the next save). A file whose id the loaded
// profile holds was paid before the process ended and is removed unpaid; one whose id it lacks was
// not, whatever the handler had done in memory. The id and the credit are in the same save, so a
// crash between any two steps neither pays an answer twice nor loses it.
//
// Before the folder is known (a phone's store hands back its purchases before the game launches)
// the answers wait in memory and are written down when it opens. An answer that cannot be written
// down is logged and paid from memory.

#include "hostbridge/HostAnswers.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class PlayerProfile;
class SaveFileSystem;

class AnswerJournal {
public:
    static AnswerJournal& shared();

    AnswerJournal();
    AnswerJournal(const AnswerJournal&) = delete;
    AnswerJournal& operator=(const AnswerJournal&) = delete;
    ~AnswerJournal();

    // Replaces the file steps (a test fails them one by one).
    void setFileSystem(std::shared_ptr<SaveFileSystem> files);
    // Told, on the thread that kept it, of every answer that is due after the folder opened, so
    // that the game pays it at its next frame.
    void setWake(std::function<void()> wake);

    // From any thread, during the host's call.
    void keep(hostbridge::PaidAnswer answer);
    // At launch, with the folder locked: takes what the folder holds, then writes down what waited
    // in memory. Forgets what an earlier folder had due. False (logged) when the answers' folder
    // cannot be made; they are then paid from memory.
    bool open(const std::string& writableDirectory);
    // On the main thread, once the profile has loaded and the game may credit: pays every answer
    // due into the game's profile, in the order in which they came.
    void payDue(PlayerProfile& profile);
    bool hasDue() const;
    // The data folder was removed under the game: the answers still due are written down again.
    void writeAgain();

    static constexpr const char* kFolderName = "answers";
    static constexpr const char* kPaidCollection = "paid_answers";

private:
    struct Record {
        std::string id;
        hostbridge::PaidAnswer answer;
        // Whether its file exists; false for one paid from memory.
        bool written = false;
    };

    bool makeFolder();
    void readFolder();
    bool write(const Record& record);
    void pay(PlayerProfile& profile, const Record& record);
    void forget(PlayerProfile& profile, const Record& record);
    std::string pathOf(const Record& record) const;
    std::string newId();

    mutable std::mutex mutex;
    std::shared_ptr<SaveFileSystem> files;
    std::function<void()> wake;
    bool opened = false;
    // Ends in a separator; empty when the folder could not be made.
    std::string folder;
    uint64_t nextNumber = 1;
    std::vector<hostbridge::PaidAnswer> waiting;
    std::deque<Record> due;
};
