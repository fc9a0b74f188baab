/*
 * Records a fight as its starting state plus the length of every frame, and plays it again by
 * running the real scene from that state with those frames. PressStart takes the snapshot, Update
 * adds the frames, and Finish stores the record once the result has been up for a while. For a
 * replay, WatchAgain parks the record and loads the scene, TakeReplay hands it over, and PlayBack
 * puts the saves and counters back inside a sandbox. Play then presses the start button, which
 * leads to PressStart again, this time restoring the generators instead of saving them. The JSON
 * half treats the file as untrusted input and checks each value before using it.
 */
#include "fight/Replay.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/JsonRecord.h"
#include "engine/Notice.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {

using engine::Json;

// The recorder's own history must never make the file too large to read back.
constexpr std::size_t kMostFileBytes = engine::Storage::kMaxFileBytes / 2;
constexpr float kLongestFrame = 1;  // seconds: a window's frame is never given more

// Always 16 digits, padded with zeros, plus the terminator in the 17th place. FromHex relies on
// that fixed length.
std::string Hex(std::uint64_t word) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(word));
    return text;
}

// The strict inverse of Hex: exactly 16 lower-case digits, anything else gives nothing. Each digit
// shifts the word by four bits, so a text ending in "ff" after zeros becomes 15, then 15 * 16 + 15
// = 255.
std::optional<std::uint64_t> FromHex(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    const auto& text = j.get_ref<const std::string&>();
    if (text.size() != 16) return std::nullopt;
    std::uint64_t word = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        word = word << 4 | static_cast<std::uint64_t>(digit);
    }
    return word;
}

Json StateJson(const engine::Random::State& state) {
    Json j = Json::array();
    for (std::uint64_t word : state) j.push_back(Hex(word));
    return j;
}

// On failure the state may be partly overwritten, so the caller must drop the record, as
// FightsFromJson does.
bool StateFrom(const Json& j, engine::Random::State& state) {
    if (!j.is_array() || j.size() != state.size()) return false;
    for (std::size_t i = 0; i < state.size(); ++i) {
        std::optional<std::uint64_t> word = FromHex(j[i]);
        if (!word) return false;
        state[i] = *word;
    }
    return true;
}

// Run-length coding: steps of 0.5, 0.5, 0.25 become [0.5, 2], [0.25, 1]. Only exactly equal floats
// share a run, because a rounded step would make the replay drift from the fight.
Json FramesJson(const std::vector<float>& frames) {
    Json runs = Json::array();
    for (std::size_t i = 0; i < frames.size();) {
        std::size_t n = 1;
        while (i + n < frames.size() && frames[i + n] == frames[i]) ++n;
        runs.push_back(Json::array({frames[i], static_cast<std::int64_t>(n)}));
        i += n;
    }
    return runs;
}

// Expands the runs again and appends them to `frames`, which must start within kMostFrames. An
// empty list fails, as a fight without frames cannot be played.
bool FramesFrom(const Json& j, std::vector<float>& frames) {
    if (!j.is_array()) return false;
    for (const Json& run : j) {
        if (!run.is_array() || run.size() != 2 || !run[0].is_number() || !run[1].is_number_integer())
            return false;
        const auto step = run[0].get<float>();
        const auto count = run[1].get<std::int64_t>();
        // The count is tested against the room left before anything is inserted, so a huge count
        // in the file cannot exhaust memory. Testing for less than 1 first keeps a negative count
        // from turning into a large unsigned one.
        if (!std::isfinite(step) || step < 0 || step > kLongestFrame || count < 1 ||
            static_cast<std::size_t>(count) > FightTape::kMostFrames - frames.size())
            return false;
        frames.insert(frames.end(), static_cast<std::size_t>(count), step);
    }
    return !frames.empty();
}

Json RecordJson(const FightRecord& f) {
    Json j = Json::object();
    j["version"] = f.version;
    j["mode"] = f.mode;
    j["random"] = StateJson(f.random);
    j["looks"] = StateJson(f.looks);
    // The double's own bits: the phase must come back exactly.
    j["physicsPhase"] = Hex(std::bit_cast<std::uint64_t>(f.physicsPhase));
    j["blue"] = f.blue;
    j["red"] = f.red;
    j["bet"] = f.bet;
    j["playerStem"] = f.playerStem;
    j["enemy"] = static_cast<std::int64_t>(f.enemy);
    Json saves = Json::object();
    // Null records that the file was not there, which differs from an empty file; PlayBack deletes
    // the one and writes the other.
    for (const auto& [name, text] : f.saves) saves[name] = text ? Json(*text) : Json(nullptr);
    j["saves"] = std::move(saves);
    Json counters = Json::object();
    for (const auto& [key, value] : f.counters) counters[key] = static_cast<std::int64_t>(value);
    j["counters"] = std::move(counters);
    j["frames"] = FramesJson(f.frames);
    return j;
}

