#include "tutorial/TutorialPointer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "tutorial/TutorialScript.h"

namespace roost {

namespace {
constexpr engine::Color kGold{1, 0.8f, 0.25f, 1};

// The steps and what each one talks about.
std::vector<TutorialPointer::Mark> DefaultMarks() {
    return {{3, {"PickPanel"}},
            {TutorialScript::kSideStep, {"Frame6/BlueButton", "Frame6/RedButton"}, true},
            {TutorialScript::kSidesLockedStep, {"SidePanel"}},
            {TutorialScript::kStartStep, {"StartButton"}},
            {TutorialScript::kCageShownStep, {"HawlaPanel"}, false, true},
            {TutorialScript::kCageStep, {"HawlaPanel/Cage"}, false, true},
            {TutorialScript::kPickAgainStep, {"PickPanel"}}};
}
}  // namespace

const TutorialPointer::Mark* TutorialPointer::MarkAt(int step) const {
    auto it = std::find_if(marks.begin(), marks.end(), [step](const Mark& m) { return m.step == step; });
    return it == marks.end() ? nullptr : &*it;
}

void TutorialPointer::Update() {
    engine::Runtime& rt = runtime();
    const int step = tutorial ? tutorial->DialogueCount() : -1;
    if (cage) cage->interactable = step >= TutorialScript::kCageStep;
    // "Tap the cage!" only once he asks for it, and only until the cage is open.
    if (cageHint && step < TutorialScript::kCageStep) cageHint->SetActive(false);
    if (cageHint && step == TutorialScript::kCageStep && !hintShown_) {
        cageHint->SetActive(true);
        hintShown_ = true;
    }

    // The union of the targets that are on screen now.
    bool any = false;
    engine::Rect around{};
    const Mark* mark = MarkAt(step);
    if (mark) {
        for (const std::string& path : mark->targets) {
            // "Holder/Child": the holder by its name, then the child under it.
            const auto slash = path.find('/');
            engine::GameObject* target = rt.Find(path.substr(0, slash));
            if (target && slash != std::string::npos) target = target->FindChild(path.substr(slash + 1));
            if (!target || !target->ActiveInHierarchy()) continue;
            auto* rect = target->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            engine::Rect r = rect->CanvasRect();
            if (!any) {
                around = r;
            } else {
                float x0 = std::min(around.x, r.x), y0 = std::min(around.y, r.y);
                float x1 = std::max(around.x + around.w, r.x + r.w),
                      y1 = std::max(around.y + around.h, r.y + r.h);
                around = {x0, y0, x1 - x0, y1 - y0};
            }
            any = true;
        }
    }
    if (frame && frame->ActiveSelf() != any) frame->SetActive(any);
    if (!any) {
        if (arrow && arrow->ActiveSelf()) arrow->SetActive(false);
        return;
    }

    clock_ += rt.time.unscaledDeltaTime;
    const float phase = std::sin(2 * std::numbers::pi_v<float> * clock_ / kBobSeconds);
    // Asked for calm motion, the arrow stands still; the frame's glow still breathes, which moves nothing.
    const float bob = rt.access.reducedMotion ? 0.0f : phase;
    // The frame and the arrow are placed in the canvas's own units, but what hangs from the left of a
    // full-screen widget is moved in past a notch on wide phones: that move is taken back here.
    const float inset = rt.ui.SideInset();
    if (auto* r = frame ? frame->GetComponent<engine::RectTransform>() : nullptr) {
        // Around the marked widgets, but never past the screen's edge (a panel standing on the bottom).
        const engine::Vec2 canvas = rt.ui.CanvasSize();
        const float x0 = std::max(0.0f, around.x - kMargin), y0 = std::max(0.0f, around.y - kMargin);
        const float x1 = std::min(canvas.x, around.x + around.w + kMargin);
        const float y1 = std::min(canvas.y, around.y + around.h + kMargin);
        r->Set({.anchor = engine::Anchor::TopLeft, .pos = {x0 - inset, y0}, .size = {x1 - x0, y1 - y0}});
    }
    if (auto* img = frame ? frame->GetComponent<engine::Image>() : nullptr)
        img->color = {kGold.r, kGold.g, kGold.b, 0.12f + 0.06f * phase};
    if (auto* r = arrow ? arrow->GetComponent<engine::RectTransform>() : nullptr) {
        const bool below = mark->arrowBelow;
        if (mark->arrowBeside) {
            const float x = around.x - kMargin - 64;
            r->Set({.anchor = engine::Anchor::TopLeft,
                    .pos = {x + kBobHeight * bob - inset, around.y + around.h / 2 - 28},
                    .size = {60, 56}});
        } else {
            const float y = below ? around.y + around.h + kMargin + 4 : around.y - kMargin - 60;
            r->Set(
                {.anchor = engine::Anchor::TopLeft,
                 .pos = {around.x + around.w / 2 - 30 - inset, y + kBobHeight * bob * (below ? -1.0f : 1.0f)},
                 .size = {60, 56}});
        }
        if (auto* label = arrow->GetComponent<engine::Label>())
            label->text = mark->arrowBeside ? "\u25B6" : below ? "\u25B2" : "\u25BC";
        // Never over Mang Tonyo's words: where they leave the arrow no room (larger words fill his panel),
        // the frame alone marks the target.
        engine::Rect still = r->CanvasRect();  // where it stands between bobs
        const float moved = kBobHeight * bob * (mark->arrowBeside || !below ? 1.0f : -1.0f);
        (mark->arrowBeside ? still.x : still.y) -= moved;
        const bool show = !CoversWords(still, step, mark->arrowBeside);
        if (arrow->ActiveSelf() != show) arrow->SetActive(show);
    }
}

bool TutorialPointer::CoversWords(engine::Rect at, int step, bool beside) const {
    // Wherever its bob takes it.
    const float bob = runtime().access.reducedMotion ? 0.0f : kBobHeight;
    if (beside) {
        at.x -= bob;
        at.w += 2 * bob;
    } else {
        at.y -= bob;
        at.h += 2 * bob;
    }
    auto over = [&at](const engine::GameObject* o) {
        const auto* box = o && o->ActiveInHierarchy() ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!box) return false;
        const engine::Rect w = box->CanvasRect();
        const float across = std::min(at.x + at.w, w.x + w.w) - std::max(at.x, w.x);
        const float down = std::min(at.y + at.h, w.y + w.h) - std::max(at.y, w.y);
        return across > kTouching && down > kTouching;
    };
    const engine::GameObject* frames = tutorial ? tutorial->refs().howToPlayPanel : nullptr;
    const engine::GameObject* frameNow = frames ? frames->GetChild(static_cast<std::size_t>(step)) : nullptr;
    if (over(frameNow ? frameNow->FindChild("Text") : nullptr)) return true;
    return std::any_of(keepClear.begin(), keepClear.end(), over);
}

