#pragma once
// Fights watched again. When a fight starts, what decides it is written down: both generators, where the
// frame falls between physics steps, both sides, and the saves and counters the fight reads; then every
// frame's real-time step, until the result has been up a moment (FightTape). Both sides get fresh roosters
// of their kinds at that moment, so nothing of the picking before it (how long a rooster stood, where its
// idle step was) reaches the fight.
//
// Played again, the same scene is built in a storage sandbox (Runtime::SandboxUntilUnloaded) seeded with the
// saves and counters as they were; the same roosters are put on their sides, the start button is pressed as
// a player presses it, the generators are put back and the recorded frames are stepped
// (Runtime::PlayFrames), at their own pace or twice as fast. The fight draws the same, steps the same frames
// and ends on the same picture; whatever it saves or counts stays in the sandbox and is gone when the scene
// goes.
//
// The last kKeptFights fights are kept in "Fights.json", oldest first, so a fight can be watched after a
// restart. A fight recorded by another version of the game is refused with a line that says so: its draws
// would not make the same fight here.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Ui.h"
#include "engine/fwd.h"

namespace roost {

inline constexpr const char* kMatchMode = "match";    // the betting match, scene "Game"
inline constexpr const char* kArcadeMode = "arcade";  // the arcade, scene "ArcadeScene"
inline constexpr std::size_t kKeptFights = 5;

struct FightRecord {
    std::string version;  // of the game that played it
    std::string mode;     // kMatchMode or kArcadeMode
    engine::Random::State random{};
    engine::Random::State looks{};
    double physicsPhase = 0;
    std::string blue, red;   // the sides' rooster tags ("BlackRooster")
    std::string bet;         // the match: "P1" or "P2"
    std::string playerStem;  // the arcade: the player's rooster ("GinawAttack")
    int enemy = -1;          // the arcade: the ladder rung fought
    // The saves the fight reads, as they stood when it started; nothing: the file was not there.
    std::map<std::string, std::optional<std::string>> saves;
    std::map<std::string, int> counters;  // preference keys and their values then
    std::vector<float> frames;            // each frame's real-time step from the start button on
};

// The scene a mode's fights are played in.
const char* SceneOfMode(std::string_view mode);

// The fights file's text: {"fights": [...]}, each frame list run-length coded as [[step, count], ...].
std::string FightsToJson(const std::vector<FightRecord>& fights);
// The fights of such a text, or nothing (and `error` says why) when it is not a whole fights file.
std::optional<std::vector<FightRecord>> FightsFromJson(std::string_view text, std::string& error);

// The kept fights, oldest first. A damaged file is logged and kept aside under another name, and reads as
// none; the game goes on.
std::vector<FightRecord> ReadFights(engine::Runtime& rt);
// Adds the fight as the newest and drops all but the last kKeptFights. False (logged) when it could not
// be saved.
bool KeepFight(engine::Runtime& rt, const FightRecord& fight);

// Why the fight cannot be played here, in the player's language; empty when it can.
std::string WhyNotReplayable(engine::Runtime& rt, const FightRecord& fight);

// Plays the fight again from the next frame, in its mode's scene. A fight that cannot be played here is
// refused: its reason goes to the log and to `notice` (the screen's notice place, when it has one), and
// false comes back.
bool WatchAgain(engine::Runtime& rt, const FightRecord& fight, engine::Notice* notice = nullptr);
// The fight the scene being built is to play again, taken once (its mode's builder asks). Asked for in this
// frame or the one before: a replay whose scene load gave way to another never comes up later.
std::optional<FightRecord> TakeReplay(const engine::Runtime& rt, std::string_view mode);
// A replay is on screen: nothing it does is kept.
bool Replaying(const engine::Runtime& rt);

// The replay's marks, inactive until a replay plays: a panel saying "Replay" and the speed button (2×, then
// 1× to go back), at `rect` on the canvas.
engine::GameObject& MakeReplayMarks(engine::GameObject& canvas, const engine::RectDef& rect);

// Records the fight of its scene, or plays one again. On the controller's object; the scene's builder wires
// it and routes the start button through PressStart.
class FightTape final : public engine::Behaviour {
public:
    static constexpr double kTailSeconds = 3;  // real time the result is up before the record ends
    // A notice shown while a fight plays again stands in the marks' place this long, then the marks return.
    static constexpr double kReplayNoticeSeconds = 4;
    // A fight longer than this (at 60 frames a second) is not kept: nothing real lasts so long.
    static constexpr std::size_t kMostFrames = 60 * 60 * 10;

    struct Setup {
        const char* mode = kMatchMode;
        engine::GameObject* resultPanel = nullptr;  // the fight is over once it shows
        engine::GameObject* watchAgain = nullptr;   // shown while there is a fight to watch again
        engine::Button* startButton = nullptr;      // pressed by a replay as a finger would
        std::vector<std::string> saves;             // the files the fight reads
        std::vector<std::string> counters;          // the preference keys it reads or counts
        // The mode's own part of the record at the start (sides, bet, rung).
        std::function<void(FightRecord&)> describe;
        // Fresh roosters of the same kinds on both sides, the bet unchanged.
        std::function<void()> restage;
        // A replay puts the recorded roosters on their sides.
        std::function<void(const FightRecord&)> place;
        // The replay's own marks (its banner, the speed button): shown while it plays, gone at its end, so
        // the last frame is the fight's own.
        engine::GameObject* replayMarks = nullptr;
        // Where "Watch again" says why a fight cannot be watched again; none on a screen without a notice
        // place (the log says it).
        engine::Notice* notice = nullptr;
    };
    void Wire(Setup setup);

    // Seeds the scene's sandbox with the fight's saves and counters and plays it once the scene starts.
    // Called by the builder, before any start step reads a save.
    void PlayBack(engine::Scene& scene, FightRecord fight);

    // The start button: `press` is the fight's own handler, `began` tells whether the fight began (the
    // stake taken, the intro up). Records from here, or puts a replay's generators back.
    void PressStart(const std::function<void()>& press, const std::function<bool()>& began);
    // The result panel's "Watch again".
    void WatchAgainButton();

    void Start() override;
    void Update() override;

    bool Recording() const { return recording_; }
    // The fight as recorded, once its record is whole (or was cut short by Watch again); or a replay's.
    const FightRecord* Record() const;
    bool PlayingBack() const { return replay_.has_value(); }
    // The replay has stepped its last recorded frame.
    bool PlayedBack() const { return playedBack_; }

private:
    void Finish();
    engine::Routine Play();
    void ShareThePlaceWithTheNotice();

    Setup setup_;
    FightRecord record_;
    bool recording_ = false;
    bool whole_ = false;
    bool playedBack_ = false;
    bool playing_ = false;  // the replay's frames are playing and its marks are up
    double tail_ = 0;
    double noticeUp_ = 0;  // real time the notice has stood in the marks' place
    std::optional<FightRecord> replay_;
};

}  // namespace roost
