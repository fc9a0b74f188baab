#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudio>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

void AudioSystem::PlayEffect(const AudioClip& clip, float volume) {
    volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Record(clip, volume);
    backend_->Play(clip, volume, false);
}

AudioSource::~AudioSource() {
    // Only a real channel needs the runtime; the silent backend never hands one out.
    if (channel_ >= 0) Stop();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (channel_ >= 0) runtime().audio.Backend().SetVolume(channel_, volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    AudioSystem& audio = runtime().audio;
    // Playing again restarts, as a source has one voice.
    if (channel_ >= 0) audio.Backend().Stop(channel_);
    audio.Record(*clip, volume_);
    channel_ = audio.Backend().Play(*clip, volume_, loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot) {
    if (!oneShot) return;
    AudioSystem& audio = runtime().audio;
    audio.Record(*oneShot, volume_);
    // One-shots overlap each other and the source's own sound, so their channel is not kept.
    audio.Backend().Play(*oneShot, volume_, false);
}

void AudioSource::Stop() {
    if (channel_ < 0) return;
    runtime().audio.Backend().Stop(channel_);
    channel_ = -1;
}

bool AudioSource::IsPlaying() const {
    return channel_ >= 0 && runtime().audio.Backend().IsPlaying(channel_);
}

}  // namespace engine
