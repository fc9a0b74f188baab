// The practice pen, top to bottom as the player sees it: the ring with the sparring rooster, the way back
// and the round's numbers, the joystick beside the ring on the left and the attack button on the right, the
// countdown; then the screens that come and go: the rooster choice, the end of a round, the pause.
//
// [SECTION] scene data        assets/data/pen.json
// [SECTION] world             camera, backgrounds, ground, sparring rooster, sounds
// [SECTION] controls          joystick and attack button beside the ring
// [SECTION] rooster choice
// [SECTION] end of a round
#include "pen/PenScene.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/DataFile.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/UiBuild.h"
#include "fight/CameraShake.h"
#include "fight/Chicken.h"
#include "fight/Cockpit.h"
#include "fight/FightSounds.h"
#include "fight/PauseVeil.h"
#include "fight/RingView.h"
#include "fight/RoosterTemplates.h"
#include "flow/MenuBackKey.h"
#include "pen/FixedJoystick.h"
#include "pen/PenGameManager.h"
#include "pen/PenText.h"
#include "pen/RoosterControls.h"
#include "pen/RoosterEnemy.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
using engine::Anchor;
using engine::GameObject;
namespace palette = engine::palette;

constexpr engine::Color kGold{1, 0.86f, 0.35f, 1};
constexpr engine::Color kVeil{0, 0, 0, 0.6f};

// [SECTION] scene data -------------------------------------------------------------------------------------

struct PenData {
    // These defaults stand when the file cannot be read, or for a single value that is absent, not
    // a number or out of range. They match the defaults in PenGameManager.
    float roundSeconds = 30;
    int countdownFrom = 3;
    float moveSpeed = 3;
    float ringHalfWidth = 3.2f;
    // One distance serves both birds: the player's rooster starts at -startX and the sparring one
    // at +startX.
    float startX = 2.2f;  // either side of the centre
    float groundY = -2.6f;
    engine::Color sparringTint{0.93f, 0.78f, 0.52f, 1};  // straw: a practice bird, not a fighter
};

// Starts from the built-in values and overwrites them one by one, so a bad entry costs only itself
// and the rest of the file still counts.
PenData ReadPenData(engine::Runtime& rt) {
    PenData d;
    engine::DataObject read = engine::ReadDataObject(rt, "data/pen.json", "the pen uses its built-in values");
    if (!read) return d;
    const engine::Json& j = *read;
    // The bounds are inclusive and tested on the double, before the cast to the field's own type.
    // For `countdownFrom`, 9.5 is refused with a warning, while 3.7 passes and is cut to 3. An
    // absent or non-numeric key keeps the default without a warning.
    auto number = [&](const char* key, auto& out, double lo, double hi) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number()) return;
        double v = it->get<double>();
        if (v >= lo && v <= hi)
            out = static_cast<std::remove_reference_t<decltype(out)>>(v);
        else
            rt.log.Warning(std::string("data/pen.json: ") + key +
                           " is out of range; the built-in value is used");
    };
    number("roundSeconds", d.roundSeconds, 5, 300);
    // 0 is allowed and means no countdown; the upper bound keeps the figure to one digit.
    number("countdownFrom", d.countdownFrom, 0, 9);
    number("moveSpeed", d.moveSpeed, 0.5, 20);
    number("ringHalfWidth", d.ringHalfWidth, 2.5, 6);
    number("startX", d.startX, 1.2, 6);
    number("groundY", d.groundY, -4.5, 0);
    // Has to follow both reads, since either value may come from the file. A startX of 5 with a
    // half width of 3.2 becomes 3.2, so neither bird starts outside the ring.
    d.startX = std::min(d.startX, d.ringHalfWidth);
    return d;
}

