#include "Classes/Profile/AnswerJournal.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Profile/PosixSaveFileSystem.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

namespace {

constexpr char kLogTag[] = "AnswerJournal";
constexpr char kSuffix[] = ".answer";
constexpr char kTemporarySuffix[] = ".tmp";
// The number of an answer, written with leading zeros so that names sort in the order of arrival.
constexpr int kNumberDigits = 12;

using hostbridge::PaidAnswer;
using hostbridge::PaidAnswerKind;

// A record's file: the kind on the first line, then the answer's text as the host gave it.
struct KindName {
    PaidAnswerKind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {PaidAnswerKind::Purchase, "purchase"},
    {PaidAnswerKind::VideoReward, "video"},
    {PaidAnswerKind::ShareReward, "share"},
};

void logLine(const std::string& text) {
    engine::logLine(engine::LogLevel::Error, kLogTag, text);
}

std::string contentsOf(const PaidAnswer& answer) {
    for (const auto& [kind, name] : kKindNames) {
        if (kind == answer.kind) {
            return std::string(name) + "\n" + answer.value;
        }
    }
    return {};
}

std::optional<PaidAnswer> answerIn(const std::vector<unsigned char>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    const auto end = text.find('\n');
    if (end == std::string::npos) {
        return std::nullopt;
    }
    for (const auto& [kind, name] : kKindNames) {
        if (text.compare(0, end, name) == 0) {
            return PaidAnswer{kind, text.substr(end + 1)};
        }
    }
    return std::nullopt;
}

// The number at the front of a record's id, 0 when there is none.
uint64_t numberOf(const std::string& id) {
    uint64_t number = 0;
    for (char c : id.substr(0, kNumberDigits)) {
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + static_cast<uint64_t>(c - '0');
    }
    return number;
}

} // namespace

AnswerJournal& AnswerJournal::shared() {
    static AnswerJournal journal;
    return journal;
}

AnswerJournal::AnswerJournal()
    : files(std::make_shared<PosixSaveFileSystem>()) {}

AnswerJournal::~AnswerJournal() = default;

void AnswerJournal::setFileSystem(std::shared_ptr<SaveFileSystem> fileSystem) {
    std::lock_guard lock(mutex);
    files = std::move(fileSystem);
}

void AnswerJournal::setWake(std::function<void()> newWake) {
    std::lock_guard lock(mutex);
    wake = std::move(newWake);
}

void AnswerJournal::keep(PaidAnswer answer) {
    std::function<void()> wakeGame;
    {
        std::lock_guard lock(mutex);
        if (!opened) {
            waiting.push_back(std::move(answer));
            return;
        }
        Record record{newId(), std::move(answer)};
        record.written = write(record);
        due.push_back(std::move(record));
        wakeGame = wake;
    }
    if (wakeGame) {
        wakeGame();
    }
}

bool AnswerJournal::open(const std::string& writableDirectory) {
    std::lock_guard lock(mutex);
    opened = true;
    due.clear();
    nextNumber = 1;
    folder = writableDirectory;
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    folder += std::string(kFolderName) + "/";
    const bool made = makeFolder();
    if (made) {
        readFolder();
    } else {
        folder.clear();
    }
    for (PaidAnswer& answer : std::exchange(waiting, {})) {
        Record record{newId(), std::move(answer)};
        record.written = write(record);
        due.push_back(std::move(record));
    }
    return made;
}

bool AnswerJournal::makeFolder() {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (!failure && std::filesystem::is_directory(folder, failure)) {
        return true;
    }
    logLine(
        fmt::format("The folder of the host's answers {} cannot be made ({}); answers that pay are kept in "
                    "memory only",
                    folder, failure ? failure.message() : "it is not a folder"));
    return false;
}

void AnswerJournal::writeAgain() {
    std::lock_guard lock(mutex);
    if (folder.empty() || !makeFolder()) {
        return;
    }
    for (Record& record : due) {
        if (record.written) {
            record.written = write(record);
        }
    }
}

