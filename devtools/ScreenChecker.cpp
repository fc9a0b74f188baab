// [SECTION] problems and their lines
// [SECTION] what is on screen: exposed pressables, labels, pictures
// [SECTION] the checks at one size
// [SECTION] exploring: fresh runs, presses, states
#include "devtools/ScreenChecker.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>

#include "devtools/detail/ScriptObjects.h"
#include "engine/Inspect.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

namespace devtools {

using namespace engine;  // NOLINT: the tools look at every kind of the engine's objects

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
    std::string size = problem.where.substr(0, problem.where.find(' ')) + TextSizeName(textSize_);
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
std::vector<Pressable> ExposedPressables(const std::vector<UiDrawItem>& items) {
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

// Ink this close (output pixels) is touching, not covering: antialiased edges and the rim of a panel.
constexpr float kSlackPixels = 4;
// Of a line of text, the share of the font size above the capitals and below the baseline.
constexpr float kLineRoom = 0.2f;

// Every shape is judged as a phone held sideways whose short side is this many dp (a 2400x1080 phone at
// 420 dpi; most phones are 360 to 430 dp high): a dp is a 411th of the screen's height.
constexpr float kPhoneHeightDp = 411;
// A thumb's target, either way: the least of the phone makers' guides (44; Android asks 48).
constexpr float kThumbDp = 44;
// How far the screen's edges are not shown whole: the rounded corners and the case's lip on every phone;
// on phones of 18:9 and wider the camera's notch or hole as well, on the left or the right depending on
// which way the phone is turned.
constexpr float kEdgeDp = 8;
constexpr float kCutoutDp = 24;

// The safe area in canvas units; `dp` is units per dp.
Rect SafeArea(ScreenSize size, Vec2 canvas, float dp) {
    const bool notched = static_cast<float>(size.width) >= 2.0f * static_cast<float>(size.height) - 1;
    const float side = (notched ? kCutoutDp : kEdgeDp) * dp, edge = kEdgeDp * dp;
    return {side, edge, canvas.x - 2 * side, canvas.y - 2 * edge};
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

// A picture of the given aspect fitted inside a rectangle, centred, as the renderer draws it.
Rect FitAspect(Rect r, Vec2 aspect) {
    if (aspect.x <= 0 || aspect.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float k = std::min(r.w / aspect.x, r.h / aspect.y);
    float w = aspect.x * k, h = aspect.y * k;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

bool IsRelated(const GameObject& a, const GameObject& b) {
    for (const GameObject* o = &a; o; o = o->Parent())
        if (o == &b) return true;
    for (const GameObject* o = &b; o; o = o->Parent())
        if (o == &a) return true;
    return false;
}

// Something drawn on a screen canvas, where its ink lies: a label's laid-out text, a picture fitted to its
// aspect, any other widget's whole rectangle.
struct Drawn {
    const UiDrawItem* item;
    Rect ink;
    bool label = false;
    bool fullCanvas = false;  // a veil or a backdrop: what is drawn before it is the screen behind
    bool picture = false;     // a picture smaller than a backdrop: what is drawn over it hides part of it
    bool hides = true;        // a tint fainter than half lets what is under it read through
};

// Under the object or one of its parents: a panel and the buttons on it are one cover.
bool WithinAny(const GameObject& o, const std::vector<const GameObject*>& covers) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (std::find(covers.begin(), covers.end(), p) != covers.end()) return true;
    return false;
}

// The part of a picture that is painted (alpha above a quarter), as fractions of its box: art drawn on a
// square sheet leaves margins that cover nothing. The whole box when the file cannot be read.
Rect PaintedShare(const std::string& path) {
    static std::map<std::string, Rect> known;
    if (auto it = known.find(path); it != known.end()) return it->second;
    Rect share{0, 0, 1, 1};
    constexpr int kSide = 128;
    SDL_Surface* raw = RasterisePicture(path, kSide, kSide);
    if (SDL_Surface* pic = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr) {
        int x0 = pic->w, y0 = pic->h, x1 = -1, y1 = -1;
        if (SDL_LockSurface(pic) == 0) {
            for (int y = 0; y < pic->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(pic->pixels) + static_cast<std::ptrdiff_t>(y) * pic->pitch);
                for (int x = 0; x < pic->w; ++x)
                    if ((row[x] >> 24) > 64) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                        y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
            }
            SDL_UnlockSurface(pic);
        }
        if (x1 >= x0 && y1 >= y0) {
            const auto w = static_cast<float>(pic->w), h = static_cast<float>(pic->h);
            share = {static_cast<float>(x0) / w, static_cast<float>(y0) / h,
                     static_cast<float>(x1 + 1 - x0) / w, static_cast<float>(y1 + 1 - y0) / h};
        }
        SDL_FreeSurface(pic);
    }
    if (raw) SDL_FreeSurface(raw);
    known.emplace(path, share);
    return share;
}

Rect Painted(Rect box, const Sprite& sprite, bool mirrored) {
    Rect k = PaintedShare(sprite.path);
    float x = mirrored ? 1 - k.x - k.w : k.x;
    return {box.x + x * box.w, box.y + k.y * box.h, k.w * box.w, k.h * box.h};
}

// A world sprite as the renderer places it, in canvas units: the painted part of its picture.
struct WorldSprite {
    const SpriteRenderer* sprite;
    Rect rect;
};

std::vector<WorldSprite> WorldSprites(const Runtime& rt, Vec2 canvas) {
    std::vector<SpriteRenderer*> sprites;
    for (auto& scene : rt.scenes.LoadedScenes())
        for (auto& root : scene->Roots()) root->GetComponentsInChildren<SpriteRenderer>(sprites, false);
    Vec2 view{};
    float orthographicSize = 5;
    if (GameObject* cam = rt.MainCamera()) {
        view = cam->Position().xy() + cam->visual.offset;
        if (auto* c = cam->GetComponent<Camera>()) {
            // The view for this canvas, grown as the camera grows it beside the side panels.
            Camera::View v = c->ViewAt(view, canvas);
            view = v.centre;
            orthographicSize = v.halfHeight;
        }
    }
    const float k = canvas.y / (2 * orthographicSize);  // canvas units per world unit
    std::vector<WorldSprite> out;
    for (SpriteRenderer* sr : sprites) {
        const SpritePtr& sprite = sr->animSprite ? sr->animSprite : sr->sprite;
        if (!sr->enabled || !sprite || sprite->path.empty() || sr->color.a <= 0) continue;
        const GameObject& o = sr->gameObject();
        Vec3 lossy = o.LossyScale();
        bool flip = sr->flipX != (lossy.x < 0);
        Rect pic = FitAspect({0, 0, std::fabs(sr->size.x * lossy.x * o.visual.scale.x) * k,
                              std::fabs(sr->size.y * lossy.y * o.visual.scale.y) * k},
                             sprite->aspect);
        Vec2 offset = o.visual.offset;
        if (flip) offset.x = -offset.x;
        Vec2 p = o.Position().xy() + offset;
        Vec2 at{canvas.x / 2 + (p.x - view.x) * k, canvas.y / 2 - (p.y - view.y) * k};
        float pivotX = flip ? 1 - sr->pivot.x : sr->pivot.x;
        if (sr->coverView && pic.w > 0 && pic.h > 0) {
            // A backdrop grows about its pivot until it reaches every edge of the screen.
            float grow = 1;
            if (pivotX > 0) grow = std::max(grow, at.x / (pic.w * pivotX));
            if (pivotX < 1) grow = std::max(grow, (canvas.x - at.x) / (pic.w * (1 - pivotX)));
            if (sr->pivot.y < 1) grow = std::max(grow, at.y / (pic.h * (1 - sr->pivot.y)));
            if (sr->pivot.y > 0) grow = std::max(grow, (canvas.y - at.y) / (pic.h * sr->pivot.y));
            pic.w *= grow;
            pic.h *= grow;
        }
        out.push_back({sr, Painted({at.x - pic.w * pivotX, at.y - pic.h * (1 - sr->pivot.y), pic.w, pic.h},
                                   *sprite, flip)});
    }
    return out;
}

// The stretches of [0, length) that none of the spans covers.
std::vector<std::pair<float, float>> Bare(float length, std::vector<std::pair<float, float>> spans) {
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<float, float>> bare;
    float at = 0;
    for (auto [from, to] : spans) {
        if (from > at) bare.emplace_back(at, std::min(from, length));
        at = std::max(at, to);
        if (at >= length) break;
    }
    if (at < length) bare.emplace_back(at, length);
    return bare;
}

}  // namespace

// --- [SECTION] the checks at one size ------------------------------------------------------------------

namespace {

// One look at the screen at one size: the canvas, the scale, and where the problems go.
struct Look {
    const Runtime& rt;
    Vec2 canvas;
    float s;      // pixels per unit in the game's part of the screen
    float slack;  // kSlackPixels in units
    float dp;     // units per dp on a phone of this shape
    Rect safe;    // the part of the canvas a phone of this shape shows whole, in units
    std::function<void(std::string kind, const GameObject& o, std::string detail)> report;
};

// Pressables on top of one another: a tap meant for one lands on the other.
void CheckOverlaps(const Look& look, const std::vector<Pressable>& pressables) {
    for (std::size_t i = 0; i < pressables.size(); ++i)
        for (std::size_t j = i + 1; j < pressables.size(); ++j) {
            const Pressable &a = pressables[i], &b = pressables[j];
            Rect both = Intersection(a.rect, b.rect);
            if (both.w < 1 || both.h < 1) continue;
            look.report("overlap", a.widget->gameObject(),
                        "overlaps " + b.widget->gameObject().Path() + " by " + Num(both.w) + "x" +
                            Num(both.h) + " units (" + RectText(a.rect) + " and " + RectText(b.rect) + ")");
        }
}

// Pressables a thumb cannot hit for sure: narrower or lower than kThumbDp on a phone of this shape.
void CheckTargets(const Look& look, const std::vector<Pressable>& pressables) {
    const float least = kThumbDp * look.dp;
    for (const Pressable& p : pressables) {
        if (!p.widget->IsInteractable() || (p.rect.w >= least - 0.5f && p.rect.h >= least - 0.5f)) continue;
        look.report("small-target", p.widget->gameObject(),
                    RectText(p.rect) + ", under the " + Num(least) + " units (" + Num(kThumbDp) +
                        " dp) a thumb needs either way");
    }
}

// What a player must read or press, inside the part of the screen a phone of this shape shows whole.
void CheckSafeArea(const Look& look, const GameObject& o, Rect r, const char* what) {
    const Rect safe = look.safe;
    if (Inside(r, safe, look.slack)) return;
    look.report("safe-area", o,
                std::string(what) + " " + RectText(r) + " reaches past the safe area " + RectText(safe));
}

// A label's text: fitted as the renderer fits it, at this size's pixels; its ink joins `drawn`.
void CheckText(const Look& look, TextMeasure& text, const UiDrawItem& item, const Label& label,
               std::vector<Drawn>& drawn) {
    const GameObject& o = label.gameObject();
    const Rect r = item.rect;
    const float s = look.s;
    // The player's text size asks every text, and its floor, that much larger.
    const float k = s * TextScale(look.rt.access.textSize);
    const float floorUnits = static_cast<float>(FloorOfKind(label)) * TextScale(look.rt.access.textSize);
    TextBlockStyle style{.px = std::max(1, static_cast<int>(std::lround(label.fontSize * k))),
                         .bold = label.bold,
                         .outline = label.outline,
                         .wrapWidth = static_cast<int>(r.w * s),
                         .align = label.align};
    int minPx = std::max(1, static_cast<int>(std::lround(TextFloor(label) * k)));
    int boxW = static_cast<int>(r.w * s), boxH = static_cast<int>(std::lround(r.h * s));
    TextBlock fit = text.Fit(label.text, style, boxW, boxH, minPx);
    if (!fit.fits)
        look.report("overflow", o,
                    "\"" + label.text + "\" needs " + std::to_string(fit.width) + "x" +
                        std::to_string(fit.height) + " px at " + std::to_string(fit.px) + " px in a box of " +
                        std::to_string(boxW) + "x" + std::to_string(boxH) + " px");
    if (label.color.a > 0 && fit.lines > 0) {
        const float w = static_cast<float>(fit.width) / s, h = static_cast<float>(fit.height) / s;
        const float x = label.align == TextAlign::Left    ? r.x
                        : label.align == TextAlign::Right ? r.x + r.w - w
                                                          : r.x + (r.w - w) / 2;
        // The lines' room above the letters and below the baseline holds no ink in most words.
        const float room = kLineRoom * static_cast<float>(fit.px) / s;
        drawn.push_back({&item,
                         {x, r.y + (r.h - h) / 2 + room, w, std::max(0.0f, h - 2 * room)},
                         true,
                         false,
                         false,
                         label.color.a >= 0.5f});
        if (label.color.a >= 0.5f) CheckSafeArea(look, o, drawn.back().ink, "text");
    }
    if (static_cast<float>(fit.px) < floorUnits * s - 0.5f)
        look.report("small-text", o,
                    "\"" + label.text + "\" drawn at " + Num(fit.px / s) + " units, below the floor of " +
                        Num(floorUnits));
}

// Translation: a keyed label needs its key in this language; a text set by code needs to be one.
void CheckTranslated(const Look& look, const Label& label) {
    const Localization& text = look.rt.text;
    const Localization::TextTable* table = text.Table(text.Language());
    if (!label.key.empty()) {
        if (!table || !table->count(label.key))
            look.report("untranslated", label.gameObject(),
                        "key \"" + label.key + "\" has no " + text.Language() + " text");
    } else if (!label.anyLanguage && HasLetters(label.text) && (!table || !InTable(label.text, *table))) {
        look.report("untranslated", label.gameObject(),
                    "\"" + label.text + "\" is no " + text.Language() + " text");
    }
}

// Every widget on the screen: whether it is seen whole, and a label's text; what is drawn, where its ink
// lies, in drawing order.
std::vector<Drawn> CheckWidgets(const Look& look, TextMeasure& text, const std::vector<UiDrawItem>& items) {
    const Vec2 canvas = look.canvas;
    const Rect screen{0, 0, canvas.x, canvas.y};
    std::vector<Drawn> drawn;
    for (const UiDrawItem& item : items) {
        if (item.openList) continue;
        const GameObject& o = item.widget->gameObject();
        if (!o.ActiveInHierarchy()) continue;
        const Rect r = item.rect;
        auto* label = dynamic_cast<const Label*>(item.widget);
        auto* image = dynamic_cast<const Image*>(item.widget);
        if (label && label->text.empty()) continue;
        if (image && image->color.a <= 0) continue;
        const bool fullCanvas = r.w >= canvas.x - 1 && r.h >= canvas.y - 1 && r.x <= 1 && r.y <= 1;
        if (image) {
            const SpritePtr& sprite = image->animSprite ? image->animSprite : image->sprite;
            const bool hides = image->color.a >= 0.5f;
            if (image->style != ImageStyle::Sprite) {
                drawn.push_back({&item, r, false, fullCanvas, false, hides});
            } else if (sprite && !sprite->path.empty()) {
                const Rect ink =
                    Painted(image->preserveAspect ? FitAspect(r, sprite->aspect) : r, *sprite, false);
                const bool backdropSize = ink.w >= canvas.x / 2 && ink.h >= canvas.y / 2;
                const bool picture = !fullCanvas && !backdropSize && !image->underlay;
                drawn.push_back({&item, ink, false, fullCanvas, picture, hides});
            }
        } else if (!label) {
            drawn.push_back({&item, r});
        }
        // A backdrop as big as the screen may bleed past its edges; anything else must be seen whole.
        bool backdrop = image && !image->raycastTarget && r.w >= canvas.x - 1 && r.h >= canvas.y - 1;
        if (!backdrop && !Inside(r, screen, 1))
            look.report("offscreen", o,
                        RectText(r) + " on a screen of " + Num(canvas.x) + "x" + Num(canvas.y));
        if (!label) continue;
        CheckText(look, text, item, *label, drawn);
        CheckTranslated(look, *label);
    }
    return drawn;
}

std::string PathOf(const Drawn& d) {
    return d.item->widget->gameObject().Path();
}
GameObject& ObjectOf(const Drawn& d) {
    return const_cast<GameObject&>(d.item->widget->gameObject());
}

// Text or a picture with something drawn over it that is no part of its own button or panel; `top` is the
// first of the drawn things above the last veil.
void CheckCovered(const Look& look, const std::vector<Drawn>& drawn, std::size_t top) {
    for (std::size_t i = top; i < drawn.size(); ++i) {
        if (!drawn[i].label && !(drawn[i].picture && drawn[i].hides)) continue;
        GameObject& labelObject = ObjectOf(drawn[i]);
        const Selectable* own = SelectableOf(&labelObject);
        std::vector<const GameObject*> told;
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            GameObject& other = ObjectOf(drawn[j]);
            if (!drawn[j].hides || IsRelated(labelObject, other) || (own && SelectableOf(&other) == own) ||
                WithinAny(other, told))
                continue;
            Rect both = Intersection(drawn[i].ink, drawn[j].ink);
            if (both.w <= look.slack || both.h <= look.slack) continue;
            told.push_back(&other);
            if (!drawn[i].label) {
                look.report("picture-covered", labelObject,
                            "the picture is covered by " + PathOf(drawn[j]) + " by " + Num(both.w) + "x" +
                                Num(both.h) + " units (picture " + RectText(drawn[i].ink) + ", over it " +
                                RectText(drawn[j].ink) + ")");
                continue;
            }
            look.report("text-covered", labelObject,
                        "\"" + static_cast<const Label*>(drawn[i].item->widget)->text + "\" is covered by " +
                            PathOf(drawn[j]) + " by " + Num(both.w) + "x" + Num(both.h) + " units (text " +
                            RectText(drawn[i].ink) + ", over it " + RectText(drawn[j].ink) + ")");
        }
    }
}

// The ring's fighters (world sprites with a body) under the interface: a panel, a picture or text.
void CheckRoostersUncovered(const Look& look, const std::vector<WorldSprite>& world,
                            const std::vector<Drawn>& drawn) {
    for (const WorldSprite& ws : world) {
        const GameObject& bird = ws.sprite->gameObject();
        if (!bird.GetComponent<Rigidbody2D>()) continue;
        std::vector<const GameObject*> told;
        for (const Drawn& d : drawn) {
            if (!d.hides || WithinAny(d.item->widget->gameObject(), told)) continue;
            Rect both = Intersection(ws.rect, d.ink);
            if (both.w <= look.slack || both.h <= look.slack) continue;
            told.push_back(&d.item->widget->gameObject());
            look.report("under-panel", bird,
                        "drawn " + RectText(ws.rect) + " lies under " + PathOf(d) + " by " + Num(both.w) +
                            "x" + Num(both.h) + " units (" + RectText(d.ink) + ")");
        }
    }
}

// The backdrop: once a scene draws one (a world sprite or an interface picture at least half the canvas
// each way, or an opaque panel over all of it), the pieces of it together cover the whole canvas, so no
// bare band of the camera's colour shows at the sides. The bands left bare and the first piece's path;
// nothing when there is no backdrop or it covers all.
std::optional<std::pair<std::string, std::string>> BareBackdrop(const Look& look,
                                                                const std::vector<WorldSprite>& world,
                                                                const std::vector<Drawn>& drawn) {
    const Vec2 canvas = look.canvas;
    std::vector<std::pair<Rect, std::string>> pieces;
    for (const WorldSprite& ws : world)
        if (ws.sprite->color.a >= 0.99f && ws.rect.w >= canvas.x / 2 && ws.rect.h >= canvas.y / 2)
            pieces.emplace_back(ws.rect, ws.sprite->gameObject().Path());
    for (const Drawn& d : drawn) {
        auto* image = dynamic_cast<const Image*>(d.item->widget);
        if (!image || image->color.a < 0.99f) continue;
        bool picture =
            image->style == ImageStyle::Sprite && d.ink.w >= canvas.x / 2 && d.ink.h >= canvas.y / 2;
        if (picture || d.fullCanvas) pieces.emplace_back(d.ink, PathOf(d));
    }
    if (pieces.empty()) return std::nullopt;
    std::string bare;
    auto along = [&](bool across, float at) {
        std::vector<std::pair<float, float>> spans;
        for (const auto& [r, name] : pieces) {
            if (across ? (at < r.y || at > r.y + r.h) : (at < r.x || at > r.x + r.w)) continue;
            spans.emplace_back(across ? r.x : r.y, across ? r.x + r.w : r.y + r.h);
        }
        const float length = across ? canvas.x : canvas.y;
        for (auto [from, to] : Bare(length, spans)) {
            // A line bare from end to end crosses a band that the other direction names.
            if (to - from <= look.slack || to - from >= length - look.slack) continue;
            std::string piece = (across ? "x " : "y ") + Num(from) + ".." + Num(to);
            if (bare.find(piece) == std::string::npos) bare += (bare.empty() ? "" : ", ") + piece;
        }
    };
    for (float f : {0.0f, 0.5f, 1.0f}) {
        along(true, std::clamp(canvas.y * f, 1.0f, canvas.y - 1));
        along(false, std::clamp(canvas.x * f, 1.0f, canvas.x - 1));
    }
    if (bare.empty()) return std::nullopt;
    return std::pair{bare, pieces.front().second};
}

}  // namespace

void ScreenChecker::CheckAt(Runtime& rt, ScreenSize size, const std::string& where) {
    rt.ui.SetScreenAspect(static_cast<float>(size.width) / static_cast<float>(size.height));
    // One frame at the new shape, as after a player's resize: what places itself each frame (a pointer
    // following the widget it points at) catches up before it is looked at.
    rt.Step();
    const std::string scene = rt.scenes.ActiveSceneName();
    // Pixels per unit in the game's part of the screen (below the banner's strip when it shows).
    const float s = static_cast<float>(size.height) * (1 - rt.ui.ReservedTop()) / 720.0f;
    const Vec2 canvas = rt.ui.CanvasSize();
    const float dp = static_cast<float>(size.height) / kPhoneHeightDp / s;
    const Look look{.rt = rt,
                    .canvas = canvas,
                    .s = s,
                    .slack = kSlackPixels / s,
                    .dp = dp,
                    .safe = SafeArea(size, canvas, dp),
                    .report = [&](std::string kind, const GameObject& o, std::string detail) {
                        Report({std::move(kind), scene, o.Path(), std::move(detail), where});
                    }};
    // Text is measured with the fonts the game draws it with: those of the first run looked at.
    if (!text_) text_ = std::make_unique<TextMeasure>(rt.resources, log_);

    const std::vector<UiDrawItem> items = rt.ui.CollectScreen();
    const std::vector<Pressable> pressables = ExposedPressables(items);
    CheckOverlaps(look, pressables);
    CheckTargets(look, pressables);
    for (const Pressable& p : pressables) CheckSafeArea(look, p.widget->gameObject(), p.rect, "pressable");
    const std::vector<Drawn> drawn = CheckWidgets(look, *text_, items);
    // What lies behind a veil or a full-screen panel is the screen behind a dialog: only the top layer is
    // looked at for covered text and roosters.
    std::size_t top = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].fullCanvas) top = i + 1;
    CheckCovered(look, drawn, top);
    const std::vector<WorldSprite> world = WorldSprites(rt, look.canvas);
    // A dialog over everything hides the ring on purpose.
    if (top == 0) CheckRoostersUncovered(look, world, drawn);
    if (auto bare = BareBackdrop(look, world, drawn))
        Report({"backdrop", scene, bare->second,
                "the backdrop leaves the canvas of " + Num(look.canvas.x) + "x" + Num(look.canvas.y) +
                    " units bare at " + bare->first,
                where});
}

