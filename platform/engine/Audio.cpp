/*
 * Plays effects and one piece of music through SDL_mixer. Effects are loaded on first use, kept by
 * path until close(), and known to callers by an id that channelIds_ ties to a mixer channel;
 * music holds a single loaded piece at a time. While the device is closed, calls make no sound,
 * but volumes are remembered and missing files are still recorded. open() has to succeed before
 * anything is heard, and the destructor closes whatever is open.
 */
#include "platform/engine/Audio.h"

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/Storage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int Frequency = 44100;
constexpr int ChunkSize = 2048;
constexpr int Channels = 32;

// MIX_MAX_VOLUME is 128, so 0.5 gives 64; values outside 0 to 1 are clamped first.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

Audio& Audio::shared() {
    static Audio audio;
    return audio;
}

Audio::~Audio() {
    close();
}

bool Audio::open() {
    if (open_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logInfo("engine: no sound: {}", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, 2, ChunkSize) != 0) {
        logInfo("engine: no sound device: {}", Mix_GetError());
        // Undoes the subsystem start above, so that a later open() begins from the same state.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(Channels);
    open_ = true;
    // open_ is already true here, so the setters pass on volumes chosen while the device was
    // closed.
    setEffectsVolume(effectsVolume_);
    setMusicVolume(musicVolume_);
    return true;
}

void Audio::close() {
    if (!open_) {
        return;
    }
    // Playback stops before the sounds are freed, and they are freed before the mixer that loaded
    // them closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) {
        Mix_FreeMusic(static_cast<Mix_Music*>(music_));
        music_ = nullptr;
    }
    for (auto& [path, chunk] : chunks_) {
        if (chunk) {
            Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
        }
    }
    chunks_.clear();
    channelIds_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

// Failures are not cached: a missing or unreadable sound is looked up again on the next call.
void* Audio::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        return it->second;
    }
    std::string file = Storage::fullPathFor(path);
    if (file.empty()) {
        recordMissingAsset(path);
        return nullptr;
    }
    Mix_Chunk* loaded = Mix_LoadWAV(file.c_str());
    if (!loaded) {
        logInfo("engine: unreadable sound \"{}\": {}", path, Mix_GetError());
        return nullptr;
    }
    chunks_[path] = loaded;
    return loaded;
}

void Audio::preloadEffect(const std::string& path) {
    if (open_) {
        chunk(path);
    } else if (!Storage::exists(path)) {
        recordMissingAsset(path);
    }
}

int32_t Audio::playEffect(const std::string& path, bool loop) {
    if (!open_) {
        // Silent, but a missing sound is still noted.
        if (!Storage::exists(path)) {
            recordMissingAsset(path);
        }
        return InvalidId;
    }
    auto* sound = static_cast<Mix_Chunk*>(chunk(path));
    if (!sound) {
        return InvalidId;
    }
    // -1 takes a free channel; with all 32 busy the call fails and the new effect is dropped. For
    // effects, 0 loops means played once.
    int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0) {
        return InvalidId;
    }
    Mix_Volume(channel, mixVolume(effectsVolume_));
    int32_t id = nextId_++;
    // Overwrites the id of the effect that last used this channel, so stopEffect() with that old
    // id finds nothing.
    channelIds_[channel] = id;
    return id;
}

void Audio::stopEffect(int32_t id) {
    if (!open_ || id == InvalidId) {
        return;
    }
    for (auto it = channelIds_.begin(); it != channelIds_.end(); ++it) {
        if (it->second == id) {
            // The channel may since play another effect; only the one of this id stops.
            Mix_HaltChannel(it->first);
            channelIds_.erase(it);
            return;
        }
    }
}

void Audio::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
    channelIds_.clear();
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_Volume(-1, mixVolume(effectsVolume_));
    }
}

void Audio::playMusic(const std::string& path, bool loop) {
    if (!open_) {
        if (!Storage::exists(path)) {
            recordMissingAsset(path);
        }
        return;
    }
    // The same path reuses the loaded music and starts it over; another path replaces it.
    if (path != musicPath_ || !music_) {
        Mix_HaltMusic();
        if (music_) {
            Mix_FreeMusic(static_cast<Mix_Music*>(music_));
            music_ = nullptr;
        }
        std::string file = Storage::fullPathFor(path);
        if (file.empty()) {
            recordMissingAsset(path);
            musicPath_.clear();
            return;
        }
        music_ = Mix_LoadMUS(file.c_str());
        musicPath_ = music_ ? path : std::string();
        if (!music_) {
            logInfo("engine: unreadable music \"{}\": {}", path, Mix_GetError());
            return;
        }
    }
    // Here 1 means once, unlike the 0 for effects.
    Mix_PlayMusic(static_cast<Mix_Music*>(music_), loop ? -1 : 1);
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

void Audio::stopMusic() {
    if (open_) {
        // The piece stays loaded, so playing it again needs no file.
        Mix_HaltMusic();
    }
}

void Audio::pauseMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void Audio::resumeMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

bool Audio::isMusicPlaying() const {
    // Mix_PlayingMusic() also counts paused music, hence the second test.
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_VolumeMusic(mixVolume(musicVolume_));
    }
}

void Audio::pauseAll() {
    if (open_) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void Audio::resumeAll() {
    if (open_) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

} // namespace engine