// Returns an empty text on success and otherwise what is wrong. The record may be half filled
// after a failure.
std::string RecordFrom(const Json& j, FightRecord& f) {
    if (!j.is_object()) return "a fight is not an object";
    auto text = [&](const char* key, std::string& into) {
        // The key is looked for first because indexing a const object with a key it lacks is
        // undefined.
        if (!j.contains(key) || !j[key].is_string()) return false;
        into = j[key].get<std::string>();
        return true;
    };
    if (!text("version", f.version) || !text("mode", f.mode)) return "a fight has no version or mode";
    if (!j.contains("random") || !StateFrom(j["random"], f.random) || !j.contains("looks") ||
        !StateFrom(j["looks"], f.looks))
        return "a fight's generators are not four 16-digit hex words each";
    std::optional<std::uint64_t> phase =
        j.contains("physicsPhase") ? FromHex(j["physicsPhase"]) : std::nullopt;
    if (!phase) return "a fight has no physics phase";
    f.physicsPhase = std::bit_cast<double>(*phase);
    if (!std::isfinite(f.physicsPhase) || f.physicsPhase < 0 || f.physicsPhase > 1)
        return "a fight's physics phase is out of range";
    if (!text("blue", f.blue) || !text("red", f.red) || !text("bet", f.bet) ||
        !text("playerStem", f.playerStem))
        return "a fight's sides are not texts";
    if (!j.contains("enemy") || !j["enemy"].is_number_integer()) return "a fight's rung is not a number";
    // Read as 64 bits and range-checked before narrowing, so an oversized number is refused
    // instead of wrapping into a valid one. The counters below follow the same rule.
    const auto enemy = j["enemy"].get<std::int64_t>();
    if (enemy < -1 || enemy > 1000) return "a fight's rung is out of range";
    f.enemy = static_cast<int>(enemy);
    if (!j.contains("saves") || !j["saves"].is_object()) return "a fight's saves are not an object";
    for (const auto& [name, value] : j["saves"].items()) {
        if (!value.is_string() && !value.is_null()) return "a fight's save is neither a text nor null";
        f.saves[name] =
            value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
    }
    if (!j.contains("counters") || !j["counters"].is_object()) return "a fight's counters are not an object";
    for (const auto& [key, value] : j["counters"].items()) {
        if (!value.is_number_integer()) return "a fight's counter is not a whole number";
        const auto v = value.get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return "a fight's counter is out of range";
        f.counters[key] = static_cast<int>(v);
    }
    if (!j.contains("frames") || !FramesFrom(j["frames"], f.frames))
        return "a fight's frames are not runs of [step, count]";
    return {};
}

// Carries a record across the scene change, together with the frame in which it was asked for.
struct PendingReplay {
    std::optional<FightRecord> fight;
    std::uint64_t askedInFrame = 0;
};

// One slot for the whole process, outside any scene, so loading the next scene does not destroy
// it.
PendingReplay& Pending() {
    static PendingReplay pending;
    return pending;
}

engine::Random::State Zero() {
    return {};
}

}  // namespace

// Gives null for an unknown mode. WhyNotReplayable refuses such a record before WatchAgain passes
// the name on to be loaded.
const char* SceneOfMode(std::string_view mode) {
    if (mode == kMatchMode) return "Game";
    if (mode == kArcadeMode) return "ArcadeScene";
    return nullptr;
}

std::string FightsToJson(const std::vector<FightRecord>& fights) {
    Json list = Json::array();
    for (const FightRecord& f : fights) list.push_back(RecordJson(f));
    Json j = Json::object();
    j["fights"] = std::move(list);
    return engine::detail::Dump(j);
}

// All or nothing: one bad fight fails the whole list, and `error` then says why.
std::optional<std::vector<FightRecord>> FightsFromJson(std::string_view text, std::string& error) {
    std::optional<Json> j = engine::detail::ParseObject(text, error);
    if (!j) return std::nullopt;
    if (!j->contains("fights") || !(*j)["fights"].is_array()) {
        error = "no list of fights";
        return std::nullopt;
    }
    std::vector<FightRecord> fights;
    for (const Json& item : (*j)["fights"]) {
        FightRecord f;
        error = RecordFrom(item, f);
        if (!error.empty()) return std::nullopt;
        fights.push_back(std::move(f));
    }
    return fights;
}

