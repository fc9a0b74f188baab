// A fight watched again: the same fight to its last frame, in this process and in a fresh one reading the
// kept fights file, with nothing on disk moved; a fight of another version refused, a damaged file set aside.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "betting/GameManager.h"
#include "engine/App.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "fight/Replay.h"
#include "saved/SaveFiles.h"
#include "saved/SaveNames.h"
#include "shell/Game.h"
#include "support/Headless.h"
#include "support/RoostBinary.h"

namespace roost {
namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string output;
};

Result RunRoost(const std::string& args) {
    Result r;
    FILE* pipe = popen((std::string(ROOST_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The pixels of a PNG, or none.
std::vector<Uint32> Pixels(const fs::path& png, int& w, int& h) {
    std::vector<Uint32> out;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return out;
    w = s->w;
    h = s->h;
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + w);
    }
    SDL_FreeSurface(s);
    return out;
}

// How many pixels differ between two pictures of one size; -1 when they cannot be compared.
long DifferingPixels(const fs::path& a, const fs::path& b) {
    int wa = 0, ha = 0, wb = 0, hb = 0;
    std::vector<Uint32> pa = Pixels(a, wa, ha), pb = Pixels(b, wb, hb);
    if (pa.empty() || wa != wb || ha != hb) return -1;
    long n = 0;
    for (std::size_t i = 0; i < pa.size(); ++i) n += pa[i] != pb[i];
    return n;
}

// Every file of the data folder: its bytes and its modification time to the nanosecond.
std::map<std::string, std::pair<std::string, long long>> FolderState(const fs::path& dir) {
    std::map<std::string, std::pair<std::string, long long>> state;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        std::string bytes;
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        state[fs::relative(entry.path(), dir).string()] = {
            bytes, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
    }
    return state;
}

// The real game headless, drawn off-screen at 1280x720, in a data folder of its own.
struct Game {
    test::TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::App> app;
    explicit Game(std::uint64_t seed = 11) {
        GameManager::sabong_isPlaying = false;
        auto config = GameConfig(dir.str(), seed, 8192);
        config.logToStderr = false;
        rt = std::make_unique<engine::Runtime>(std::move(config));
        RegisterScenes(rt->scenes);
        PrepareRuntime(*rt);
        rt->prefs.SetInt(pref::kFirstCounter, 1);
        app = std::make_unique<engine::App>(*rt, engine::AppOptions{.headless = true});
        EXPECT_TRUE(app->Open());
    }
    ~Game() { (void)TakeReplay(*rt, kMatchMode); }
    void Load(const std::string& scene) {
        rt->scenes.LoadNow(scene);
        rt->Step();
    }
    void Press(const std::string& name) {
        engine::GameObject* o = rt->Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<engine::Button>()->Click();
        rt->Step();
    }
    // A finger's press: handled in the next frame, where a player's press is.
    void Tap(const std::string& name) {
        engine::GameObject* o = rt->Find(name);
        ASSERT_NE(o, nullptr) << name;
        rt->input.Click(o->GetComponent<engine::RectTransform>()->CanvasRect().Center());
        rt->Step();
    }
    FightTape& Tape() const { return *rt->Find("GameManager")->GetComponent<FightTape>(); }
    // Steps until `done`, at most `seconds` of real time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 120) {
        for (int i = 0; i < seconds * 60 && !done(); ++i) rt->Step();
        return done();
    }
    bool HasLog(const std::string& part) const {
        for (const auto& line : rt->log.Lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
};

// A fight of the mode played to the end of its record (the result up for a moment), kept on disk.
void PlayFight(Game& g, const std::string& mode) {
    if (mode == kMatchMode) {
        g.Load("Game");
        g.Press("RedPeklat");
        g.rt->StepSeconds(0.7);  // a pause between picks: no frame of it reaches the fight
        g.Press("BlueYare");
        g.rt->StepSeconds(1.3);
        g.Tap("StartButton");
    } else {
        ASSERT_TRUE(GrantRooster(*g.rt, stem::kGinaw));
        g.Load("ArcadeScene");
        g.Press("GinawButton");
        g.Press("Enemy0");
        g.rt->StepSeconds(0.9);
        g.Tap("FightButton");
    }
    ASSERT_TRUE(g.Tape().Recording());
    ASSERT_TRUE(g.StepUntil([&] { return g.Tape().Record() != nullptr; }));
}

class ReplayOfMode : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplayOfMode, EndsOnTheFightsOwnLastFrameHereAndInAFreshProcess) {
    const std::string mode = GetParam();
    Game g;
    PlayFight(g, mode);
    const fs::path original = g.dir.path() / "original.png", again = g.dir.path() / "again.png",
                   fresh = g.dir.path() / "fresh.png";
    ASSERT_TRUE(g.app->Screenshot(original.string()));

    g.Press("WatchAgainButton");  // the scene comes again at the end of this frame
    g.rt->Step();
    ASSERT_TRUE(g.Tape().PlayingBack());
    ASSERT_TRUE(g.StepUntil([&] { return g.Tape().PlayedBack(); }));
    ASSERT_TRUE(g.app->Screenshot(again.string()));
    EXPECT_EQ(DifferingPixels(original, again), 0) << mode << ": watched again in the same run";
    if (const char* keep = std::getenv("ROOST_REPLAY_SHOTS"))
        for (const fs::path& shot : {original, again})
            fs::copy_file(shot, fs::path(keep) / (mode + "-" + shot.filename().string()),
                          fs::copy_options::overwrite_existing);

    // Another process, another data folder: only the fights file goes with it.
    test::TempDir other;
    fs::copy_file(g.dir.path() / file::kFights, other.path() / "kept.json");
    Result r =
        RunRoost("--headless --size 1280x720 --data-dir " + (other.path() / "data").string() + " --replay " +
                 (other.path() / "kept.json").string() + " --screenshot " + fresh.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(DifferingPixels(original, fresh), 0) << mode << ": --replay in a fresh process\n" << r.output;
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplayOfMode, ::testing::Values(kMatchMode, kArcadeMode));

TEST(Replay, MovesNoGoldCountsNothingAndTouchesNoFile) {
    Game g;
    g.Load("SampleScene");  // the menu's first start writes the settings: before, not during, the replay
    PlayFight(g, kMatchMode);
    PlayFight(g, kMatchMode);  // a second fight: the streak and the gold have moved from their first values
    const auto before = FolderState(g.dir.path());
    const int streak = g.rt->prefs.GetInt(pref::kWinStreak), best = g.rt->prefs.GetInt(pref::kHighScore),
              rounds = g.rt->prefs.GetInt(pref::kRoundAds);
    const std::int32_t gold = ReadRecord<PlayerStats>(*g.rt, file::kSaveData).record.myGold;

    g.Press("WatchAgainButton");
    g.rt->Step();
    ASSERT_TRUE(g.StepUntil([&] { return g.Tape().PlayedBack(); }));
    // In the replay the stake and the payout happen as they did, in the sandbox only.
    engine::GameObject* panel = g.rt->Find("WinnerPanel");
    EXPECT_TRUE(panel && panel->ActiveInHierarchy());
    g.rt->StepSeconds(4);
    EXPECT_EQ(FolderState(g.dir.path()), before) << "a replay wrote, moved or touched a file";

    // Back on the menu the counters and the gold are what they were.
    g.Press("BackButton");
    g.rt->StepFrames(3);
    EXPECT_FALSE(Replaying(*g.rt));
    EXPECT_EQ(g.rt->prefs.GetInt(pref::kWinStreak), streak);
    EXPECT_EQ(g.rt->prefs.GetInt(pref::kHighScore), best);
    EXPECT_EQ(g.rt->prefs.GetInt(pref::kRoundAds), rounds);
    EXPECT_EQ(ReadRecord<PlayerStats>(*g.rt, file::kSaveData).record.myGold, gold);
    EXPECT_EQ(FolderState(g.dir.path()), before);
}

TEST(Replay, AFightOfAnotherVersionIsRefusedInBothLanguages) {
    Game g;
    PlayFight(g, kMatchMode);
    std::vector<FightRecord> fights = ReadFights(*g.rt);
    ASSERT_EQ(fights.size(), 1u);
    fights[0].version = "0.0.1-old";
    ASSERT_TRUE(g.rt->storage.WriteText(file::kFights, FightsToJson(fights)));

    std::map<std::string, std::string> said;
    for (const char* language : {"en", "tl"}) {
        g.rt->text.SetLanguage(language);
        said[language] = WhyNotReplayable(*g.rt, fights[0]);
        EXPECT_NE(said[language].find("(0.0.1-old)"), std::string::npos)
            << language << ": " << said[language];
    }
    EXPECT_NE(said["en"], said["tl"]) << "the Filipino line is the English one";
    g.rt->text.SetLanguage("en");
    EXPECT_FALSE(WatchAgain(*g.rt, fights[0]));
    g.rt->Step();
    EXPECT_EQ(g.rt->scenes.ActiveSceneName(), "Game");
    EXPECT_FALSE(Replaying(*g.rt));

    // The result panel's own "Watch again" says why on the match's notice place.
    const std::string recorded = g.Tape().Record()->version;
    g.rt->system.version = "9.9.9-new";
    g.Press("WatchAgainButton");
    g.rt->Step();
    EXPECT_FALSE(Replaying(*g.rt));
    const engine::GameObject* line = g.rt->Find("NoticeText");
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->GetComponent<engine::Label>()->text.find("(" + recorded + ")"), std::string::npos);

    Result r = RunRoost("--headless --data-dir " + (g.dir.path() / "cli").string() + " --replay " +
                        (g.dir.path() / file::kFights).string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("another version of the game (0.0.1-old)"), std::string::npos) << r.output;
}

TEST(Replay, ADamagedFightsFileIsSetAsideAndTheGameGoesOn) {
    Game g;
    ASSERT_TRUE(g.rt->storage.WriteText(file::kFights, "{\"fights\": [{\"version\": 3"));
    EXPECT_TRUE(ReadFights(*g.rt).empty());
    EXPECT_TRUE(g.HasLog("Fights.json is damaged"));
    EXPECT_FALSE(fs::exists(g.dir.path() / file::kFights));
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(g.dir.path()))
        keptAside = keptAside || entry.path().filename().string().rfind("Fights.json.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);

    // The player is told once, on the next screen; a fight after it is kept in a fresh file, and can be
    // watched again.
    g.Load("Game");
    g.Press("SaveNoticeOk");
    PlayFight(g, kMatchMode);
    EXPECT_EQ(ReadFights(*g.rt).size(), 1u);
    g.Press("WatchAgainButton");
    g.rt->Step();
    EXPECT_TRUE(g.Tape().PlayingBack());

    // Given on the command line, a damaged file is named and nothing plays.
    const fs::path damaged = g.dir.path() / "damaged.json";
    std::ofstream(damaged) << "{\"fights\": [{\"version\": 3";
    Result r = RunRoost("--headless --data-dir " + (g.dir.path() / "cli").string() + " --replay " +
                        damaged.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("is damaged"), std::string::npos) << r.output;
}

TEST(Replay, OnlyTheLastFewFightsAreKept) {
    Game g;
    FightRecord fight;
    fight.version = g.rt->system.version;
    fight.mode = kMatchMode;
    fight.frames = {1.0f / 60};
    for (int i = 0; i < static_cast<int>(kKeptFights) + 2; ++i) {
        fight.enemy = i;
        ASSERT_TRUE(KeepFight(*g.rt, fight));
    }
    std::vector<FightRecord> kept = ReadFights(*g.rt);
    ASSERT_EQ(kept.size(), kKeptFights);
    EXPECT_EQ(kept.front().enemy, 2);
    EXPECT_EQ(kept.back().enemy, static_cast<int>(kKeptFights) + 1);
}

}  // namespace
}  // namespace roost
