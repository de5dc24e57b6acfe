#pragma once
// Sound effects and the background music, named by path without extension. The two volumes are
// 1 (on) or 0 (off) in practice; the last music track is remembered so that it can be paused and
// started again.

#include <cstdint>
#include <string>

class AudioManager {
public:
    static AudioManager* getInstance();

    // The effect's id, or -1 when sounds are off.
    int32_t PlaySoundEffect(const std::string& name, bool loop);
    void StopSoundEffect(int32_t id);
    // Decodes an effect now, so that its first play decodes nothing (nothing while sounds are off).
    void PreloadSoundEffect(const std::string& name);

    void PlayBackgroundMusic(const std::string& name);
    void StopBackgroundMusic();
    void PauseBackgroundMusic();
    // Starts the last track again from its beginning.
    void ResumeBackgroundMusic();
    std::string getLastBackgroundMusicName() const { return lastBackgroundMusic; }
    // -1 while no track is started, 0 while one is.
    int32_t getMusicState() const { return musicState; }

    void setSoundsVolume(float volume);
    void setMusicVolume(float volume);
    float getSoundsVolume() const { return soundsVolume; }
    float getMusicVolume() const { return musicVolume; }
    void setSoundsExtension(const std::string& extension) { soundsExtension = extension; }
    void setMusicExtension(const std::string& extension) { musicExtension = extension; }

private:
    AudioManager() = default;

    // Below this a volume counts as off.
    static constexpr float SilentVolume = 0.01f;

    float soundsVolume = 1.0f;
    float musicVolume = 1.0f;
    std::string soundsExtension = ".mp3";
    std::string musicExtension = ".mp3";
    std::string lastBackgroundMusic;
    int32_t musicState = -1;
};
