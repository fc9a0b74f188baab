// Sources play through whatever backend there is, and every play is recorded even when nothing is heard.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/Audio.h"
#include "support/Headless.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// A backend that remembers what it was asked, standing in for the mixer.
struct FakeBackend : engine::AudioBackend {
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
        bool playing = true;
    };
    // The vector belongs to the test, so what was asked of the backend can still be read after the
    // backend itself is replaced.
    std::vector<Voice>* voices;
    explicit FakeBackend(std::vector<Voice>* v) : voices(v) {}
    int Play(const AudioClip& clip, float volume, bool loop) override {
        // Only three values are given, so playing keeps its default of true. A voice here never
        // ends by itself: it counts as playing until Stop is called.
        voices->push_back({clip.name, volume, loop});
        // The channel is the index of the voice just added: 0 for the first play, 1 for the
        // second. Voices are never erased, so a channel handed out earlier keeps pointing at its
        // own entry.
        return static_cast<int>(voices->size()) - 1;
    }
    void SetVolume(int channel, float volume) override { (*voices)[channel].volume = volume; }
    void Stop(int channel) override { (*voices)[channel].playing = false; }
    bool IsPlaying(int channel) const override { return (*voices)[channel].playing; }
    void PauseAll(bool) override {}
};

std::shared_ptr<const AudioClip> Clip(std::string name) {
    return std::make_shared<AudioClip>(AudioClip{std::move(name), ""});
}

TEST(Audio, SilentPlaysAreRecordedWithTheirVolume) {
    roost::test::Headless h;
    auto& source = h.scene().CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = Clip("cheer");
    source.SetVolume(0.25f);
    source.Play();
    source.PlayOneShot(Clip("hit"));
    source.SetVolume(7);
    source.Play();
    source.SetVolume(-1);
    source.PlayOneShot(nullptr);  // nothing to play, nothing recorded
    const auto& played = h.rt->audio.Played();
    // Three of the four plays count: cheer at 0.25, the one-shot hit, then cheer again at the
    // clamped volume. The size is asserted because the lines below index into the list.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "cheer");
    EXPECT_EQ(played[0].volume, 0.25f);
    EXPECT_EQ(played[1].clip, "hit");
    EXPECT_EQ(played[2].volume, 1.0f) << "volume is held within 0..1";
    EXPECT_EQ(source.Volume(), 0.0f);
    EXPECT_EQ(source.clip->name, "cheer") << "a one-shot does not replace the clip";
    // Play was called twice, but this test sets no backend, so nothing is reported as playing.
    EXPECT_FALSE(source.IsPlaying());
}

TEST(Audio, APlayingSoundFollowsTheVolumeAndStopsWithItsSource) {
    roost::test::Headless h;
    std::vector<FakeBackend::Voice> voices;
    h.rt->audio.SetBackend(std::make_unique<FakeBackend>(&voices));
    auto& speaker = h.scene().CreateObject("Music");
    auto& source = speaker.AddComponent<AudioSource>();
    source.clip = Clip("menu_theme");
    source.loop = true;
    source.SetVolume(0.5f);
    source.Play();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_TRUE(source.IsPlaying());
    source.SetVolume(0.2f);
    EXPECT_EQ(voices[0].volume, 0.2f);

    source.Play();  // a second play restarts rather than doubling up
    EXPECT_FALSE(voices[0].playing);
    EXPECT_TRUE(voices[1].playing);

    h.rt->Destroy(speaker);
    // Destruction waits for the end of a frame, so the voice is only checked after a step.
    h.rt->Step();
    EXPECT_FALSE(voices[1].playing) << "a destroyed source is not left playing";
    // voices is declared after h and so is destroyed before it. Dropping the backend here keeps
    // the runtime's teardown from reaching a vector that is already gone.
    h.rt->audio.SetBackend(nullptr);
}

}  // namespace