// Oldest fight first. A missing file is normal and gives an empty list without a word in the log;
// an unreadable or malformed one is set aside and reported.
std::vector<FightRecord> ReadFights(engine::Runtime& rt) {
    engine::FileRead read = rt.storage.Read(file::kFights);
    if (read.outcome == engine::ReadOutcome::Missing) return {};
    std::string error = read.why;
    if (read.outcome == engine::ReadOutcome::Ok)
        if (auto fights = FightsFromJson(read.text, error)) return std::move(*fights);
    // Moved away before the caller goes on, so that the next KeepFight does not write over the
    // damaged file.
    std::string aside = rt.storage.KeepAside(file::kFights);
    rt.log.Error(std::string(file::kFights) + " is damaged (" + error + "); kept as " +
                 (aside.empty() ? std::string("(could not move it)") : aside) + "; no fight to watch again");
    return {};
}

bool KeepFight(engine::Runtime& rt, const FightRecord& fight) {
    std::vector<FightRecord> fights = ReadFights(rt);
    fights.push_back(fight);
    // New fights go in at the back, so cutting from the front drops the oldest.
    if (fights.size() > kKeptFights) fights.erase(fights.begin(), fights.end() - kKeptFights);
    std::string text = FightsToJson(fights);
    // Long fights on a fast display: the oldest go first, so the file stays one a read takes whole.
    while (text.size() > kMostFileBytes && fights.size() > 1) {
        fights.erase(fights.begin());
        text = FightsToJson(fights);
    }
    // Only the new fight is left here and it is still too large. Nothing is written.
    if (text.size() > kMostFileBytes) {
        rt.log.Warning("This fight is too long to keep for watching again");
        return false;
    }
    if (!rt.storage.WriteText(file::kFights, text)) return false;
    return true;
}

std::string WhyNotReplayable(engine::Runtime& rt, const FightRecord& fight) {
    // A replay runs the game's own code again, so it is offered only to the version that made the
    // record.
    if (fight.version != rt.system.version) {
        std::string why = rt.text.Get("fight.replayOtherVersion");
        // The 9 below is the length of "{version}". A translation without the placeholder is shown
        // as it is.
        if (std::size_t at = why.find("{version}"); at != std::string::npos)
            why.replace(at, 9, fight.version);
        return why;
    }
    if (!SceneOfMode(fight.mode) || fight.frames.empty() || fight.random == Zero() || fight.looks == Zero())
        return rt.text.Get("fight.replayBroken");
    return {};
}

bool WatchAgain(engine::Runtime& rt, const FightRecord& fight, engine::Notice* notice) {
    if (std::string why = WhyNotReplayable(rt, fight); !why.empty()) {
        rt.log.Warning("Not replayed: " + why);
        if (notice) notice->Show("replay", why);
        return false;
    }
    // The record is copied, since the caller's may belong to a tape in the scene about to be
    // replaced. It must be parked before the load is asked for.
    Pending() = {fight, rt.time.frameCount};
    // The new scene starts at normal speed, whatever scale the finished fight left behind.
    rt.SetTimeScale(1);
    rt.scenes.LoadScene(SceneOfMode(fight.mode));
    return true;
}

std::optional<FightRecord> TakeReplay(const engine::Runtime& rt, std::string_view mode) {
    PendingReplay& pending = Pending();
    std::optional<FightRecord> fight;
    // The request is good for its own frame and the next: asked in frame 100, it can be taken in
    // 100 or 101 but not in 102.
    if (pending.fight && pending.fight->mode == mode && rt.time.frameCount <= pending.askedInFrame + 1)
        fight = std::move(pending.fight);
    // Cleared even when it was not taken, so an old request cannot turn a later, ordinary fight
    // into a replay.
    pending.fight.reset();
    return fight;
}

// PlayBack opens the sandbox until its scene unloads, so the sandbox itself serves as the sign of
// a replay.
bool Replaying(const engine::Runtime& rt) {
    return rt.storage.InSandbox();
}