void ScreenChecker::CheckNow(Runtime& rt, const std::string& where) {
    const Vec2 before = rt.ui.CanvasSize();
    const TextSize asked = rt.access.textSize;
    ++states_;
    // The layout answers the text size at once, so one state is looked at in each: what a player reaches
    // does not depend on it.
    for (TextSize text : options_.textSizes) {
        rt.access.textSize = textSize_ = text;
        const std::string said = text == TextSize::Normal ? "" : std::string(TextSizeName(text)) + "-text ";
        for (ScreenSize size : options_.sizes)
            CheckAt(rt, size,
                    std::to_string(size.width) + "x" + std::to_string(size.height) + " " + said + where);
    }
    rt.access.textSize = asked;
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
    // The ring's fighters too: picking a rooster changes only texts on screen, and brings its bird in.
    std::vector<Rigidbody2D*> bodies;
    for (auto& scene : rt.scenes.LoadedScenes())
        for (auto& root : scene->Roots()) root->GetComponentsInChildren<Rigidbody2D>(bodies, false);
    for (const Rigidbody2D* body : bodies)
        if (auto* sprite = body->gameObject().GetComponent<SpriteRenderer>(); sprite && sprite->enabled)
            sig += "\n(world) " + body->gameObject().Path();
    if (rt.ads.Current()) sig += "\n(advert)";
    return sig;
}

// Presses in a row, a run of the same button counting once: the pages of a dialog (Next, Next, ...) lead
// as deep as they go.
int Depth(const std::vector<std::string>& presses) {
    int depth = 0;
    for (std::size_t i = 0; i < presses.size(); ++i)
        if (i == 0 || presses[i] != presses[i - 1]) ++depth;
    return depth;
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
        if (rt->ads.Current() || Depth(presses) >= options_.maxDepth) continue;
        for (const Pressable& p : ExposedPressables(rt->ui.CollectScreen())) {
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

}  // namespace devtools