void AnswerJournal::readFolder() {
    std::vector<std::string> ids;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(kSuffix)) {
            ids.push_back(name.substr(0, name.size() - std::char_traits<char>::length(kSuffix)));
        }
    }
    if (failure) {
        logLine(fmt::format("The folder of the host's answers {} cannot be read ({})", folder,
                            failure.message()));
    }
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids) {
        nextNumber = std::max(nextNumber, numberOf(id) + 1);
        Record record{id, {}, true};
        std::vector<unsigned char> bytes;
        const auto read = files->readAll(pathOf(record), bytes);
        auto answer = read == SaveFileSystem::ReadStatus::Ok ? answerIn(bytes) : std::nullopt;
        if (!answer) {
            // Left where it is, for whoever wants to look at it: nothing that pays is dropped.
            logLine(fmt::format("The host's answer {} cannot be read; it stays in {}", id, folder));
            continue;
        }
        record.answer = std::move(*answer);
        due.push_back(std::move(record));
    }
}

bool AnswerJournal::write(const Record& record) {
    std::error_code missing;
    if (folder.empty() || (!std::filesystem::is_directory(folder, missing) && !makeFolder())) {
        return false;
    }
    // The file is complete on the disk, and has its name, before the host's call returns.
    const std::string path = pathOf(record);
    const std::string text = contentsOf(record.answer);
    const auto failure = writeReplacing(*files, path, path + kTemporarySuffix,
                                        {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    if (!failure) {
        return true;
    }
    if (failure->step == kFolderFlushStep) {
        // The file exists, so it must not be paid twice, but it may be lost in a power cut.
        logLine(fmt::format("The host's answer {} was written down, but its folder could not be flushed ({})",
                            record.id, failure->reason));
        return true;
    }
    logLine(fmt::format("The host's answer {} was not written down: {} failed ({}); it is paid from memory",
                        record.id, failure->step, failure->reason));
    return false;
}

bool AnswerJournal::hasDue() const {
    std::lock_guard lock(mutex);
    return !due.empty();
}

void AnswerJournal::payDue(PlayerProfile& profile) {
    for (;;) {
        Record record;
        {
            std::lock_guard lock(mutex);
            if (due.empty()) {
                return;
            }
            record = std::move(due.front());
            due.pop_front();
        }
        pay(profile, record);
    }
}

void AnswerJournal::pay(PlayerProfile& profile, const Record& record) {
    if (profile.hasCollectionItem(kPaidCollection, record.id)) {
        // Paid and saved before the process ended, which it did before the file went.
        engine::logDebugTag(kLogTag, "The host's answer {} was paid before", record.id);
        forget(profile, record);
        return;
    }
    profile.addCollectionItem(kPaidCollection, record.id, {});
    if (!hostbridge::payAnswer(record.answer)) {
        // Nothing was paid; the next launch tries again.
        profile.removeCollectionItem(kPaidCollection, record.id);
        return;
    }
    if (!profile.Save(false)) {
        // The saved profile holds neither the credit nor the id, unless a later save succeeds: the
        // next launch decides by what it loads.
        logLine(fmt::format("The host's answer {} is paid, but the profile was not saved; its record stays",
                            record.id));
        return;
    }
    forget(profile, record);
}

// Removes the file of an answer whose payment the saved profile holds, then the id, which rides on
// the next save.
void AnswerJournal::forget(PlayerProfile& profile, const Record& record) {
    if (record.written) {
        std::lock_guard lock(mutex);
        if (!files->remove(pathOf(record)) || !files->syncDirectory(folder)) {
            logLine(fmt::format("The paid answer {} could not be removed ({}); the profile keeps it paid",
                                record.id, files->lastError()));
            return;
        }
    }
    profile.removeCollectionItem(kPaidCollection, record.id);
}

std::string AnswerJournal::pathOf(const Record& record) const {
    return folder + record.id + kSuffix;
}

// The number orders the answers of this folder; the random part keeps the ids of two devices apart
// in a profile that a cloud copy brought from the other.
std::string AnswerJournal::newId() {
    static std::random_device source;
    const uint64_t random = (static_cast<uint64_t>(source()) << 32) | source();
    return fmt::format("{:0{}}-{:016x}", nextNumber++, kNumberDigits, random);
}