engine::GameObject& MakeReplayMarks(engine::GameObject& canvas, const engine::RectDef& rect) {
    engine::Runtime& rt = canvas.runtime();
    auto& marks = engine::MakePanel(canvas, "ReplayMarks", {.rect = rect, .active = false});
    // The text ends 128 short of the right edge and the button begins 120 short of it, which
    // leaves a gap of 8.
    engine::MakeLabel(
        marks, "ReplayText",
        {.rect = {.anchor = engine::Anchor::Left, .pos = {12, 0}, .size = {rect.size.x - 140, 56}},
         .key = "fight.replay",
         .fontSize = 26,
         .bold = true,
         .color = {1, 0.86f, 0.35f, 1},
         .align = engine::TextAlign::Left});
    auto& speed = engine::MakeButton(
        marks, "SpeedButton",
        {.rect = {.anchor = engine::Anchor::Right, .pos = {-8, 0}, .size = {112, rect.size.y - 12}},
         .key = "fight.speedUp",
         .fontSize = 32});
    speed.AddListener([&rt, &speed] {
        // Switches between speeds 1 and 2, going by the runtime's present speed and not by a flag
        // of its own.
        const int next = rt.FrameSpeed() == 1 ? 2 : 1;
        rt.SetFrameSpeed(next);
        // The button offers the other speed.
        if (auto* label = speed.gameObject().GetChild(0)->GetComponent<engine::Label>()) {
            label->key = next == 1 ? "fight.speedUp" : "fight.speedNormal";
            label->text = rt.text.Get(label->key);
        }
    });
    return marks;
}

// [SECTION] the tape ---------------------------------------------------------------------------------------

void FightTape::Wire(Setup setup) {
    // The button stays hidden until Update finds a recording or a record to offer.
    setup_ = std::move(setup);
    if (setup_.watchAgain) setup_.watchAgain->SetActive(false);
}

void FightTape::PlayBack(engine::Scene& scene, FightRecord fight) {
    engine::Runtime& rt = runtime();
    // Must come before the writes and deletes below, which would otherwise change the player's own
    // saves.
    rt.SandboxUntilUnloaded(scene);
    // Goes through the names the scene listed, not those in the record, so a stored fight cannot
    // touch other files. A name the record lacks is deleted, so the scene finds it absent as it
    // was then.
    for (const std::string& name : setup_.saves) {
        auto it = fight.saves.find(name);
        if (it != fight.saves.end() && it->second)
            rt.storage.WriteText(name, *it->second);
        else
            rt.storage.Delete(name);
    }
    for (const std::string& key : setup_.counters) {
        auto it = fight.counters.find(key);
        if (it != fight.counters.end())
            rt.prefs.SetInt(key, it->second);
        else
            rt.prefs.DeleteKey(key);
    }
    // Moved last, because the loops above still read the record. From here on Start, PressStart
    // and Record treat this tape as a replay.
    replay_ = std::move(fight);
}

void FightTape::Start() {
    if (replay_) StartRoutine(Play());
}

engine::Routine FightTape::Play() {
    engine::Runtime& rt = runtime();
    if (setup_.replayMarks) setup_.replayMarks->SetActive(true);
    playing_ = true;
    // The scene's own start steps have run: the sides hold their first roosters.
    if (setup_.place) setup_.place(*replay_);
    // The picks land at the end of the frame; the start button is ready in the next.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    auto* rect =
        setup_.startButton ? setup_.startButton->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        rt.log.Error("Replay: the scene has no start button to press");
        co_return;
    }
    // Pressed as a finger presses it, in the first recorded frame.
    rt.input.Click(rect->CanvasRect().Center());
    // Hands over the recorded frame lengths; the wait below ends when none are left to play.
    rt.PlayFrames(replay_->frames);
    co_await engine::Until([&rt] { return rt.FramesToPlay() == 0; });
    // The last recorded frame: from here the picture is the fight's own, and the scene goes on as a
    // result screen does.
    playing_ = false;
    if (setup_.replayMarks) setup_.replayMarks->SetActive(false);
    playedBack_ = true;
    rt.log.Info("Replay over");
}

