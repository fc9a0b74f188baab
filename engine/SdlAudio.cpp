#include "engine/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Create(Log& log) {
    return std::unique_ptr<SdlAudio>(new SdlAudio(log));
}

void SdlAudio::OpenDevice() {
    if (thread_.joinable() || State() != Device::Opening) return;
    try {
        thread_ = std::thread(&SdlAudio::Work, this);
    } catch (const std::system_error& e) {
        openError_ = std::string("no thread to open the audio device on (") + e.what() + ")";
        device_.store(Device::Failed, std::memory_order_release);
    }
}

SdlAudio::SdlAudio(Log& log) : log_(log), plays_(kChannels, 0) {}

SdlAudio::~SdlAudio() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (State() != Device::Open) return;
    Mix_HaltChannel(-1);
    for (auto* chunks : {&chunks_, &decoded_})
        for (auto& [path, chunk] : *chunks)
            if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

// The backend's thread: opens the device, then decodes what the game asks for until the backend goes.
void SdlAudio::Work() {
    Decode();
    SDL_TLSCleanup();  // what SDL keeps for this thread (its error text) goes with it
}

void SdlAudio::Decode() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        openError_ = SDL_GetError();
        device_.store(Device::Failed, std::memory_order_release);
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        openError_ = std::string("the audio device could not be opened (") + Mix_GetError() + ")";
        device_.store(Device::Failed, std::memory_order_release);
        return;
    }
    Mix_AllocateChannels(kChannels);
    device_.store(Device::Open, std::memory_order_release);
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !toDecode_.empty(); });
        if (stopping_) return;
        std::string path = std::move(toDecode_.front());
        toDecode_.pop_front();
        lock.unlock();
        // Through SDL's file layer, which also reads sounds packaged inside a phone's app.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        std::string error = chunk ? std::string() : std::string(Mix_GetError());
        lock.lock();
        decoded_[path] = chunk;
        if (!chunk) decodeErrors_[path] = error;
    }
}

Mix_Chunk* SdlAudio::Ready(const std::string& path, bool& failed) {
    failed = false;
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        failed = it->second == nullptr;
        return it->second;
    }
    std::lock_guard lock(mutex_);
    if (auto it = decoded_.find(path); it != decoded_.end()) {
        Mix_Chunk* chunk = it->second;
        chunks_[path] = chunk;
        decoded_.erase(it);
        if (!chunk) {
            failed = true;
            log_.Warning("Sound could not be loaded: " + path + " (" + decodeErrors_[path] + ")");
        }
        return chunk;
    }
    if (std::find(toDecode_.begin(), toDecode_.end(), path) == toDecode_.end()) {
        toDecode_.push_back(path);
        wake_.notify_one();
    }
    return nullptr;
}

int SdlAudio::StartNow(Mix_Chunk* chunk, float volume, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;  // every channel busy: this sound is dropped
    Mix_Volume(channel, MixVolume(volume));
    if (paused_) Mix_Pause(channel);
    ++plays_[channel];
    // Wraps long before overflow: only equality with the channel's current count matters.
    return (plays_[channel] % 1000000) * kChannels + channel;
}

int SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.path.empty() || State() == Device::Failed) return -1;
    if (State() == Device::Open) {
        bool failed = false;
        if (Mix_Chunk* chunk = Ready(clip.path, failed)) return StartNow(chunk, volume, loop);
        if (failed) return -1;
    }
    int id = nextWaitingId_;
    nextWaitingId_ = nextWaitingId_ == std::numeric_limits<int>::max() ? kWaitingIds : nextWaitingId_ + 1;
    started_.erase(id);
    waiting_.push_back({id, clip.path, volume, loop, Seconds()});
    return id;
}

void SdlAudio::Update() {
    Device state = State();
    if (state == Device::Opening) return;
    if (state == Device::Failed) {
        if (!told_) log_.Warning("No sound: " + openError_);
        told_ = true;
        for (const auto& w : waiting_) started_[w.id] = -1;
        waiting_.clear();
        return;
    }
    const double now = Seconds();
    std::erase_if(waiting_, [&](const Waiting& w) {
        bool failed = false;
        Mix_Chunk* chunk = Ready(w.path, failed);
        if (!chunk && !failed) return false;  // still decoding
        bool late = !w.loop && now - w.asked > kLateness;
        started_[w.id] = chunk && !late ? StartNow(chunk, w.volume, w.loop) : -1;
        return true;
    });
}

int SdlAudio::Resolve(int id) const {
    if (id < kWaitingIds) return id;
    auto it = started_.find(id);
    return it == started_.end() ? -1 : it->second;
}

int SdlAudio::ChannelOf(int id) const {
    id = Resolve(id);
    if (id < 0 || State() != Device::Open) return -1;
    int channel = id % kChannels;
    return (plays_[channel] % 1000000) == id / kChannels ? channel : -1;
}

void SdlAudio::SetVolume(int id, float volume) {
    for (auto& w : waiting_)
        if (w.id == id) w.volume = volume;
    if (int channel = ChannelOf(id); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::Stop(int id) {
    if (std::erase_if(waiting_, [&](const Waiting& w) { return w.id == id; }) > 0) started_[id] = -1;
    if (int channel = ChannelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int id) const {
    if (std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.id == id; }))
        return true;
    int channel = ChannelOf(id);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::PauseAll(bool paused) {
    paused_ = paused;
    if (State() != Device::Open) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