// Every kind, the two plain ones owned by everybody, the others once their file exists.
struct PenRooster {
    RoosterKind kind;
    // When set, the file named by stem::FileOf() for this stem decides ownership: BuildPick()
    // checks only that it exists, not what is in it.
    const char* stem;  // nullptr: always owned
};
// The order here is the order of the buttons from left to right, and the first owned entry gets
// the focus. BuildPick() takes its spacing from the table's size, but the box's width is written
// for five entries.
constexpr PenRooster kPenRoosters[] = {{RoosterKind::Black, nullptr},
                                       {RoosterKind::White, nullptr},
                                       {RoosterKind::Peklat, stem::kPeklat},
                                       {RoosterKind::Ginaw, stem::kGinaw},
                                       {RoosterKind::Yare, stem::kYare}};

// [SECTION] world ------------------------------------------------------------------------------------------

// Returns the camera.
GameObject& BuildWorld(engine::Scene& scene, const PenData& data, PenGameManager::Refs& refs) {
    // Besides building the scenery, this fills `refs.enemy` and `refs.sounds`, both of which
    // PenGameManager::Wire() needs.
    engine::Runtime& rt = scene.runtime();
    GameObject& camera = BuildCockpit(scene, data.groundY);
    camera.AddComponent<CameraShake>();
    {
        // The sparring bird keeps to its own path: it is moved by its steps, not pushed, and the player's
        // rooster walks up to it rather than bumping it along.
        auto& sparring = scene.CreateObject("SparringRooster");
        sparring.localPosition = {data.startX, data.groundY, 0};
        // The same template as a player's rooster, but with RoosterEnemy added in place of
        // RoosterControls. The callback is the only place where the component is at hand, so it
        // stores the pointer in `refs` for the code below.
        RoosterTemplate(RoosterKind::White, [&](GameObject& root) {
            auto& enemy = root.AddComponent<RoosterEnemy>();
            enemy.ringHalfWidth = data.ringHalfWidth;
            enemy.groundY = data.groundY;
            enemy.tint = data.sparringTint;
            refs.enemy = &enemy;
        }).build(sparring);
        sparring.name = "SparringRooster";
        if (auto* body = sparring.GetComponent<engine::Rigidbody2D>()) body->isKinematic = true;
        if (auto* collider = sparring.GetComponent<engine::CircleCollider2D>()) collider->isTrigger = true;
        // The tint goes both to the enemy component above and straight to the sprite; change it
        // through `data.sparringTint` so that the two stay equal.
        if (auto* sprite = sparring.GetComponent<engine::SpriteRenderer>()) sprite->color = data.sparringTint;
    }
    // Gives the enemy a canvas in the world rather than on the screen, so it has to wait until the
    // callback above has set `refs.enemy`.
    if (refs.enemy) refs.enemy->numbers = &engine::MakeWorldCanvas(scene, "PenNumbers", 10);
    refs.sounds = &MakeFightSounds(scene);
    auto& music = scene.CreateObject("Music").AddComponent<engine::AudioSource>();
    music.clip = rt.resources.GetClip("match_tune");
    music.loop = true;
    music.playOnAwake = true;
    return camera;
}

// [SECTION] controls ---------------------------------------------------------------------------------------

void BuildScoreboard(GameObject& canvas, PenGameManager::Refs& refs) {
    auto& board = engine::MakePanel(canvas, "Scoreboard",
                                    {.rect = {.anchor = Anchor::Top, .pos = {0, 16}, .size = {560, 80}}});
    // Cells are 176 wide and 182 apart, which leaves 6 units between them; the three span 540 of
    // the board's 560. They carry no text key because ShowNumbers() writes their text.
    auto cell = [&](const char* name, float x, engine::Color color) -> engine::Label* {
        return &engine::MakeLabel(board, name,
                                  {.rect = {.anchor = Anchor::Center, .pos = {x, 0}, .size = {176, 60}},
                                   .fontSize = 30,
                                   .bold = true,
                                   .color = color});
    };
    refs.timeText = cell("TimeText", -182, palette::kText);
    refs.hitsText = cell("HitsText", 0, kGold);
    refs.bestText = cell("BestText", 182, palette::kText);
}

