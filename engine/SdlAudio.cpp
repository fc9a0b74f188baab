#include "engine/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(Log& log) {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.Warning(std::string("No sound: the audio device could not be opened (") + Mix_GetError() + ")");
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudio>(new SdlAudio(log));
}

SdlAudio::SdlAudio(Log& log) : log_(log), plays_(kChannels, 0) {}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudio::Chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    // Through SDL's file layer, which also reads sounds packaged inside a phone's app.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) log_.Warning("Sound could not be loaded: " + path + " (" + Mix_GetError() + ")");
    chunks_[path] = chunk;
    return chunk;
}

int SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.path.empty()) return -1;
    Mix_Chunk* chunk = Chunk(clip.path);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;  // every channel busy: this sound is dropped
    Mix_Volume(channel, MixVolume(volume));
    ++plays_[channel];
    // Wraps long before overflow: only equality with the channel's current count matters.
    return (plays_[channel] % 1000000) * kChannels + channel;
}

int SdlAudio::ChannelOf(int id) const {
    if (id < 0) return -1;
    int channel = id % kChannels;
    return (plays_[channel] % 1000000) == id / kChannels ? channel : -1;
}

void SdlAudio::SetVolume(int id, float volume) {
    if (int channel = ChannelOf(id); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::Stop(int id) {
    if (int channel = ChannelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int id) const {
    int channel = ChannelOf(id);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::PauseAll(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
