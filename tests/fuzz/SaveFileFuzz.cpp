// The save file as the profile loads it at launch: any bytes on the disk give a profile that
// serializes, and what it serializes loads back to the same state.

#include "Classes/Profile/DataBuffer.h"
#include "Classes/Profile/PlayerProfile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <memory>
#include <vector>

namespace {

const std::string folder = "/profile/";
const std::string fileName = "profile.dat";

std::vector<unsigned char> stateOf(const PlayerProfile& profile) {
    DataBuffer buffer;
    profile.serialize(buffer);
    return {buffer.getData(), buffer.getData() + buffer.getSize()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::prepareEnvironment();
    auto files = std::make_shared<fuzzing::MemoryFiles>();
    files->files[folder + fileName].assign(data, data + size);

    PlayerProfile profile;
    profile.setSettings(fuzzing::gameProfileSettings());
    profile.setWritableDirectory(folder);
    profile.setFileSystem(files);
    profile.Load(fileName);

    // The typed readings take whatever texts the file held.
    (void)profile.getCoins();
    (void)profile.getGems();
    (void)profile.getLevelProgress();
    (void)profile.getExperienceMultiplier();
    (void)profile.getVipSubscriptionDaysRemains(true);
    (void)profile.getVipSubscriptionDaysRemains(false);
    (void)profile.getDailyBonusMultiplier();
    (void)profile.getLevelUpBonus();
    (void)profile.isPreviousTournamentStarted("slots_daily", 3);
    profile.addExperience(1000);
    profile.addCoins(1000);
    profile.addPiggyBankCoins(1000);
    profile.addSlotsJackpot(500);

    // What was read is written whole and reads back the same.
    const std::vector<unsigned char> state = stateOf(profile);
    DataBuffer written(state.data(), static_cast<unsigned int>(state.size()));
    PlayerProfile copy;
    fuzzing::check(copy.reinitWithData(&written), "a serialized state reads back");
    fuzzing::check(stateOf(copy) == state, "a serialized state reads back unchanged");

    // And so does the file that a save writes.
    fuzzing::check(profile.Save(false), "the profile saves");
    PlayerProfile reloaded;
    reloaded.setSettings(fuzzing::gameProfileSettings());
    reloaded.setWritableDirectory(folder);
    reloaded.setFileSystem(files);
    reloaded.Load(fileName);
    fuzzing::check(stateOf(reloaded) == stateOf(profile), "a saved profile loads as it was saved");
    return 0;
}