void BuildControls(GameObject& canvas, const RingSides& sides, PenGameManager& gm,
                   PenGameManager::Refs& refs) {
    // Both sides share one frame and one caption layout, mirrored by the anchor, so a change of
    // size here moves the stick and the attack button alike.
    for (bool left : {true, false}) {
        GameObject& side = engine::MakeWidget(
            canvas, left ? "StickSide" : "AttackSide",
            {.anchor = left ? Anchor::BottomLeft : Anchor::BottomRight, .pos = {0, -16}, .size = {300, 290}});
        PlaceBesideRing(side, left, sides);
        // The caption fills the lowest 40 units; the stick and the button sit 48 units up, which
        // keeps 8 clear above it.
        engine::MakeLabel(side, "Caption",
                          {.rect = {.anchor = Anchor::StretchBottom, .pos = {0, 0}, .size = {0, 40}},
                           .key = left ? "pen.walk" : "pen.attack",
                           .fontSize = 24,
                           .bold = true});
        if (left) {
            // The base must be a raycast target: FixedJoystick takes hold only when the hit test
            // returns the base or one of its children.
            auto& base =
                engine::MakeImage(side, "Joystick",
                                  {.rect = {.anchor = Anchor::Bottom, .pos = {0, -48}, .size = {210, 210}},
                                   .sprite = "pen_stick_base",
                                   .raycastTarget = true});
            auto& stick = base.gameObject().AddComponent<FixedJoystick>();
            // The knob has to be a child of the base, since the stick moves it by its anchored
            // position, with zero as its resting place.
            stick.knob = &engine::MakeImage(base.gameObject(), "Knob",
                                            {.rect = {.size = {104, 104}}, .sprite = "pen_stick_knob"})
                              .gameObject();
            // Counted from the middle of the base to the middle of the knob. The knob is 52 from
            // centre to edge, so at a full push it reaches 122, which is 17 past the base's own
            // 105.
            stick.travel = 70;
            refs.joystick = &stick;
        } else {
            // Starts switched off; Steer() turns it on for the running part of a round only. The
            // click asks for the player's rooster each time instead of keeping a pointer, because
            // every pick destroys the old rooster and makes a new one, and before the first pick
            // there is none.
            refs.attackButton =
                &engine::MakeButton(side, "AttackButton",
                                    {.rect = {.anchor = Anchor::Bottom, .pos = {0, -48}, .size = {200, 200}},
                                     .color = {1, 1, 1, 1},
                                     .style = engine::ImageStyle::Sprite,
                                     .sprite = "pen_attack",
                                     .interactable = false,
                                     .onClick = [&gm] {
                                         if (RoosterControls* controls = gm.Player())
                                             controls->RoosterAttack();
                                     }});
        }
    }
}

// [SECTION] rooster choice ---------------------------------------------------------------------------------

