/*
 * Runs the arcade fight from its scene references: intro, random attacks, critical-hit freeze and
 * rooster progress files. BeginFight plays the intro, then hands over to CoinFlipAttacks, which
 * picks a side and lets its rooster strike. CriticalPanelDelay stops game time while its panel is
 * up, which also holds back the attack loop's wait. Wire has to come before the updates and
 * routines, since they use the references directly.
 */
#include "arcade/ArcadeGameManager.h"

#include "arcade/ArcadeRoosterScript.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "fight/CameraShake.h"
#include "fight/Chicken.h"
#include "fight/FightSounds.h"
#include "saved/SaveFiles.h"

namespace roost {

namespace {
// The rooster on a side is the anchor's first child.
engine::GameObject* RoosterOn(engine::GameObject* anchor) {
    // Null when the side has no rooster; the callers test for that.
    return anchor->GetChild(0);
}

}  // namespace

void ArcadeGameManager::Refs::List(engine::WiringCheck& check) const {
    check("p1", p1);
    check("p2", p2);
    check("MainCritPanel", MainCritPanel);
    // CriticalPanelDelay indexes this list with a row's arcadePanel, so it needs one panel for
    // each place in the table.
    check("critPanels", critPanels, static_cast<std::size_t>(ArcadePanelCount()));
    // Two entries, because ShowDefaultPortrait picks index 0 for the player and 1 for the enemy.
    check("LeftandRightRoosterImg", LeftandRightRoosterImg, 2);
    check("levelSlider", levelSlider);
    check("blueSideHPSlider", blueSideHPSlider);
    check("redSideHPSlider", redSideHPSlider);
    check("introPanel", introPanel);
    check("introTimeline", introTimeline);
    check("BlueSidePanelAnimator", BlueSidePanelAnimator);
    check("RedSidePanelAnimator", RedSidePanelAnimator);
    check("enemySelectContent", enemySelectContent);
    check("cameraShake", cameraShake);
    check("sounds", sounds);
}

void ArcadeGameManager::Wire(const Refs& refs) {
    refs_ = refs;
    engine::CheckWiring(runtime(), "ArcadeGameManager", refs_);
}

// --- start and tick ----------------------------------------------------------------------------------------

void ArcadeGameManager::Start() {
    engine::Runtime& rt = runtime();
    // The flag is static and outlives the controller, so one left set by an earlier fight is
    // cleared here.
    isPlaying = false;
    // The scale belongs to the runtime. If it were still 0 from a critical panel, waits in game
    // time would not end.
    rt.SetTimeScale(1);
    rt.prefs.SetInt(pref::kProgress, kStartProgress);
    progressionNumber = rt.prefs.GetInt(pref::kProgress);
    CreateFileData();
}

void ArcadeGameManager::Update() {
    OpenEnemyLadder();
    ShowIntroRooster(refs_.p1, refs_.BlueSidePanelAnimator);
    ShowIntroRooster(refs_.p2, refs_.RedSidePanelAnimator);
}

void ArcadeGameManager::OpenEnemyLadder() {
    // Entry 0 is left as the scene built it. With progressionNumber 5, entries 1 to 4 are opened;
    // a shorter list ends the loop early. Buttons are only ever opened here, and
    // ArcadeButton::Update then shows the change.
    for (std::int32_t i = 1; i < progressionNumber; ++i) {
        engine::GameObject* entry = refs_.enemySelectContent->GetChild(static_cast<std::size_t>(i));
        if (!entry) break;
        if (auto* button = entry->GetComponent<engine::Button>()) button->interactable = true;
    }
}

void ArcadeGameManager::ShowIntroRooster(engine::GameObject* anchor, engine::Animator* panelAnimator) {
    engine::GameObject* rooster = RoosterOn(anchor);
    if (!rooster || !panelAnimator) return;
    std::optional<RoosterKind> kind = KindOfTag(rooster->tag);
    // A tag that matches no kind gives no controller, and the panel keeps the one it has.
    engine::AnimatorControllerPtr controller = kind ? IntroController(*kind) : nullptr;
    // Giving the same controller again would restart its clip every frame and freeze the portrait.
    if (controller && controller != panelAnimator->Controller()) panelAnimator->SetController(controller);
}

// --- fight routines ----------------------------------------------------------------------------------------

engine::Routine ArcadeGameManager::BeginFight() {
    refs_.introPanel->SetActive(true);
    refs_.introTimeline->SetActive(true);
    co_await engine::Seconds(kIntroSeconds);
    refs_.introPanel->SetActive(false);
    refs_.introTimeline->SetActive(false);
    // Must be set before the loop starts, as CoinFlipAttacks tests it first and would otherwise
    // return without an attack.
    isPlaying = true;
    co_await CoinFlipAttacks();
}

engine::Routine ArcadeGameManager::CoinFlipAttacks() {
    engine::Runtime& rt = runtime();
    while (isPlaying) {
        engine::GameObject* attacker = nullptr;
        if (rt.random.Range(0, 2) == 1) {
            // The side is recorded before the strike because ShowDefaultPortrait reads it to
            // choose the portrait and the rooster.
            atkSide = AttackSide::Enemy;
            attacker = RoosterOn(refs_.p2);
        } else {
            atkSide = AttackSide::Player;
            attacker = RoosterOn(refs_.p1);
        }
        // A side with no rooster, or one without the script, loses its turn, but the wait below
        // still runs.
        if (auto* script = attacker ? attacker->GetComponent<ArcadeRoosterScript>() : nullptr)
            script->RoosterAttack();
        // Counted in game time, so a critical panel's 1.5 s freeze stretches this 2 s gap to about
        // 3.5 s of real time. isPlaying is looked at again only after the wait, so clearing it
        // ends the loop at the next turn.
        co_await engine::Seconds(kTurnSeconds);
    }
}

void ArcadeGameManager::ShowDefaultPortrait() {
    bool enemy = atkSide == AttackSide::Enemy;
    engine::GameObject* portrait = refs_.LeftandRightRoosterImg[enemy ? 1 : 0];
    engine::GameObject* rooster = RoosterOn(enemy ? refs_.p2 : refs_.p1);
    portrait->SetActive(true);
    auto* image = portrait->GetComponent<engine::Image>();
    auto* drawn = rooster ? rooster->GetComponent<engine::SpriteRenderer>() : nullptr;
    // The picture the rooster shows right now: the animator's frame when it has set one.
    if (image && drawn) image->sprite = drawn->animSprite ? drawn->animSprite : drawn->sprite;
    // The shared panel wears the striker's own slash banner, finished like the other kinds' panels.
    std::optional<RoosterKind> kind = rooster ? KindOfTag(rooster->tag) : std::nullopt;
    // Index 0 is the shared panel, the same place CriticalPanelDelay tests before calling this
    // method.
    auto* banner = refs_.critPanels[0]->GetComponent<engine::Image>();
    if (!banner || !kind) return;
    // If the kind has no such sprite, the banner keeps its present look.
    if (engine::SpritePtr art = runtime().resources.GetSprite(std::string("critpanel_") + ArtNameOf(*kind))) {
        banner->sprite = art;
        banner->style = engine::ImageStyle::Sprite;
        banner->color = {1, 1, 1, 1};
    }
}

engine::Routine ArcadeGameManager::CriticalPanelDelay(std::optional<RoosterKind> striker) {
    engine::Runtime& rt = runtime();
    // Stops game time, so from here on only a wait in real time can finish.
    rt.SetTimeScale(0);
    refs_.MainCritPanel->SetActive(true);
    // The plain kinds' row stands for a striker outside the kinds.
    const KindRow& row = RowOf(striker.value_or(RoosterKind::Black));
    refs_.critPanels[static_cast<std::size_t>(row.arcadePanel)]->SetActive(true);
    // Only the shared panel needs filling in with the striker's picture and banner; the other
    // panels are shown as built.
    if (row.arcadePanel == 0) ShowDefaultPortrait();
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (source) {
        source->clip = rt.resources.GetClip(row.arcadeSound);
        source->Play();
    }
    refs_.sounds->Play(FightCue::Critical);

    // A wait in game time would never end here, because the scale is 0 until the last line of this
    // routine.
    co_await engine::RealSeconds(kCritPanelSeconds);

    // Every panel and portrait is hidden, whichever was opened, so the routine need not remember
    // its choice and the next critical starts with all of them off.
    for (engine::GameObject* panel : refs_.critPanels) panel->SetActive(false);
    for (engine::GameObject* portrait : refs_.LeftandRightRoosterImg) portrait->SetActive(false);
    refs_.MainCritPanel->SetActive(false);
    refs_.cameraShake->CameraShakeTrigger();
    rt.SetTimeScale(1);
}

// --- rooster files -----------------------------------------------------------------------------------------

void ArcadeGameManager::CreateFileData() {
    engine::Runtime& rt = runtime();
    for (const std::string& stemName : fileNames) {
        const std::string name = stem::FileOf(stemName);
        if (rt.storage.Exists(name)) {
            rt.log.Info("Didn't save, file exist");
            continue;
        }
        // WriteRecord gives back the written text, or nothing on failure. A failed stem is logged
        // and the loop goes on to the next one.
        if (auto written = WriteRecord(rt, name, RoosterData::Initial(stemName)))
            dataToJson = *written;
        else
            rt.log.Error(name + " could not be created");
    }
}

bool ArcadeGameManager::SaveRoosterDataFile(const std::string& fileName) {
    engine::Runtime& rt = runtime();
    // Reading takes the stem itself, while the write below needs the file name made from it by
    // stem::FileOf.
    std::optional<RoosterData> read = ReadRoosterFile(rt, fileName);
    if (!read) {
        rt.log.Error("Error: No file found");
        return false;
    }
    // The fed record is a separate value, so the record as read is still at hand for the gauge if
    // the write fails.
    RoosterData fed = FeedOneFood(*read);
    std::optional<std::string> written = WriteRecord(rt, stem::FileOf(fileName), fed);
    if (!written) {
        // The old file is intact: show what it still holds rather than food that was not saved.
        rt.log.Error("Food not saved for " + fileName);
        ShowLevelGauge(rt, refs_.levelSlider, *read);
        return false;
    }
    // Reached only after a successful write, so dataToJson never holds text that failed to save.
    dataToJson = *written;
    ShowLevelGauge(rt, refs_.levelSlider, fed);
    return true;
}

}  // namespace roost
