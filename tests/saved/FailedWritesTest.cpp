// Every saver of the game under each kind of failed write, on the real screens: whatever failed, what the
// game holds in memory, what the file holds and what the screen says agree. A failed directory flush after
// the rename is a save; a failed rename or a full disk is not, and the player is told in the screen's own
// words. The scripts act as the player; the fault sits in the storage's test hook, out of the scripts' reach.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>

#include "devtools/ScriptRunner.h"
#include "engine/Runtime.h"
#include "flow/LoadingTarget.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

// Runs each saver of the game against each fault, a fresh game every time: eight savers by three
// faults, so 24 runs. A run plays the set-up script with storage working, installs a hook that
// fails one step for one file, plays the single act under test, removes the hook and then checks
// file, screen and preferences. Which checks apply depends on whether the fault still leaves the
// new text as the file. The scripts of one run share a runtime, so game state carries over from
// set-up to act to checks.
struct Fault {
    const char* what;
    // Compared with the step name that storage passes to its hook, so the spelling must match
    // exactly; a name that never matches would let every write succeed.
    const char* step;
    int error;
    // Picks between whenSaved and whenNot. Rename and full disk share the same expectations, since
    // both leave the old text in place.
    bool saved;  // whether the new text is the file afterwards
};
constexpr Fault kFaults[] = {
    {"directory flush", "syncdir", EIO, true},
    {"rename", "rename", EIO, false},
    {"full disk", "write", ENOSPC, false},
};

// The scripts run in the order setUp, act, then one of the two checks. Whatever act relies on must
// be saved in setUp, because the fault is in force during act.
struct Saver {
    const char* what;
    const char* file;  // the only file whose writes fail
    const char* setUp;
    const char* act;
    const char* whenSaved;
    const char* whenNot;
};

