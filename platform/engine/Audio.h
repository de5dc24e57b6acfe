#pragma once
// Sound effects with ids, looping, volume and stop, and one looping music track with pause, stop
// and volume. Without a sound device the game runs silently and every call stays harmless.

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class Audio {
public:
    static constexpr int32_t InvalidId = -1;

    static Audio& shared();
    ~Audio();

    // Opens the device; false (and silence) when there is none.
    bool open();
    void close();
    bool isSilent() const { return !open_; }

    // An id for the playing effect; InvalidId when it cannot play (a missing file is recorded).
    int32_t playEffect(const std::string& path, bool loop = false);
    void stopEffect(int32_t id);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void preloadEffect(const std::string& path);

    void playMusic(const std::string& path, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);
    float getMusicVolume() const { return musicVolume_; }

    // Pauses and resumes everything (the app going to the background and back).
    void pauseAll();
    void resumeAll();

private:
    Audio() = default;
    void* chunk(const std::string& path);

    bool open_ = false;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    std::map<std::string, void*> chunks_;
    void* music_ = nullptr;
    std::string musicPath_;
    int32_t nextId_ = 1;
    // Effect id by mixer channel.
    std::map<int32_t, int32_t> channelIds_;
};

} // namespace engine