// The pointer keeps the addresses of `tutorial` and `cage`, so both must outlive it. `cage` may be
// null, and cageHint is not set here; Update skips whichever is missing.
TutorialPointer& MakeTutorialPointer(engine::GameObject& canvas, const TutorialScript& tutorial,
                                     engine::Button* cage) {
    auto& holder =
        engine::MakeWidget(canvas, "TutorialPointer", {.anchor = engine::Anchor::Stretch, .size = {0, 0}});
    // The component sits on the holder and not on the frame or arrow, which start inactive and
    // which Update switches on and off.
    auto& pointer = holder.AddComponent<TutorialPointer>();
    pointer.marks = DefaultMarks();
    pointer.tutorial = &tutorial;
    pointer.cage = cage;
    // The frame lies over the widgets it marks, so it must not block input, or the player could
    // not press them.
    pointer.frame = &engine::MakePanel(holder, "PointerFrame",
                                       {.rect = {.anchor = engine::Anchor::TopLeft, .size = {10, 10}},
                                        .color = {kGold.r, kGold.g, kGold.b, 0.25f},
                                        .blocksInput = false,
                                        .active = false});
    auto& arrow = engine::MakeLabel(holder, "PointerArrow",
                                    {.rect = {.anchor = engine::Anchor::TopLeft, .size = {60, 56}},
                                     .text = "\u25BC",
                                     .fontSize = 52,
                                     .bold = true,
                                     .color = kGold});
    arrow.gameObject().SetActive(false);
    pointer.arrow = &arrow.gameObject();
    return pointer;
}

}  // namespace roost