GameObject& BuildPick(engine::Runtime& rt, GameObject& canvas, PenGameManager& gm) {
    // The panel is not made inactive, unlike the result panel, so the pen opens on the choice. The
    // back key also reads this panel's active state to decide where to go.
    auto& veil = engine::MakePanel(canvas, "PickPanel", {.color = kVeil, .style = engine::ImageStyle::Solid});
    // At a large text size the box takes more of the screen: wider kind buttons for their names, room for
    // the how-to's extra lines (each number below is per unit of text scale above normal).
    constexpr float kButtonGrowth = 56;  // a kind button's width, for its name on one line
    constexpr float kNameGrowth = 30;    // the name's line, and the button with it
    constexpr float kHowToGrowth = 170;  // the how-to's lines
    // The row of buttons grows by five times the button growth, the box by 120 less, which uses up
    // some of the spare margin. At normal size the row is 748 wide in a box of 840; at a text
    // scale of 1.5 it is 888 in 920.
    auto& box =
        engine::MakePanel(veil, "PickBox",
                          {.rect = {.anchor = Anchor::Center,
                                    .size = {840, 500},
                                    .textGrowBy = {5 * kButtonGrowth - 120, kNameGrowth + kHowToGrowth}},
                           .color = {0.23f, 0.13f, 0.06f, 1}});
    engine::MakeLabel(box, "Title",
                      {.rect = {.anchor = Anchor::Top, .pos = {0, 18}, .size = {780, 56}},
                       .key = "pen.pickTitle",
                       .fontSize = 40,
                       .bold = true});
    // The button width of 140 plus a gap of 12.
    const float step = 152;
    // Centres the row: five buttons give -304, so their centres lie at -304, -152, 0, 152 and 304.
    const float left = -step * (static_cast<float>(std::size(kPenRoosters)) - 1) / 2;
    // The index of the middle button, 2 for five entries; it may be fractional, which keeps an
    // even number of buttons centred too.
    const float middle = (static_cast<float>(std::size(kPenRoosters)) - 1) / 2;
    bool first = true;
    for (std::size_t i = 0; i < std::size(kPenRoosters); ++i) {
        const PenRooster& r = kPenRoosters[i];
        // Checked once, while the scene is built: a rooster gained later shows as owned only when
        // the scene is built again.
        const bool owned = !r.stem || rt.storage.Exists(stem::FileOf(r.stem));
        const std::string art = ArtNameOf(r.kind);
        // Each button moves outward by its distance from the middle one times the growth, so the
        // gaps stay at 12. At a text scale of 2 the first moves by -112 and the second by -56,
        // which is just the 56 units by which each has widened. The click keeps its own copy of
        // the kind.
        engine::Button& button =
            engine::MakeButton(box, std::string(ControllerNameOf(r.kind)) + "Button",
                               {.rect = {.anchor = Anchor::Top,
                                         .pos = {left + step * static_cast<float>(i), 92},
                                         .size = {140, 176},
                                         .textGrowBy = {kButtonGrowth, kNameGrowth},
                                         .textMove = {(static_cast<float>(i) - middle) * kButtonGrowth, 0}},
                                .color = {0.42f, 0.25f, 0.12f, 1},
                                .interactable = owned,
                                .onClick = [&gm, kind = r.kind] { gm.PickRooster(kind); }});
        GameObject& b = button.gameObject();
        // Relies on the button's label being its first child, so it has to run before the picture
        // and the lock are added.
        if (GameObject* label = b.GetChild(0)) {  // the name, under the picture
            auto* rect = label->GetComponent<engine::RectTransform>();
            rect->Set({.anchor = Anchor::StretchBottom,
                       .pos = {0, -6},
                       .size = {-8, 40},
                       .textGrowBy = {0, kNameGrowth}});
            auto* l = label->GetComponent<engine::Label>();
            // The button was made without a key, so the key and its present text are both set by
            // hand here.
            l->key = "betting.kind." + art;
            l->text = rt.text.Get(l->key);
            l->fontSize = 28;
        }
        engine::MakeImage(b, "Picture",
                          {.rect = {.anchor = Anchor::Top, .pos = {0, 8}, .size = {120, 120}},
                           .sprite = "portrait_" + art});
        // The button is already off through `interactable`; the panel and the padlock only show
        // why, and the panel is told not to block input.
        if (!owned) {
            auto& lock =
                engine::MakePanel(b, "Lock", {.color = {0.08f, 0.04f, 0.02f, 0.7f}, .blocksInput = false});
            engine::MakeImage(
                lock, "Padlock",
                {.rect = {.anchor = Anchor::Top, .pos = {0, 36}, .size = {56, 56}}, .sprite = "icon_lock"});
        }
        // Only one button may take the first focus. As the first table entry is always owned, some
        // button always gets it.
        if (owned && first) {
            button.focusFirst = true;
            first = false;
        }
    }
    // Begins 14 units below the buttons, which end at 268, and moves down as they grow taller. It
    // ends at 392, 6 above the back button; the box grows by the same 200 per unit of text scale
    // as this label's lower edge, so that gap holds at every size. The seconds are read now, so
    // `gm.roundSeconds` must be set before this function is called; a fraction is cut off.
    engine::MakeLabel(box, "HowTo",
                      {.rect = {.anchor = Anchor::Top,
                                .pos = {0, 282},
                                .size = {780, 110},
                                .textGrowBy = {5 * kButtonGrowth - 120, kHowToGrowth},
                                .textMove = {0, kNameGrowth}},
                       .text = PenText(rt, "pen.howTo", static_cast<int>(gm.roundSeconds)),
                       .fontSize = 22});
    // From the choice, back means out of the pen; the result's back button only returns to this
    // choice.
    engine::MakeButton(box, "BackButton",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {0, -22}, .size = {240, 80}},
                        .key = "shell.back",
                        .color = palette::kPanel,
                        .icon = "icon_back",
                        .onClick = [&gm] { gm.LeavePen(); }});
    return veil;
}

