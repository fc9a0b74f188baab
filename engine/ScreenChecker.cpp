// [SECTION] problems and their lines
// [SECTION] what is on screen: exposed pressables, labels, pictures
// [SECTION] the checks at one size
// [SECTION] exploring: fresh runs, presses, states
#include "engine/ScreenChecker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>

#include "engine/Runtime.h"
#include "engine/detail/ScriptObjects.h"
#include "engine/detail/TextCache.h"

namespace engine {

// --- [SECTION] problems --------------------------------------------------------------------------------

std::string ScreenProblem::Line() const {
    return scene + " " + path + ": " + kind + ": " + detail + " (" + where + ")";
}

ScreenChecker::ScreenChecker(ScreenCheckOptions options) : options_(std::move(options)) {
    log_.echoToStderr = false;
}

ScreenChecker::~ScreenChecker() = default;

void ScreenChecker::Report(ScreenProblem problem) {
    // The same fault shows in every state that keeps the widget; it is told once, where it was first seen.
    std::string size = problem.where.substr(0, problem.where.find(' '));
    std::string key = problem.kind + '\x1f' + problem.scene + '\x1f' + problem.path + '\x1f' +
                      problem.detail + '\x1f' + size;
    if (reported_.insert(key).second) problems_.push_back(std::move(problem));
}

// --- [SECTION] what is on screen -----------------------------------------------------------------------

namespace {

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

std::string RectText(Rect r) {
    return Num(r.w) + "x" + Num(r.h) + " at (" + Num(r.x) + "," + Num(r.y) + ")";
}

Selectable* SelectableOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        if (auto* s = o->GetComponent<Selectable>(); s && s->enabled) return s;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

struct Pressable {
    Selectable* widget;
    Rect rect;
};

// Active pressables a finger reaches somewhere (not wholly under a panel). Other pressables are looked
// through, so one button lying on another still counts as there: that is the overlap to report. Dimmed ones
// count too, as they are still there to be pressed by mistake.
std::vector<Pressable> ExposedPressables(const Runtime& rt) {
    std::vector<UiDrawItem> items = rt.ui.CollectScreen();
    auto reaches = [&](const Selectable* s, Vec2 at) {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            auto* g = dynamic_cast<const Graphic*>(it->widget);
            if (it->openList || !g || !g->raycastTarget || !it->rect.Contains(at)) continue;
            const Selectable* owner = SelectableOf(&const_cast<GameObject&>(g->gameObject()));
            if (owner == s) return true;
            if (!owner) return false;  // a panel over it
        }
        return false;
    };
    std::vector<Pressable> out;
    for (const UiDrawItem& item : items) {
        if (item.openList) continue;
        GameObject& o = const_cast<GameObject&>(item.widget->gameObject());
        auto* s = o.GetComponent<Selectable>();
        if (!s || !s->enabled || !o.ActiveInHierarchy()) continue;
        if (std::any_of(out.begin(), out.end(), [s](const Pressable& p) { return p.widget == s; })) continue;
        Rect r = o.GetComponent<RectTransform>()->CanvasRect();
        const Vec2 points[] = {r.Center(),
                               {r.x + r.w * 0.2f, r.y + r.h * 0.5f},
                               {r.x + r.w * 0.8f, r.y + r.h * 0.5f},
                               {r.x + r.w * 0.5f, r.y + r.h * 0.2f},
                               {r.x + r.w * 0.5f, r.y + r.h * 0.8f}};
        if (std::any_of(std::begin(points), std::end(points), [&](Vec2 p) { return reaches(s, p); }))
            out.push_back({s, r});
    }
    return out;
}

bool Inside(Rect inner, Rect outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack && inner.y + inner.h <= outer.y + outer.h + slack;
}

Rect Intersection(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Letters in any script; the marks of U+2000..U+2FFF (arrows, shapes, dashes) are no words to translate.
bool HasLetters(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xE2) {
            i += 2;  // a three-byte mark
            continue;
        }
        if (std::isalpha(c) || c >= 0x80) return true;
    }
    return false;
}

