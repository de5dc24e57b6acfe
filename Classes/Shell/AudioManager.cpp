/*
 * Puts the engine's audio behind one shared object that appends the file extension to names and
 * skips new playback while the matching volume is off. The last track's name outlives a stop, and
 * musicState tells the stop, pause and volume calls whether there is a track to act on.
 */
#include "Classes/Shell/AudioManager.h"

#include "platform/engine/Audio.h"

AudioManager* AudioManager::getInstance() {
    static AudioManager instance;
    return &instance;
}

int32_t AudioManager::PlaySoundEffect(const std::string& name, bool loop) {
    if (soundsVolume < SilentVolume) {
        return -1;
    }
    engine::Audio::shared().setEffectsVolume(soundsVolume);
    return engine::Audio::shared().playEffect(name + soundsExtension, loop);
}

void AudioManager::PreloadSoundEffect(const std::string& name) {
    if (soundsVolume >= SilentVolume) {
        engine::Audio::shared().preloadEffect(name + soundsExtension);
    }
}

void AudioManager::StopSoundEffect(int32_t id) {
    engine::Audio::shared().stopEffect(id);
}

void AudioManager::PlayBackgroundMusic(const std::string& name) {
    StopBackgroundMusic();
    // Stored even while music is off, so that ResumeBackgroundMusic can start this track once the
    // volume is raised.
    lastBackgroundMusic = name;
    if (musicVolume > SilentVolume) {
        engine::Audio::shared().playMusic(name + musicExtension, true);
        engine::Audio::shared().setMusicVolume(musicVolume);
        musicState = 0;
    }
}

void AudioManager::StopBackgroundMusic() {
    if (musicState >= 0) {
        engine::Audio::shared().stopMusic();
        musicState = -1;
    }
}

void AudioManager::PauseBackgroundMusic() {
    // Pausing leaves the state at 0, so a later StopBackgroundMusic still stops the paused track.
    if (musicState >= 0) {
        engine::Audio::shared().pauseMusic();
    }
}

void AudioManager::ResumeBackgroundMusic() {
    // Before any track was named there is nothing to start again.
    if (!lastBackgroundMusic.empty()) {
        PlayBackgroundMusic(lastBackgroundMusic);
    }
}

void AudioManager::setSoundsVolume(float volume) {
    soundsVolume = volume;
    engine::Audio::shared().setEffectsVolume(volume);
}

void AudioManager::setMusicVolume(float volume) {
    musicVolume = volume;
    // Raising the volume starts nothing: a track skipped while music was off needs
    // ResumeBackgroundMusic.
    if (musicState >= 0) {
        engine::Audio::shared().setMusicVolume(volume);
    }
}
