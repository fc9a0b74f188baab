// The mixer backend opens its device on a thread of its own: sounds asked for before it is open, or before
// their clip is decoded, wait and then start; with no device or no file they are silent and said once.
// SDL's dummy audio driver stands in for a sound card.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/SdlAudio.h"
#include "support/Headless.h"

namespace {

using engine::AudioClip;
using engine::SdlAudio;

// A mono 16-bit WAV of `seconds` of a quiet tone.
void WriteWav(const std::string& path, double seconds) {
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<std::int16_t>((i % 50) * 40 - 1000);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.echoToStderr = false;
        WriteWav(tune, 0.5);
        WriteWav(click, 0.02);
    }
    void TearDown() override {
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void Open(const char* driver) {
        SDL_setenv("SDL_AUDIODRIVER", driver, 1);
        audio->OpenDevice();
    }
    // Frames until nothing waits any more (a few seconds at most).
    void Settle() {
        for (int i = 0; i < 500 && (audio->AnyWaiting() || audio->State() == SdlAudio::Device::Opening);
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            audio->Update();
        }
    }
    std::size_t Said(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : log.Lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    roost::test::TempDir dir;
    std::string tune = (dir.path() / "tune.wav").string();
    std::string click = (dir.path() / "click.wav").string();
    engine::Log log;
    std::unique_ptr<SdlAudio> audio = SdlAudio::Create(log);
};

TEST_F(SdlAudioTest, SoundsAskedForBeforeTheDeviceOpensStartOnceItIs) {
    int loop = audio->Play(AudioClip{"tune", tune}, 0.5f, true);
    int once = audio->Play(AudioClip{"click", click}, 1, false);
    int stopped = audio->Play(AudioClip{"tune", tune}, 1, true);
    ASSERT_GE(loop, 0);
    ASSERT_GE(once, 0);
    EXPECT_NE(loop, stopped);
    EXPECT_TRUE(audio->IsPlaying(loop));
    audio->Stop(stopped);
    EXPECT_FALSE(audio->IsPlaying(stopped));
    audio->SetVolume(loop, 0.25f);

    Open("dummy");
    Settle();
    ASSERT_EQ(audio->State(), SdlAudio::Device::Open) << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_TRUE(audio->IsPlaying(loop));
    EXPECT_FALSE(audio->IsPlaying(stopped));
    // Once open, a clip already decoded starts at once, on a channel of its own.
    int again = audio->Play(AudioClip{"tune", tune}, 1, false);
    EXPECT_TRUE(audio->IsPlaying(again));
    EXPECT_FALSE(audio->AnyWaiting());
    audio->Stop(loop);
    EXPECT_FALSE(audio->IsPlaying(loop));
    EXPECT_TRUE(audio->IsPlaying(again));
    EXPECT_EQ(Said("could not"), 0u);
}

TEST_F(SdlAudioTest, WithNoDeviceEverySoundIsSilentAndThatIsSaidOnce) {
    int waiting = audio->Play(AudioClip{"tune", tune}, 1, true);
    EXPECT_TRUE(audio->IsPlaying(waiting));
    Open("no-such-driver");
    Settle();
    for (int i = 0; i < 3; ++i) audio->Update();
    EXPECT_EQ(audio->State(), SdlAudio::Device::Failed);
    EXPECT_FALSE(audio->IsPlaying(waiting));
    EXPECT_EQ(audio->Play(AudioClip{"tune", tune}, 1, true), -1);
    EXPECT_EQ(Said("No sound"), 1u);
}

TEST_F(SdlAudioTest, AClipThatCannotBeLoadedIsSaidOnceAndNeverPlays) {
    const std::string missing = (dir.path() / "missing.ogg").string();
    Open("dummy");
    Settle();
    ASSERT_EQ(audio->State(), SdlAudio::Device::Open);
    int id = audio->Play(AudioClip{"missing", missing}, 1, true);
    Settle();
    EXPECT_FALSE(audio->IsPlaying(id));
    EXPECT_EQ(audio->Play(AudioClip{"missing", missing}, 1, true), -1);
    EXPECT_EQ(Said("Sound could not be loaded"), 1u);
}

// The output rests only once nothing has played for a while (a tune that loops, or a pause that ends, keeps
// it going), and a sound wakes it as it starts, so the sound is heard from its beginning.
TEST_F(SdlAudioTest, TheOutputRestsWhileNothingPlaysAndTheNextSoundWakesIt) {
    Open("dummy");
    Settle();
    ASSERT_EQ(audio->State(), SdlAudio::Device::Open);
    // Frames for `seconds`, or until the output rests when `untilResting`.
    auto frames = [&](double seconds, bool untilResting) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end && !(untilResting && audio->Resting())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            audio->Update();
        }
    };
    int looping = audio->Play(AudioClip{"tune", tune}, 1, true);
    frames(SdlAudio::kRestAfter * 1.5, false);
    EXPECT_TRUE(audio->IsPlaying(looping));
    EXPECT_FALSE(audio->Resting()) << "rested while a tune loops";

    audio->Stop(looping);
    frames(SdlAudio::kRestAfter * 4, true);
    EXPECT_TRUE(audio->Resting()) << "still going with nothing to play";

    int once = audio->Play(AudioClip{"click", click}, 1, false);
    EXPECT_TRUE(audio->IsPlaying(once));
    EXPECT_FALSE(audio->Resting()) << "a sound started on a resting output";

    // Paused (the game in the background), a playing sound does not keep the output going either.
    audio->Play(AudioClip{"tune", tune}, 1, true);
    audio->PauseAll(true);
    frames(SdlAudio::kRestAfter * 4, true);
    EXPECT_TRUE(audio->Resting());
    audio->PauseAll(false);
    audio->Update();
    EXPECT_FALSE(audio->Resting()) << "the paused tune came back on a resting output";
}

}  // namespace

// A machine without a sound card is not asked for its ALSA device (ALSA would print lines of its own); only a
// card's playback device counts as one, not its capture device, the sequencer or the timer.
TEST(SoundCard, OnlyAPlaybackDeviceCountsAsASoundCard) {
    struct Case {
        std::vector<std::string> devices;
        bool card;
    };
    const std::vector<Case> cases = {
        {{}, false},
        {{"seq", "timer"}, false},
        {{"controlC0", "pcmC0D0c"}, false},
        {{"controlC0", "pcmC0D0c", "pcmC0D0p", "timer"}, true},
        {{"by-path", "pcmC1D3p"}, true},
    };
    for (const Case& c : cases) {
        roost::test::TempDir dir;
        for (const auto& name : c.devices) std::ofstream(dir.path() / name).put('\n');
        EXPECT_EQ(SdlAudio::HasPlaybackDevice(dir.path().string()), c.card) << c.devices.size() << " devices";
    }
    EXPECT_FALSE(SdlAudio::HasPlaybackDevice("/no/such/folder"));
}