// The fixed words of a table text: "LVL {0}" gives "LVL". A label built from it contains them.
std::vector<std::string> FixedPieces(const std::string& value) {
    std::vector<std::string> pieces;
    std::string piece;
    bool inPlaceholder = false;
    for (char c : value) {
        if (c == '{') {
            inPlaceholder = true;
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else if (c == '}') {
            inPlaceholder = false;
        } else if (!inPlaceholder) {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    std::erase_if(pieces, [](const std::string& p) { return !HasLetters(p); });
    return pieces;
}

// A text set by code reads as translated when it is, or holds, a text of the language's table.
bool InTable(const std::string& text, const Localization::TextTable& table) {
    for (const auto& [key, value] : table) {
        if (value == text) return true;
        for (const std::string& piece : FixedPieces(value))
            if (piece.size() >= 3 && text.find(piece) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// --- [SECTION] the checks at one size ------------------------------------------------------------------

void ScreenChecker::CheckAt(Runtime& rt, ScreenSize size, const std::string& where) {
    rt.ui.SetScreenAspect(static_cast<float>(size.width) / static_cast<float>(size.height));
    const Vec2 canvas = rt.ui.CanvasSize();
    const Rect screen{0, 0, canvas.x, canvas.y};
    // Pixels per unit in the game's part of the screen (below the banner's strip when it shows).
    const float s = static_cast<float>(size.height) * (1 - rt.ui.ReservedTop()) / 720.0f;
    const std::string scene = rt.scenes.ActiveSceneName();
    // Text is measured with the fonts the game draws it with: those of the first run looked at.
    if (!text_)
        text_ = std::make_unique<detail::TextCache>(
            nullptr, log_,
            detail::FontFiles{.regular = rt.resources.FindFile("fonts/" ROOST_FONT_REGULAR),
                              .bold = rt.resources.FindFile("fonts/" ROOST_FONT_BOLD)});
    auto report = [&](std::string kind, const GameObject& o, std::string detail) {
        Report({std::move(kind), scene, o.Path(), std::move(detail), where});
    };

    // Pressables on top of one another: a tap meant for one lands on the other.
    std::vector<Pressable> pressables = ExposedPressables(rt);
    for (std::size_t i = 0; i < pressables.size(); ++i)
        for (std::size_t j = i + 1; j < pressables.size(); ++j) {
            const Pressable &a = pressables[i], &b = pressables[j];
            Rect both = Intersection(a.rect, b.rect);
            if (both.w < 1 || both.h < 1) continue;
            report("overlap", a.widget->gameObject(),
                   "overlaps " + b.widget->gameObject().Path() + " by " + Num(both.w) + "x" + Num(both.h) +
                       " units (" + RectText(a.rect) + " and " + RectText(b.rect) + ")");
        }

    const Localization::TextTable* table = rt.text.Table(rt.text.Language());
    for (const UiDrawItem& item : rt.ui.CollectScreen()) {
        if (item.openList) continue;
        const GameObject& o = item.widget->gameObject();
        if (!o.ActiveInHierarchy()) continue;
        const Rect r = item.rect;
        auto* label = dynamic_cast<const Label*>(item.widget);
        auto* image = dynamic_cast<const Image*>(item.widget);
        if (label && label->text.empty()) continue;
        if (image && image->color.a <= 0) continue;
        // A backdrop as big as the screen may bleed past its edges; anything else must be seen whole.
        bool backdrop = image && !image->raycastTarget && r.w >= canvas.x - 1 && r.h >= canvas.y - 1;
        if (!backdrop && !Inside(r, screen, 1))
            report("offscreen", o, RectText(r) + " on a screen of " + Num(canvas.x) + "x" + Num(canvas.y));
        if (!label) continue;

        // Text: fitted as the renderer fits it, at this size's pixels.
        const int floorUnits = FloorOfKind(*label);
        detail::TextStyle style{.px = std::max(1, static_cast<int>(std::lround(label->fontSize * s))),
                                .bold = label->bold,
                                .outline = label->outline,
                                .wrapWidth = static_cast<int>(r.w * s),
                                .align = label->align};
        int minPx = std::max(1, static_cast<int>(std::lround(TextFloor(*label) * s)));
        int boxW = static_cast<int>(r.w * s), boxH = static_cast<int>(std::lround(r.h * s));
        detail::TextFit fit = text_->Fit(label->text, style, boxW, boxH, minPx);
        if (!fit.fits)
            report("overflow", o,
                   "\"" + label->text + "\" needs " + std::to_string(fit.width) + "x" +
                       std::to_string(fit.height) + " px at " + std::to_string(fit.px) + " px in a box of " +
                       std::to_string(boxW) + "x" + std::to_string(boxH) + " px");
        if (static_cast<float>(fit.px) < floorUnits * s - 0.5f)
            report("small-text", o,
                   "\"" + label->text + "\" drawn at " + Num(fit.px / s) + " units, below the floor of " +
                       std::to_string(floorUnits));

        // Translation: a keyed label needs its key in this language; a text set by code needs to be one.
        if (!label->key.empty()) {
            if (!table || !table->count(label->key))
                report("untranslated", o,
                       "key \"" + label->key + "\" has no " + rt.text.Language() + " text");
        } else if (!label->anyLanguage && HasLetters(label->text) &&
                   (!table || !InTable(label->text, *table))) {
            report("untranslated", o, "\"" + label->text + "\" is no " + rt.text.Language() + " text");
        }
    }
}

void ScreenChecker::CheckNow(Runtime& rt, const std::string& where) {
    const Vec2 before = rt.ui.CanvasSize();
    ++states_;
    for (ScreenSize size : options_.sizes)
        CheckAt(rt, size, std::to_string(size.width) + "x" + std::to_string(size.height) + " " + where);
    rt.ui.SetScreenAspect(before.x / before.y);
}

// --- [SECTION] exploring -------------------------------------------------------------------------------

namespace {
constexpr const char* kWait = "(wait)";

// What makes two moments the same panel state: the scene, the active widgets and an advert on screen.
std::string Signature(const Runtime& rt) {
    std::string sig = rt.scenes.ActiveSceneName();
    for (const UiDrawItem& item : rt.ui.CollectScreen())
        if (item.widget->gameObject().ActiveInHierarchy()) sig += '\n' + item.widget->gameObject().Path();
    if (rt.ads.Current()) sig += "\n(advert)";
    return sig;
}

std::string Trail(const std::vector<std::string>& presses) {
    if (presses.empty()) return "at the start";
    std::string out = "after ";
    for (std::size_t i = 0; i < presses.size(); ++i) out += (i ? " > " : "") + presses[i];
    return out;
}
}  // namespace

void ScreenChecker::Explore(const MakeRun& make, const std::string& language) {
    std::set<std::string> seen;
    std::deque<std::vector<std::string>> queue{{}};
    int states = 0;
    while (!queue.empty() && states < options_.maxStates) {
        std::vector<std::string> presses = std::move(queue.front());
        queue.pop_front();
        std::unique_ptr<Runtime> rt = make();
        if (!rt) return;
        const std::string start = rt->scenes.ActiveSceneName();
        rt->StepFrames(options_.settleFrames);

        // Replay the presses; the last one is the one being tried.
        bool reached = true;
        for (std::size_t i = 0; i < presses.size() && reached; ++i) {
            if (presses[i] == kWait) {
                rt->StepSeconds(options_.waitSeconds);
                continue;
            }
            GameObject* target = nullptr;
            try {
                target = &detail::ResolvePath(rt->scenes, presses[i]);
            } catch (const std::exception&) {
                reached = false;
                break;
            }
            auto* rect = target->GetComponent<RectTransform>();
            if (!rect) {
                reached = false;
                break;
            }
            std::size_t heard = rt->audio.Played().size();
            rt->input.Click(rect->CanvasRect().Center());
            rt->Step();
            if (i + 1 == presses.size() && rt->audio.Played().size() == heard)
                Report({"silent", start, presses[i], "a press plays no sound",
                        language + " " + Trail({presses.begin(), presses.end() - 1})});
            rt->StepFrames(options_.settleFrames);
            if (rt->scenes.ActiveSceneName() != start || rt->QuitRequested()) reached = false;
        }
        if (!reached) continue;

        std::string sig = Signature(*rt);
        if (!seen.insert(sig).second) continue;
        ++states;
        CheckNow(*rt, language + " " + Trail(presses));
        // An advert takes every press; what is under it was explored before it came.
        if (rt->ads.Current() || static_cast<int>(presses.size()) >= options_.maxDepth) continue;
        for (const Pressable& p : ExposedPressables(*rt)) {
            if (!p.widget->IsInteractable() || !dynamic_cast<Button*>(p.widget)) continue;
            std::vector<std::string> next = presses;
            next.push_back(p.widget->gameObject().Path());
            queue.push_back(std::move(next));
        }
        if (options_.waitSeconds > 0 && !presses.empty() && presses.back() != kWait) {
            std::vector<std::string> next = presses;
            next.push_back(kWait);
            queue.push_back(std::move(next));
        }
    }
}

}  // namespace engine
