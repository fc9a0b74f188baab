#pragma once
// Sound: clips by name, sources that play them, and a backend (SDL_mixer in a window, silent when headless).
// Whatever the backend, every play is recorded so tests and scripts can check what was heard.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AudioClip {
    std::string name;  // "cheer"
    std::string path;  // WAV file; empty when the clip has no file (it still "plays" and is recorded)
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// What actually makes the noise. Channels are the backend's own ids; -1 means none.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void PauseAll(bool paused) = 0;
};

class SilentAudio : public AudioBackend {
public:
    int Play(const AudioClip&, float, bool) override { return -1; }
    void SetVolume(int, float) override {}
    void Stop(int) override {}
    bool IsPlaying(int) const override { return false; }
    void PauseAll(bool) override {}
};

struct PlayedSound {
    std::string clip;
    float volume;
};

class AudioSystem {
public:
    AudioSystem();
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }
    // Every play since the run began, in order.
    const std::vector<PlayedSound>& Played() const { return played_; }
    void Record(const AudioClip& clip, float volume) { played_.push_back({clip.name, volume}); }
    // A short sound of no source (a button's click): played once, overlapping others, and recorded.
    void PlayEffect(const AudioClip& clip, float volume);
    // The volume of the interface's own sounds, 0..1; the game sets it from the player's volume setting.
    float uiVolume = 1;
    // Counts every audio source ever added, so a watcher can tell cheaply that new ones joined.
    std::uint64_t SourcesAdded() const { return sourcesAdded_; }
    void NoteSourceAdded() { ++sourcesAdded_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<PlayedSound> played_;
    std::uint64_t sourcesAdded_ = 0;
};

class AudioSource final : public Component {
public:
    AudioSource() : Component(Kind::AudioSource) {}
    ~AudioSource() override;
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake =
        false;  // starts playing on the first frame its object is active, after the start steps

    float Volume() const { return volume_; }
    // Held within 0..1; a playing sound follows at once.
    void SetVolume(float volume);
    void Play();
    void PlayOneShot(const AudioClipPtr& oneShot);
    void Stop();
    bool IsPlaying() const;

private:
    float volume_ = 1;
    int channel_ = -1;
};

}  // namespace engine