// The amounts show which write failed. The stake takes 2500 to 2400 and a win pays 200, so a lost
// payout leaves 2400: the stake was saved during set-up and stands. A roll costs 500, and when the
// grant fails instead of the gold, the purse must still end at 1000, with no prize and no roll
// counted. The seeds fix the random outcomes the checks name, such as the win and the Peklat
// prize.
const Saver kSavers[] = {
    {"the match's stake", "SaveData.json",
     "pref set FirstCounter int 1\nload Game\nclick RedPeklat\nclick BlueYare\nseed 7", "click StartButton",
     R"s(expect file SaveData.json "{\"myGold\":2400}"
expect text GoldText "2400"
expect active IntroPanel yes)s",
     R"s(expect file SaveData.json "{\"myGold\":2500}"
expect text GoldText "2500"
expect text NoticeText "Gold not saved"
expect active PickPanel yes
expect timescale 1
wait 3
expect active IntroPanel no)s"},
    {"the match's payout", "SaveData.json",
     "pref set FirstCounter int 1\nload Game\nclick RedPeklat\nclick BlueYare\nseed 7\nclick StartButton",
     "wait 25",
     R"s(expect text LoseText "YOU WIN"
expect file SaveData.json "{\"myGold\":2600}"
expect text GoldText "2600")s",
     R"s(expect text LoseText "YOU WIN"
expect file SaveData.json "{\"myGold\":2400}"
expect text GoldText "2400"
expect text NoticeText "Gold not saved")s"},
    {"the gold advert", "SaveData.json",
     "pref set FirstCounter int 1\nload Game\nwait 1.5\nads next finished", "click AdsButton\nframes 1",
     R"s(expect file SaveData.json "{\"myGold\":3000}"
expect text GoldText "3000"
expect interactable AdsButton no
expect pref RoundAds 0)s",
     R"s(expect file SaveData.json "{\"myGold\":2500}"
expect text GoldText "2500"
expect text NoticeText "Gold not saved"
expect pref Cooldown missing
expect interactable AdsButton yes)s"},
    {"a gacha roll's gold", "SaveData.json",
     "file write SaveData.json \"{\\\"myGold\\\":1000}\"\nload GachaScene\nseed 2", "click RollButton",
     R"s(expect file SaveData.json "{\"myGold\":500}"
expect text GoldText "500"
expect file PeklatAttack.json exists
expect pref Rolls 1
expect text TitleText "Peklat")s",
     R"s(expect file SaveData.json "{\"myGold\":1000}"
expect text GoldText "1000"
expect file PeklatAttack.json missing
expect pref Rolls missing
expect text NoticeText "Gold not saved"
expect active RollAgainButton no)s"},
    {"the gacha's grant", "PeklatAttack.json",
     "file write SaveData.json \"{\\\"myGold\\\":1000}\"\nload GachaScene\nseed 2", "click RollButton",
     R"s(expect file SaveData.json "{\"myGold\":500}"
expect file PeklatAttack.json exists
expect pref Rolls 1)s",
     R"s(expect file SaveData.json "{\"myGold\":1000}"
expect text GoldText "1000"
expect file PeklatAttack.json missing
expect pref Rolls missing
expect text NoticeText "Prize not saved")s"},
    {"arcade food", "GinawAttack.json",
     R"s(seed 5
file write GinawAttack.json "{\"roosterName\":\"GinawAttack\",\"roosterLevel\":1,\"levelNumerator\":3,\"levelDenominator\":10,\"healthPoints\":10.0,\"attackDmgPoints\":1.0}"
load ArcadeScene
click GinawButton
click Enemy0
click UpgradeButton)s",
     "click Food0",
     R"s(expect file GinawAttack.json "{\"roosterName\":\"GinawAttack\",\"roosterLevel\":1,\"levelNumerator\":4,\"levelDenominator\":10,\"healthPoints\":10.0,\"attackDmgPoints\":1.0}"
expect text Canvas/UpgradePanel/UpgradeBox/LevelSlider/Text "Rooster Level (4 / 10)"
expect active Canvas/UpgradePanel/UpgradeBox/FoodPanel/Food0/Bowl no)s",
     R"s(expect file GinawAttack.json "{\"roosterName\":\"GinawAttack\",\"roosterLevel\":1,\"levelNumerator\":3,\"levelDenominator\":10,\"healthPoints\":10.0,\"attackDmgPoints\":1.0}"
expect text Canvas/UpgradePanel/UpgradeBox/LevelSlider/Text "Rooster Level (3 / 10)"
expect active Canvas/UpgradePanel/UpgradeBox/FoodPanel/Food0/Bowl yes
expect interactable Food0 yes
expect text FeedHint "Food not saved: it is still in the bowl")s"},
    {"settings", "Settings.json",
     "ram 8192\nload SampleScene\nclick MainMenu/TitleScreen/CornerRow/SettingsButton\nchoose "
     "LanguageDropdown 1",
     "click SaveButton",
     R"s(expect file Settings.json "{\"volumeValue\":0.5,\"language\":\"tl\",\"quality\":\"high\"}"
expect text NoticeText "Na-save ang settings")s",
     R"s(expect file Settings.json "{\"volumeValue\":0.5,\"language\":\"en\",\"quality\":\"high\"}"
expect text NoticeText "Settings not saved"
expect text MainMenu/TitleScreen/PlayButton "PLAY")s"},
    {"a preference (the roll count)s", "preferences.json",
     "file write SaveData.json \"{\\\"myGold\\\":1000}\"\nload GachaScene\nseed 9", "click RollButton",
     R"s(expect pref Rolls 1
expect text RollText "Total Rolls: 1"
expect active SaveNoticePanel no)s",
     R"s(expect pref Rolls missing
expect text RollText "Total Rolls: 0"
expect active SaveNoticePanel yes
expect text SaveNoticeText "Progress not saved: the device refused the write")s"},
};

struct GameRun {
    // Declared before the runtime so that it is destroyed after it: members go in reverse order,
    // and the folder must outlast the game that saves into it.
    TempDir dir;
    std::unique_ptr<engine::Runtime> rt;
    std::ostringstream out;
    GameRun() {
        // The target scene is static and outlives a runtime, so it is cleared before each game and
        // again in the destructor; otherwise one run's target could reach the next.
        LoadingTarget::sceneName.reset();
        auto config = GameConfig(dir.str(), 1, 8192);
        config.logToStderr = false;
        rt = std::make_unique<engine::Runtime>(std::move(config));
        RegisterScenes(rt->scenes);
        PrepareRuntime(*rt);
    }
    ~GameRun() { LoadingTarget::sceneName.reset(); }
    // Each call makes a new runner on the same runtime. Output gathers in one stream, so a failure
    // in the checks also prints what the set-up and the act wrote.
    void Script(const std::string& text, const std::string& name) {
        devtools::ScriptRunner runner(*rt);
        runner.out = &out;
        EXPECT_EQ(runner.RunText(text, name), 0) << out.str();
    }
};

TEST(FailedWrites, MemoryDiskAndScreenAgreeForEverySaver) {
    for (const Saver& saver : kSavers) {
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(saver.what) + ", " + fault.what);
            GameRun run;
            run.Script(saver.setUp, "set-up");
            // Limits the fault to one file, so an act that saves several fails at the chosen one.
            // This is how the roll's gold and its grant are told apart, though both click
            // RollButton.
            run.rt->storage.faultOnlyFor = saver.file;
            // Returning true lets a step go ahead and false makes it fail. With the rename fault,
            // for example, the write step passes and only the rename is refused.
            run.rt->storage.faultHook = [&fault](const std::string& step) {
                if (step != fault.step) return true;
                // Set just before returning false, so the storage finds the same error code a real
                // failed call would leave.
                errno = fault.error;
                return false;
            };
            run.Script(saver.act, "act");
            // Removed before the checks, so that anything saved while they wait is not refused as
            // well and the result shows the act's failure alone.
            run.rt->storage.faultHook = nullptr;
            // The purses count up to a new amount in half a second.
            run.Script(std::string("wait 0.6\n") + (fault.saved ? saver.whenSaved : saver.whenNot), "after");
        }
    }
}

}  // namespace
}  // namespace roost::test