// Wraps the start of a fight, both live and replayed. `press` does the starting and `began` tells
// whether it worked. The generators and the physics phase are saved or restored before `press`, so
// whatever it draws comes out the same both times.
void FightTape::PressStart(const std::function<void()>& press, const std::function<bool()>& began) {
    engine::Runtime& rt = runtime();
    FightRecord at;
    if (replay_) {
        if (!rt.random.Restore(replay_->random) || !rt.looks.Restore(replay_->looks))
            rt.log.Error("Replay: the record's generators cannot be put back");
        rt.SetPhysicsPhase(replay_->physicsPhase);
    } else {
        at.version = rt.system.version;
        at.mode = setup_.mode;
        at.random = rt.random.Save();
        at.looks = rt.looks.Save();
        at.physicsPhase = rt.PhysicsPhase();
        for (const std::string& name : setup_.saves) {
            engine::FileRead read = rt.storage.Read(name);
            at.saves[name] =
                read.outcome == engine::ReadOutcome::Ok ? std::optional(read.text) : std::nullopt;
        }
        for (const std::string& key : setup_.counters)
            if (rt.prefs.HasKey(key)) at.counters[key] = rt.prefs.GetInt(key);
    }
    press();
    // A press that starts nothing drops the snapshot, and an earlier finished record stays
    // available.
    if (!began()) {
        if (replay_) rt.log.Error("Replay: the fight did not begin as it did");
        return;
    }
    // Runs for live and replayed fights alike, so both go on from the same staging.
    if (setup_.restage) setup_.restage();
    if (replay_) return;
    if (setup_.describe) setup_.describe(at);
    record_ = std::move(at);
    recording_ = true;
    // Until Finish sets this again, Record offers nothing from the unfinished tape.
    whole_ = false;
    tail_ = 0;
}

void FightTape::Update() {
    engine::Runtime& rt = runtime();
    if (setup_.watchAgain) {
        // Shown during recording too, since WatchAgainButton can close the record early.
        const bool show = Record() != nullptr || recording_;
        if (setup_.watchAgain->ActiveSelf() != show) setup_.watchAgain->SetActive(show);
    }
    if (playing_) ShareThePlaceWithTheNotice();
    // A frame of a held game steps no time and is not one of the fight's.
    if (!recording_ || rt.Held()) return;
    // The unscaled length is kept, so slow motion and freezes are not baked into the steps.
    record_.frames.push_back(rt.time.unscaledDeltaTime);
    // The same limit FramesFrom applies, so a record that is kept can also be read back. Going one
    // frame over discards the whole fight, as a cut one would stop before its result.
    if (record_.frames.size() > kMostFrames) {
        rt.log.Warning("This fight runs too long to keep for watching again");
        recording_ = false;
        record_ = {};
        return;
    }
    // Recording runs on for kTailSeconds of visible result, so the replay shows the outcome as
    // well.
    if (setup_.resultPanel && setup_.resultPanel->ActiveInHierarchy()) {
        tail_ += rt.time.unscaledDeltaTime;
        // The small allowance covers rounding in the sum of frame lengths, which could otherwise
        // cost one more frame.
        if (tail_ >= kTailSeconds - 1e-6) Finish();
    }
}

// The marks and the notice share one place on the screen: a notice (the advert pays nothing in a replay)
// hides the marks while it shows, and is cleared after a while so the banner and its speed button return.
void FightTape::ShareThePlaceWithTheNotice() {
    if (!setup_.replayMarks || !setup_.notice || !setup_.notice->line) return;
    const bool noticeUp = !setup_.notice->line->text.empty();
    // Counts only unbroken showing: an empty line sets the time back to zero.
    noticeUp_ = noticeUp ? noticeUp_ + runtime().time.unscaledDeltaTime : 0;
    if (noticeUp && noticeUp_ >= kReplayNoticeSeconds) {
        setup_.notice->ClearAll();
        noticeUp_ = 0;
    }
    // The line is read again because ClearAll may just have emptied it, and the marks can then
    // return in the same frame.
    const bool marks = setup_.notice->line->text.empty();
    if (setup_.replayMarks->ActiveSelf() != marks) setup_.replayMarks->SetActive(marks);
}

void FightTape::Finish() {
    recording_ = false;
    // Set before the file is written, so the fight can still be watched from memory when storing
    // it fails.
    whole_ = true;
    engine::Runtime& rt = runtime();
    if (KeepFight(rt, record_))
        rt.log.Info("Fight kept for watching again (" + std::to_string(record_.frames.size()) + " frames)");
}

// A replay offers its own record again, so it can be watched repeatedly. The pointer leads into
// this tape and must not outlive it.
const FightRecord* FightTape::Record() const {
    if (replay_) return &*replay_;
    return whole_ ? &record_ : nullptr;
}

void FightTape::WatchAgainButton() {
    if (recording_) Finish();  // watched again before the result had been up long: the record ends here
    if (const FightRecord* fight = Record()) WatchAgain(runtime(), *fight, setup_.notice);
}

}  // namespace roost