// [SECTION] end of a round ---------------------------------------------------------------------------------

void BuildResult(GameObject& canvas, PenGameManager& gm, PenGameManager::Refs& refs) {
    // Built inactive; Round() shows it when the time is up and hides it again when a round starts.
    auto& veil = engine::MakePanel(canvas, "ResultPanel",
                                   {.color = kVeil, .style = engine::ImageStyle::Solid, .active = false});
    refs.resultPanel = &veil;
    // Its two buttons widen with the player's text size, for their labels on one line, and the box with
    // them.
    constexpr float kButtonGrowth = 140;
    // At normal size the two buttons leave 60 units between them and 10 to each edge of the box.
    // At a text scale of 1.5 each is 330 wide, its centre moved from 160 to 195, and the box is
    // 740, so both distances are unchanged.
    auto& box = engine::MakePanel(
        veil, "ResultBox",
        {.rect = {.anchor = Anchor::Center, .size = {600, 440}, .textGrowBy = {2 * kButtonGrowth, 0}},
         .color = {0.23f, 0.13f, 0.06f, 1}});
    engine::MakeLabel(box, "Title",
                      {.rect = {.anchor = Anchor::Top, .pos = {0, 18}, .size = {540, 56}},
                       .key = "pen.timeUp",
                       .fontSize = 40,
                       .bold = true});
    // Has no key because Round() writes it, choosing between the singular and the plural text.
    refs.resultHitsText =
        &engine::MakeLabel(box, "ResultHitsText",
                           {.rect = {.anchor = Anchor::Top, .pos = {0, 84}, .size = {540, 80}},
                            .fontSize = 60,
                            .bold = true,
                            .color = kGold});
    // This label and the one below are left active, but their panel is hidden, and Round() sets
    // both before it shows the panel. They never appear together: this one needs a saved best, the
    // other a failed save.
    auto& best = engine::MakeLabel(box, "NewBestText",
                                   {.rect = {.anchor = Anchor::Top, .pos = {0, 176}, .size = {540, 60}},
                                    .key = "pen.newBest",
                                    .fontSize = 40,
                                    .bold = true,
                                    .color = {1, 0.95f, 0.5f, 1}});
    best.gameObject().AddComponent<engine::Animator>().SetController(
        canvas.runtime().resources.LoadController("Animators/Pulse"));
    refs.newBest = &best.gameObject();
    auto& notSaved = engine::MakeLabel(box, "NotSavedText",
                                       {.rect = {.anchor = Anchor::Top, .pos = {0, 244}, .size = {540, 60}},
                                        .key = "pen.notSaved",
                                        .fontSize = 22,
                                        .color = {1, 0.55f, 0.45f, 1}});
    refs.notSaved = &notSaved.gameObject();
    // The focus goes here, so confirming straight away starts another round with the same rooster.
    engine::MakeButton(box, "PlayAgainButton",
                       {.rect = {.anchor = Anchor::Bottom,
                                 .pos = {-160, -28},
                                 .size = {260, 84},
                                 .textGrowBy = {kButtonGrowth, 0},
                                 .textMove = {-kButtonGrowth / 2, 0}},
                        .key = "pen.playAgain",
                        .onClick = [&gm] { gm.PlayAgainButton(); }})
        .focusFirst = true;
    // The mirror image of the button above, moving right where that one moves left; change the two
    // together.
    engine::MakeButton(box, "BackButton",
                       {.rect = {.anchor = Anchor::Bottom,
                                 .pos = {160, -28},
                                 .size = {260, 84},
                                 .textGrowBy = {kButtonGrowth, 0},
                                 .textMove = {kButtonGrowth / 2, 0}},
                        .key = "shell.back",
                        .color = palette::kPanel,
                        .icon = "icon_back",
                        .onClick = [&gm] { gm.BackToPickButton(); }});
}
}  // namespace

