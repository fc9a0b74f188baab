#include "engine/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// Maps 0..1 to SDL_mixer's 0..128, clamping first: 0.5 gives 64, 0.3 gives 38 (38.4 rounded), and
// 1.7 gives 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Asked for its device on a machine without a sound card, ALSA writes eight lines of its own to stderr
// before the game's one "No sound" (and sndio, which plays through ALSA on Linux, two). With no card, SDL is
// given only its other drivers to try: the sound servers, which may play without a card of this machine.
// An SDL_AUDIODRIVER the player set still wins. True when SDL was given that shorter list.
bool LeaveOutAlsaWithoutACard() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (SdlAudio::HasPlaybackDevice("/dev/snd")) return false;
    std::string others;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        // dummy and disk open without a device, so they stay what they are: asked for by name only.
        if (name == "alsa" || name == "sndio" || name == "dummy" || name == "disk") continue;
        others += (others.empty() ? "" : ",") + name;
    }
    // Refused when SDL_AUDIODRIVER is set, even to nothing: then SDL tries what it would anyway.
    return !others.empty() && SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, others.c_str(), SDL_HINT_DEFAULT);
#else
    return false;
#endif
}
}  // namespace

bool SdlAudio::HasPlaybackDevice(const std::string& devSnd) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(devSnd, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();  // pcmC<card>D<device>p
        if (name.starts_with("pcmC") && name.ends_with("p")) return true;
    }
    return false;
}

std::unique_ptr<SdlAudio> SdlAudio::Create(Log& log) {
    return std::unique_ptr<SdlAudio>(new SdlAudio(log));
}

void SdlAudio::OpenDevice() {
    if (thread_.joinable() || State() != Device::Opening || serial_) return;
    noSoundCard_ = LeaveOutAlsaWithoutACard();  // here: SDL's hints belong to the game's thread
    if (!platform::ThreadsAvailable()) {
        // No thread to be had (a page): the device opens here, and clips are decoded when first played.
        serial_ = true;
        OpenNow();
        return;
    }
    try {
        thread_ = std::thread(&SdlAudio::Work, this);
    } catch (const std::system_error& e) {
        openError_ = std::string("no thread to open the audio device on (") + e.what() + ")";
        device_.store(Device::Failed, std::memory_order_release);
    }
}

SdlAudio::SdlAudio(Log& log) : log_(log), plays_(kChannels, 0), lastHeard_(Seconds()) {}

SdlAudio::~SdlAudio() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (State() == Device::Open) {
        Mix_HaltChannel(-1);
        for (auto* chunks : {&chunks_, &decoded_})
            for (auto& [path, chunk] : *chunks)
                if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
}

// The backend's thread: opens the device, then decodes what the game asks for until the backend goes.
void SdlAudio::Work() {
    Decode();
    SDL_TLSCleanup();  // what SDL keeps for this thread (its error text) goes with it
}

bool SdlAudio::OpenNow() {
    platform::PrepareSound();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        openError_ = (noSoundCard_ ? "no sound card, and no sound server answered (" : "(") +
                     std::string(SDL_GetError()) + ")";
        device_.store(Device::Failed, std::memory_order_release);
        return false;
    }
    const platform::SoundFormat format = platform::SoundDeviceFormat();
    if (Mix_OpenAudio(44100, format.floatSamples ? AUDIO_F32SYS : MIX_DEFAULT_FORMAT, 2, format.frames) !=
        0) {
        openError_ = std::string(noSoundCard_ ? "no sound card, and " : "") +
                     "the audio device could not be opened (" + SDL_GetError() + ")";
        device_.store(Device::Failed, std::memory_order_release);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    device_.store(Device::Open, std::memory_order_release);
    return true;
}

void SdlAudio::Decode() {
    if (!OpenNow()) return;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !toDecode_.empty(); });
        if (stopping_) return;
        std::string path = std::move(toDecode_.front());
        toDecode_.pop_front();
        lock.unlock();
        // Through SDL's file layer, which also reads sounds packaged inside a phone's app; only a regular
        // file of a clip's size, so a FIFO or a huge file in a sound's place is refused, not waited on.
        std::string error;
        SDL_RWops* rw = OpenAssetFile(path, kMaxSoundBytes, &error);
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (rw && !chunk) error = SDL_GetError();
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
    if (serial_) {
        std::string error;
        SDL_RWops* rw = OpenAssetFile(path, kMaxSoundBytes, &error);
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        chunks_[path] = chunk;
        failed = chunk == nullptr;
        if (failed)
            log_.Warning("Sound could not be loaded: " + path + " (" + (rw ? SDL_GetError() : error) + ")");
        return chunk;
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
    int channel = Mix_PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 || channel >= kChannels) return -1;  // every channel busy: this sound is dropped
    Mix_Volume(channel, MixVolume(volume));
    if (paused_) Mix_Pause(channel);
    ++plays_[channel];
    // Wraps long before overflow: only equality with the channel's current count matters.
    return (plays_[channel] % 1000000) * kChannels + channel;
}

int SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.path.empty() || State() == Device::Failed) return -1;
    Wake();  // the output takes a moment to start again: asked for now, it is going by the time this plays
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
    // The output rests once it has played only silence for a while: nothing was cut off, so no click.
    if (paused_ || (waiting_.empty() && Mix_Playing(-1) == 0)) {
        if (!resting_ && now - lastHeard_ >= kRestAfter) {
            resting_ = true;
            platform::SoundInUse(false);
        }
    } else {
        lastHeard_ = now;
        Wake();
    }
}

void SdlAudio::Wake() {
    if (!resting_) return;
    resting_ = false;
    platform::SoundInUse(true);
}

int SdlAudio::Resolve(int id) const {
    if (id < kWaitingIds) return id;
    auto it = started_.find(id);
    return it == started_.end() ? -1 : it->second;
}

// Undoes StartNow's packing: 101 gives channel 5 and count 3. Once that channel has started a
// fourth sound the counts differ, and the result is -1.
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