// Builds everything around one `refs` that the helpers fill in as they go, then hands it to the
// manager at the end. The order matters: the manager needs its numbers before the choice is built,
// and the back key needs the finished choice panel.
void BuildPenScene(engine::Scene& scene) {
    engine::Runtime& rt = scene.runtime();
    const PenData data = ReadPenData(rt);
    PenGameManager::Refs refs;
    GameObject& camera = BuildWorld(scene, data, refs);

    auto& gmObject = scene.CreateObject("GameManager");
    auto& gm = gmObject.AddComponent<PenGameManager>();
    // The manager gets the checked values before any widget is made, because BuildPick() writes
    // the round's length into its how-to text.
    gm.roundSeconds = data.roundSeconds;
    gm.countdownFrom = data.countdownFrom;
    gm.moveSpeed = data.moveSpeed;
    gm.ringHalfWidth = data.ringHalfWidth;
    gm.playerStartX = -data.startX;
    gm.enemyStartX = data.startX;
    gm.groundY = data.groundY;

    GameObject& canvas = engine::MakeCanvas(scene, "Canvas");
    // Shown over the ring, this button breaks off a round and returns to the choice; it does not
    // leave the pen.
    engine::MakeButton(canvas, "BackButton",
                       {.rect = {.anchor = Anchor::TopLeft, .pos = {16, 16}, .size = {80, 80}},
                        .color = palette::kPanel,
                        .icon = "icon_back",
                        .onClick = [&gm] { gm.BackToPickButton(); }});
    BuildScoreboard(canvas, refs);
    // Both birds, wherever they walk in the ring, stand clear of the controls at every screen shape.
    const RingSides sides{.holdWidth = RingHoldWidth(data.ringHalfWidth), .minWidth = 230, .maxWidth = 300};
    BuildControls(canvas, sides, gm, refs);
    // Must follow BuildControls(), which makes this widget, and the name must match the one given
    // there: if it is not found, the camera is simply not set up to hold the ring in view.
    if (GameObject* stickSide = canvas.FindChild("StickSide"))
        HoldRingInView(camera, *stickSide, sides, data.groundY);
    // Its text comes from Round(); PenGameManager::Start() hides it until the first countdown.
    refs.countdownText = &engine::MakeLabel(
        canvas, "CountdownText",
        // Higher as its figures grow, so they stay over the birds' heads.
        {.rect = {.anchor = Anchor::Center, .pos = {0, -60}, .size = {420, 180}, .textMove = {0, -120}},
         .fontSize = 140,
         .bold = true,
         .color = kGold});
    refs.pickPanel = &BuildPick(rt, canvas, gm);
    BuildResult(canvas, gm, refs);
    MakePauseVeil(canvas);

    // Back goes one step back: from a round (or its end) to the choice, from the choice out of the pen.
    auto& backKey = gmObject.AddComponent<MenuBackKey>();
    // Copies the panel's pointer rather than referring to `refs`, which is a local that ends with
    // this function. For the same reason the handler has to be set after BuildPick() has filled in
    // that pointer.
    backKey.onNothingOpen = [&gm, pick = refs.pickPanel] {
        if (pick->ActiveSelf())
            gm.LeavePen();
        else
            gm.BackToPickButton();
    };
    // Comes last because Wire() copies `refs` and checks it at once, then hooks into the enemy; a
    // reference filled in after this line would never reach the manager.
    gm.Wire(refs);
}

}  // namespace roost
