// [SECTION] helpers: colours, rectangles, the look of widgets under a button
// [SECTION] frame: background, world sprites, world-space canvases
// [SECTION] screen canvases: images, labels, sliders, dropdowns
// [SECTION] the simulated advert and its banner
// [SECTION] OffscreenTarget
#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Contrast.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "engine/detail/Shapes.h"
#include "engine/detail/TextCache.h"
#include "picture/Pictures.h"
#include "picture/Png.h"

namespace engine {

// --- [SECTION] helpers ---------------------------------------------------------------------------------

namespace {
// The dark rim helps light text read on any background; around dark text it only smudges the letters.
bool IsDark(Color c) {
    Color k = c.Clamped();
    return 0.299f * k.r + 0.587f * k.g + 0.114f * k.b < 0.35f;
}

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
SDL_FRect ToPixels(Rect r, float s) {
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

// A picture of the given aspect fitted inside a rectangle, centred.
Rect Fit(Rect r, Vec2 aspect) {
    if (aspect.x <= 0 || aspect.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float k = std::min(r.w / aspect.x, r.h / aspect.y);
    float w = aspect.x * k, h = aspect.y * k;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// A picture of size `pic` whose pivot (from its bottom-left) stands at `at`, grown uniformly just enough to
// cover a screen `w` by `h` pixels; never shrunk.
Rect Covering(Rect pic, Vec2 at, Vec2 pivot, float w, float h) {
    if (pic.w <= 0 || pic.h <= 0) return pic;
    float k = 1;
    if (pivot.x > 0) k = std::max(k, at.x / (pic.w * pivot.x));
    if (pivot.x < 1) k = std::max(k, (w - at.x) / (pic.w * (1 - pivot.x)));
    if (pivot.y < 1) k = std::max(k, at.y / (pic.h * (1 - pivot.y)));
    if (pivot.y > 0) k = std::max(k, (h - at.y) / (pic.h * pivot.y));
    return {pic.x, pic.y, pic.w * k, pic.h * k};
}

// How a widget looks because of the button (or slider, dropdown) it belongs to.
struct Look {
    bool disabled = false;
    bool pressed = false;
};

Look LookOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent()) {
        if (auto* s = p->GetComponent<Selectable>(); s && s->enabled)
            return {!s->interactable, s->pressedLook};
        if (p->GetComponent<Canvas>()) break;
    }
    return {};
}

// Disabled: grey at half strength, so it reads as "not now" on any background. Pressed: a shade darker.
Color Styled(Color c, Look look) {
    c = c.Clamped();
    if (look.disabled) {
        float grey = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.5f + 0.25f;
        return {grey, grey, grey, c.a * 0.5f};
    }
    if (look.pressed) return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
    return c;
}

// The pressed look also sinks the button and its content by this much (canvas units).
constexpr float kPressDepth = 4;
constexpr float kRimWidth = 2.5f;

// A widget's rectangle and tint after the animator's poses of it and its parents, innermost first.
struct Pose {
    Rect rect;
    Color tint{};
    float scale = 1;
    float rotation = 0;
};

Pose PoseOf(const GameObject& o, Rect r) {
    Pose p{r, {}, 1, o.visual.rotation};
    for (const GameObject* a = &o; a && !a->GetComponent<Canvas>(); a = a->Parent()) {
        const VisualPose& v = a->visual;
        p.tint = p.tint * v.tint;
        if (v.scale.x != 1 || v.scale.y != 1) {
            Rect around = r;
            if (a != &o)
                if (auto* rt = a->GetComponent<RectTransform>()) around = rt->CanvasRect();
            Vec2 c = around.Center();
            float sx = std::fabs(v.scale.x), sy = std::fabs(v.scale.y);
            p.rect = {c.x + (p.rect.x - c.x) * sx, c.y + (p.rect.y - c.y) * sy, p.rect.w * sx, p.rect.h * sy};
            p.scale *= sy;
        }
        p.rect.x += v.offset.x;
        p.rect.y += v.offset.y;
    }
    return p;
}

void DrawTexture(detail::DrawList& r, const picture::CachedTexture& t, SDL_FRect dst, Color c,
                 double angle = 0, const SDL_FPoint* centre = nullptr,
                 SDL_RendererFlip flip = SDL_FLIP_NONE) {
    if (!t.texture || c.a <= 0) return;
    // The plain copy is the software renderer's fast path; the rotating one resamples every pixel.
    r.Copy(t.texture, nullptr, dst, ToSdl(c), angle, centre, flip, t.opaque);
}

// A raster of the drawn size goes on whole pixels: the software renderer truncates positions and sizes, and
// only a copy of the same size skips its scaling blit. Any other raster (a size still changing) is scaled.
SDL_FRect Placed(const picture::CachedTexture& t, SDL_FRect want) {
    if (t.w != std::lround(want.w) || t.h != std::lround(want.h)) return want;
    return {std::round(want.x + (want.w - t.w) / 2), std::round(want.y + (want.h - t.h) / 2), float(t.w),
            float(t.h)};
}

}  // namespace

struct Renderer::Frame {
    int w = 0, h = 0;  // output pixels of the game's part of the screen (below the banner's strip)
    int top = 0;       // pixels above it, kept for the advert banner
    float s = 1;       // output pixels per canvas unit
    float text = 1;    // the player's text size: every text is asked for this much larger
    Vec2 canvas;       // canvas units
    Vec2 view;         // world point at the centre of the screen
    float ppw = 1;     // output pixels per world unit
    Vec2 ToScreen(Vec2 world) const {
        return {w / 2.0f + (world.x - view.x) * ppw, h / 2.0f - (world.y - view.y) * ppw};
    }
};

Renderer::Renderer(Runtime& runtime, SDL_Renderer* target) : runtime_(runtime), target_(target) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Log& log = runtime.log;
    pictures_ = std::make_unique<picture::Pictures>(
        target,
        picture::Pictures::Hooks{.read = [](const std::string& path, std::size_t limit,
                                            std::string& why) { return ReadAssetFile(path, limit, &why); },
                                 .warn = [&log](const std::string& line) { log.Warning(line); }});
    // The fonts the game ships in its assets' fonts/ folder; the build names the two files.
    texts_ = std::make_unique<detail::TextCache>(
        target, runtime.log,
        detail::FontFiles{.regular = runtime.resources.FindFile("fonts/" ROOST_FONT_REGULAR),
                          .bold = runtime.resources.FindFile("fonts/" ROOST_FONT_BOLD)});
    shapes_ = std::make_unique<detail::ShapeCache>(target, list_);
}

Renderer::~Renderer() {
    if (layer_) SDL_DestroyTexture(layer_);
    if (white_) SDL_DestroyTexture(white_);
}

Renderer::Stats Renderer::LastStats() const {
    Stats s = stats_;
    s.pictureTextures = pictures_->Size();
    s.pictureBytes = pictures_->Bytes();
    s.textTextures = texts_->Size();
    return s;
}

// --- [SECTION] frame -----------------------------------------------------------------------------------

void Renderer::Draw() {
    Prepare();
    Render();
}

bool Renderer::Prepare() {
    list_.Reset();
    Frame f;
    SDL_GetRendererOutputSize(target_, &f.w, &f.h);
    if (f.w <= 0 || f.h <= 0) return false;
    std::uint64_t drops = picture::TextureLru::Drops();
    f.top = static_cast<int>(std::lround(f.h * runtime_.ui.ReservedTop()));
    f.h -= f.top;
    f.s = f.h / 720.0f;
    f.text = TextScale(runtime_.access.textSize);
    f.canvas = runtime_.ui.CanvasSize();
    stats_ = {};
    pictures_->BeginFrame();

    Color background{0, 0, 0, 1};
    float orthographicSize = 5;
    if (GameObject* cam = runtime_.MainCamera()) {
        // The view follows the camera object, shake included.
        f.view = cam->Position().xy() + cam->visual.offset;
        if (auto* c = cam->GetComponent<Camera>()) {
            background = c->backgroundColor;
            Camera::View view = c->ViewAt(f.view, f.canvas);
            f.view = view.centre;
            orthographicSize = view.halfHeight;
        }
    }
    f.ppw = f.h / (2 * orthographicSize);

    // The game draws in its own part of the screen; the banner's strip above it is the advert's.
    SDL_Rect game{0, f.top, f.w, f.h};
    list_.Clear(ToSdl(background));
    list_.Viewport(f.top > 0 ? &game : nullptr);
    DrawWorld(f);
    DrawWorldCanvases(f);
    DrawScreen(f);
    list_.Viewport(nullptr);
    DrawBanner(f);
    list_.Viewport(f.top > 0 ? &game : nullptr);
    DrawAdvert(f);

    // A texture dropped since the last drawn frame may have handed its address to another picture.
    bool same = anyShown_ && f.w == shownW_ && f.h + f.top == shownH_ && drops == shownDrops_ &&
                picture::TextureLru::Drops() == drops && list_ == shown_;
    return !same;
}

void Renderer::SetLayerCaching(bool on) {
    layerCaching_ = on;
    if (!on && layer_) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
        layerCommands_ = 0;
    }
}

void Renderer::SetGpuDrawing(bool on) {
    style_.unblendOpaque = on;
    if (on && !white_) {
        // Made after the linear scaling hint, like every other texture: the same sampling, one pipeline.
        white_ = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const Uint32 pixel = 0xFFFFFFFFu;
        if (white_ && SDL_UpdateTexture(white_, nullptr, &pixel, sizeof pixel) == 0) {
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        } else if (white_) {
            SDL_DestroyTexture(white_);
            white_ = nullptr;
        }
    }
    style_.white = on ? white_ : nullptr;
}

void Renderer::Render() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target_, &w, &h);
    std::uint64_t drops = picture::TextureLru::Drops();
    bool sameBase = anyShown_ && w == shownW_ && h == shownH_ && drops == shownDrops_;
    std::size_t prefix = sameBase ? detail::DrawList::CommonPrefix(list_, shown_) : 0;
    // A backdrop over the whole screen (or the whole of the game's part of it, under the banner's strip)
    // hides the clear under it: the frame starts with the backdrop, the strip filled on its own (each
    // full-screen pass is a frame's worth of work to a software renderer, as in a browser without a GPU).
    SDL_Rect area{};
    SDL_Color clear{};
    const std::size_t cover = list_.FirstCover(w, h, area, clear);
    std::size_t start = 0;
    if (layerCaching_ && !list_.Empty()) {
        // The layer stays good while its commands lead this frame too. A longer run that held for two frames
        // in a row becomes the new layer; one that keeps changing is drawn directly. A layer that would hold
        // no more than the backdrop is not made: drawing it costs what drawing the backdrop does, and making
        // it costs one more pass over the screen.
        if (layer_ && (!sameBase || prefix < layerCommands_)) layerCommands_ = 0;
        bool grow = prefix >= 2 && prefix > layerCommands_ && prefix == lastPrefix_ &&
                    !(cover < list_.Size() && prefix <= cover + 1);
        if (grow) {
            int lw = 0, lh = 0;
            if (layer_ && (SDL_QueryTexture(layer_, nullptr, nullptr, &lw, &lh) != 0 || lw != w || lh != h)) {
                SDL_DestroyTexture(layer_);
                layer_ = nullptr;
            }
            if (!layer_) {
                layer_ = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
                if (layer_) SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
            }
            if (layer_ && SDL_SetRenderTarget(target_, layer_) == 0) {
                list_.Replay(target_, 0, prefix, style_);
                SDL_SetRenderTarget(target_, nullptr);
                layerCommands_ = prefix;
            } else {
                layerCaching_ = false;  // this renderer cannot draw into textures
            }
        }
        if (layer_ && layerCommands_ > 0) {
            SDL_RenderCopy(target_, layer_, nullptr, nullptr);
            start = layerCommands_;
        }
    }
    if (start == 0 && cover < list_.Size()) {
        FillOutside(area, w, h, clear);
        start = cover;
    }
    lastPrefix_ = prefix;
    list_.Replay(target_, start, list_.Size(), style_);
    std::swap(list_, shown_);
    anyShown_ = true;
    shownW_ = w;
    shownH_ = h;
    shownDrops_ = drops;
    pictures_->FreeRetired();
    texts_->FreeRetired();
    shapes_->FreeRetired();
}

void Renderer::FillOutside(SDL_Rect area, int w, int h, SDL_Color c) {
    const SDL_Rect strips[] = {{0, 0, w, area.y},
                               {0, area.y + area.h, w, h - area.y - area.h},
                               {0, area.y, area.x, area.h},
                               {area.x + area.w, area.y, w - area.x - area.w, area.h}};
    for (const SDL_Rect& r : strips) {
        if (r.w <= 0 || r.h <= 0) continue;
        // Written as a clear writes: the colour itself, opaque, through the one pipeline when there is one.
        if (style_.white) {
            SDL_SetTextureColorMod(style_.white, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(style_.white, 255);
            SDL_SetTextureBlendMode(style_.white, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(target_, style_.white, nullptr, &r);
            SDL_SetTextureBlendMode(style_.white, SDL_BLENDMODE_BLEND);
        } else {
            SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(target_, &r);
        }
    }
}

void Renderer::DrawWorld(Frame& f) {
    std::vector<SpriteRenderer*> sprites;
    for (auto& scene : runtime_.scenes.LoadedScenes())
        if (scene->IsStarted())
            for (auto& root : scene->Roots()) root->GetComponentsInChildren<SpriteRenderer>(sprites, false);
    std::erase_if(sprites, [](SpriteRenderer* s) { return !s->enabled; });
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });

    for (SpriteRenderer* sr : sprites) {
        const SpritePtr& sprite = sr->animSprite ? sr->animSprite : sr->sprite;
        if (!sprite || (sprite->path.empty() && sprite->name.empty())) continue;
        const GameObject& o = sr->gameObject();
        Vec3 lossy = o.LossyScale();
        bool flip = sr->flipX != (lossy.x < 0);
        Rect box{0, 0, std::fabs(sr->size.x * lossy.x * o.visual.scale.x) * f.ppw,
                 std::fabs(sr->size.y * lossy.y * o.visual.scale.y) * f.ppw};
        Vec2 offset = o.visual.offset;
        if (flip) offset.x = -offset.x;
        Vec2 at = f.ToScreen(o.Position().xy() + offset);
        Rect pic = Fit(box, sprite->aspect);
        if (sr->coverView)
            pic = Covering(pic, at, {flip ? 1 - sr->pivot.x : sr->pivot.x, sr->pivot.y},
                           static_cast<float>(f.w), static_cast<float>(f.h));
        if (pic.w < 0.5f || pic.h < 0.5f) continue;

        // The pivot is a point of the picture (from its bottom-left); a flipped picture mirrors about it.
        float pivotX = flip ? 1 - sr->pivot.x : sr->pivot.x;
        SDL_FRect dst{at.x - pic.w * pivotX, at.y - pic.h * (1 - sr->pivot.y), pic.w, pic.h};
        if (dst.x > f.w || dst.y > f.h || dst.x + dst.w < 0 || dst.y + dst.h < 0) continue;

        // A flipped sprite uses a mirrored raster: SDL's flip takes the software renderer's slow path.
        // A sprite whose file was not found (Resources said so) shows the placeholder.
        if (const picture::CachedTexture* t = sprite->path.empty()
                                                  ? pictures_->Placeholder()
                                                  : pictures_->Get(sprite->path, pic.w, pic.h, flip)) {
            dst = Placed(*t, dst);
            SDL_FPoint centre{at.x - dst.x, at.y - dst.y};
            Color c = (sr->color.Clamped() * o.visual.tint).Clamped();
            // A mirrored bird tips the mirrored way: a recoil leans it back, away from its enemy.
            float rotation = flip ? -o.visual.rotation : o.visual.rotation;
            DrawTexture(list_, *t, dst, c, -rotation, &centre);
        }
        ++stats_.sprites;
    }
}

void Renderer::DrawWorldCanvases(Frame& f) {
    for (const Canvas* canvas : runtime_.ui.Canvases(Canvas::Mode::World)) {
        std::vector<Label*> labels;
        canvas->gameObject().GetComponentsInChildren<Label>(labels, false);
        for (Label* l : labels) {
            if (!l->enabled || l->text.empty()) continue;
            const GameObject& o = l->gameObject();
            Vec2 at = f.ToScreen(o.Position().xy() + o.visual.offset);
            float scale = std::fabs(o.LossyScale().y * o.visual.scale.y);
            // With high contrast a floating number reads on its own dark outline.
            const Color ink =
                runtime_.access.highContrast
                    ? ReadableOn(l->color, palette::kOutline,
                                 IsLargeText(l->fontSize, l->bold) ? kLargeTextContrast : kTextContrast)
                    : l->color;
            detail::TextStyle style{.px = static_cast<int>(std::lround(l->fontSize * scale * f.s * f.text)),
                                    .bold = l->bold,
                                    .outline = (l->outline || runtime_.access.highContrast) && !IsDark(ink)};
            const picture::CachedTexture* t = texts_->Get(l->text, style);
            if (!t) continue;
            SDL_FRect dst{std::round(at.x - t->w / 2.0f), std::round(at.y - t->h / 2.0f), float(t->w),
                          float(t->h)};
            DrawTexture(list_, *t, dst, (ink.Clamped() * o.visual.tint).Clamped());
        }
    }
}

// --- [SECTION] screen canvases -------------------------------------------------------------------------

namespace {
struct Painter {
    detail::DrawList& r;
    picture::Pictures& pictures;
    detail::TextCache& texts;
    detail::ShapeCache& shapes;
    float s;
    float textScale;  // the player's text size, for every text this painter draws

    // The text shrinks from fontSize towards minSize until it fits the rectangle, wrapping inside it; both
    // are canvas units at the normal text size.
    void Text(const std::string& text, Rect rect, int fontSize, bool bold, TextAlign align, Color c,
              bool outline, int minSize = 0) {
        SDL_FRect px = ToPixels(rect, s);
        int boxW = static_cast<int>(px.w), boxH = static_cast<int>(std::lround(px.h));
        if (boxW < 1) return;
        const float k = s * textScale;
        detail::TextStyle style{.px = std::max(1, static_cast<int>(std::lround(fontSize * k))),
                                .bold = bold,
                                .outline = outline,
                                .wrapWidth = boxW,
                                .align = align};
        int minPx = minSize > 0 ? std::max(1, static_cast<int>(std::lround(minSize * k))) : style.px;
        style.px = texts.Fit(text, style, boxW, boxH, minPx).px;
        const picture::CachedTexture* t = texts.Get(text, style);
        if (!t) return;
        float x = align == TextAlign::Left    ? px.x
                  : align == TextAlign::Right ? px.x + px.w - t->w
                                              : px.x + (px.w - t->w) / 2;
        SDL_FRect dst{std::round(x), std::round(px.y + (px.h - t->h) / 2), float(t->w), float(t->h)};
        DrawTexture(r, *t, dst, c);
    }

    void Panel(Rect rect, float radius, Color fill, Color rim, float rimWidth = kRimWidth) {
        SDL_FRect px = ToPixels(rect, s);
        shapes.RoundedRect(px, radius * s, ToSdl(fill));
        if (rim.a > 0) shapes.RoundedRim(px, radius * s, std::max(1.0f, rimWidth * s), ToSdl(rim));
    }

    void Picture(const Sprite& sprite, Rect rect, bool keepAspect, Color c, float rotation) {
        if (sprite.path.empty() && sprite.name.empty()) return;
        Rect pic = keepAspect ? Fit(rect, sprite.aspect) : rect;
        SDL_FRect px = ToPixels(pic, s);
        if (const picture::CachedTexture* t =
                sprite.path.empty() ? pictures.Placeholder() : pictures.Get(sprite.path, px.w, px.h))
            DrawTexture(r, *t, Placed(*t, px), c, -rotation);
    }
};

Color RimFor(Color fill, Look look, bool highContrast) {
    Color rim = Styled(highContrast ? palette::high::kRim : palette::kRim, look);
    rim.a *= fill.a;
    return rim;
}

int DropdownFontSize(const Dropdown& d) {
    if (GameObject* l = d.gameObject().FindChild("Label"))
        if (auto* label = l->GetComponent<Label>()) return label->fontSize;
    return 28;
}
}  // namespace

void Renderer::DrawScreen(Frame& f) {
    Painter paint{list_, *pictures_, *texts_, *shapes_, f.s, f.text};
    // The player's high-contrast choice: the interface's own colours in the bold palette (engine/Contrast.h).
    const bool high = runtime_.access.highContrast;
    auto themed = [high](Color c) { return high ? HighContrastFill(c) : c; };
    const float rimWidth = high ? kRimWidth * palette::high::kRimScale : kRimWidth;
    const std::vector<UiDrawItem> items = runtime_.ui.CollectScreen();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const UiDrawItem& item = items[index];
        const GameObject& o = item.widget->gameObject();
        if (item.openList) {
            auto* d = dynamic_cast<const Dropdown*>(item.widget);
            if (!d) continue;
            int fontSize = DropdownFontSize(*d);
            for (int i = 0; i < static_cast<int>(d->options.size()); ++i) {
                Rect entry = d->OptionRect(i);
                Color fill = i == d->Value() ? palette::kButton : Color{0.18f, 0.1f, 0.05f, 0.97f};
                detail::FillRect(list_, ToPixels(entry, f.s), ToSdl(fill));
                paint.Text(d->options[i], {entry.x + 20, entry.y, entry.w - 40, entry.h}, fontSize, false,
                           TextAlign::Left, palette::kText, true);
            }
            shapes_->RoundedRim(ToPixels(item.rect, f.s), 0, std::max(1.0f, kRimWidth * f.s),
                                ToSdl(palette::kRim));
            ++stats_.widgets;
            continue;
        }

        Look look = LookOf(o);
        Pose pose = PoseOf(o, item.rect);
        Rect rect = pose.rect;
        if (look.pressed) rect.y += kPressDepth;

        if (auto* img = dynamic_cast<const Image*>(item.widget)) {
            Color c = Styled(themed(img->color) * pose.tint, look);
            if (c.a <= 0) continue;
            switch (img->style) {
                case ImageStyle::Solid:
                    detail::FillRect(list_, ToPixels(rect, f.s), ToSdl(c));
                    break;
                case ImageStyle::Round:
                    shapes_->Circle({rect.Center().x * f.s, rect.Center().y * f.s},
                                    std::min(rect.w, rect.h) / 2 * f.s, ToSdl(c));
                    break;
                case ImageStyle::Panel:
                    paint.Panel(rect, img->cornerRadius * pose.scale, c, RimFor(c, look, high), rimWidth);
                    break;
                case ImageStyle::Sprite:
                    if (const SpritePtr& sp = img->animSprite ? img->animSprite : img->sprite)
                        paint.Picture(*sp, rect, img->preserveAspect, c, pose.rotation);
                    break;
            }
        } else if (auto* l = dynamic_cast<const Label*>(item.widget)) {
            if (l->text.empty()) continue;
            // With high contrast a text takes the colour that reads on what it sits on; one on the world or
            // a picture is always outlined, as its outline is then what it reads against.
            const Color ink = high ? HighContrastText(items, index) : l->color;
            const bool outline = high && !GroundOf(items, index) ? !IsDark(ink) : l->outline && !IsDark(ink);
            paint.Text(l->text, rect, static_cast<int>(std::lround(l->fontSize * pose.scale)), l->bold,
                       l->align, Styled(ink * pose.tint, look), outline,
                       static_cast<int>(std::lround(TextFloor(*l) * pose.scale)));
        } else if (auto* sl = dynamic_cast<const Slider*>(item.widget)) {
            // A track, its fill up to the value, and a round handle at the value.
            float t = sl->NormalizedValue();
            // A bar without a knob (a health bar) is the whole height, and empty at its minimum.
            float trackH = sl->showHandle ? rect.h * 0.36f : rect.h;
            Rect track{rect.x, rect.y + (rect.h - trackH) / 2, rect.w, trackH};
            paint.Panel(track, trackH / 2,
                        Styled(high ? palette::high::kTrack : Color{0.12f, 0.07f, 0.03f, 0.85f}, look),
                        {0, 0, 0, 0});
            Rect filled{track.x, track.y, std::max(trackH, track.w * t), trackH};
            const Color barFill = high ? HighContrastSliderFill(sl->fillColor) : sl->fillColor;
            if (sl->showHandle || t > 0)
                paint.Panel(filled, trackH / 2, Styled(barFill * pose.tint, look), {0, 0, 0, 0});
            if (sl->showHandle) {
                SDL_FPoint handle{(rect.x + rect.w * t) * f.s, rect.Center().y * f.s};
                float radius = rect.h * 0.45f * f.s;
                shapes_->Circle(handle, radius, ToSdl(Styled(palette::kOutline, look)));
                shapes_->Circle(handle, radius - std::max(1.0f, kRimWidth * f.s),
                                ToSdl(Styled(palette::kRim, look)));
            }
        } else if (dynamic_cast<const Dropdown*>(item.widget)) {
            // The box itself is the dropdown's Image and its text the "Label" child; this is the mark.
            float cx = (rect.x + rect.w - 36) * f.s, cy = rect.Center().y * f.s, k = f.s;
            detail::FillTriangle(list_, {cx - 11 * k, cy - 6 * k}, {cx + 11 * k, cy - 6 * k},
                                 {cx, cy + 7 * k}, ToSdl(Styled(palette::kText, look)));
        }
        ++stats_.widgets;
    }
    if (std::optional<Rect> ring = runtime_.ui.FocusRing()) DrawFocusRing(*ring, f.s);
}

void Renderer::DrawFocusRing(Rect widget, float s) {
    // A bright gold rim just outside the widget, in the art's dark outline so it reads on sand and on sky.
    constexpr Color kGold{1, 0.84f, 0.2f, 1};
    auto around = [&](float by) {
        return ToPixels({widget.x - by, widget.y - by, widget.w + 2 * by, widget.h + 2 * by}, s);
    };
    shapes_->RoundedRim(around(11), 24 * s, std::max(2.0f, 10 * s), ToSdl(palette::kOutline));
    shapes_->RoundedRim(around(9), 22 * s, std::max(1.0f, 6 * s), ToSdl(kGold));
}

// --- [SECTION] the simulated advert --------------------------------------------------------------------

namespace {
// The service's mark on everything it serves in test mode.
constexpr Color kTestMark{1, 0.85f, 0.1f, 1};
constexpr Color kAdInk{0.12f, 0.1f, 0.1f, 1};

std::string WithSeconds(std::string text, int seconds) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
}

// A veil: a flat colour over the whole canvas that lets the screen show through, behind a dialog.
bool IsVeil(const UiDrawItem& item, Vec2 canvas) {
    auto* img = dynamic_cast<const Image*>(item.widget);
    return img && img->style == ImageStyle::Solid && img->color.a > 0 && img->color.a < 1 &&
           item.rect.w >= canvas.x - 1 && item.rect.h >= canvas.y - 1;
}
}  // namespace

void Renderer::DrawBanner(Frame& f) {
    const SimulatedAds& ads = runtime_.ads;
    if (!ads.BannerVisible() || f.top <= 0) return;
    // The strip in its own units: as high as the banner, in the game's scale.
    const float s = f.top / (SimulatedAds::kBannerShare * 720);
    Painter paint{list_, *pictures_, *texts_, *shapes_, s, f.text};
    const Vec2 strip{f.w / s, f.top / s};
    detail::FillRect(list_, {0, 0, float(f.w), float(f.top)}, ToSdl({0.07f, 0.04f, 0.03f, 1}));
    const float bannerW = std::min(strip.x, strip.y * SimulatedAds::kBannerAspect);
    const Rect banner{(strip.x - bannerW) / 2, 0, bannerW, strip.y};
    paint.Picture(*runtime_.resources.GetSprite("house_ad"), banner, false, {1, 1, 1, 1}, 0);
    // The words sit on the art's plain panel, right of its picture (176..632 of 640).
    const float k = bannerW / 640;
    Rect words{banner.x + 190 * k, banner.y + 8, 430 * k, strip.y - 16};
    // The simulated service serves nothing but test adverts, and marks them so.
    {
        Rect mark{words.x, words.y + 6, 116, words.h - 12};
        paint.Panel(mark, 8, kTestMark, {0, 0, 0, 0});
        paint.Text(runtime_.text.Get("ads.test"), mark, 22, true, TextAlign::Center, kAdInk, false, 14);
        words = {mark.x + mark.w + 10, words.y, words.w - mark.w - 10, words.h};
    }
    paint.Text(runtime_.text.Get("ads.banner.headline"), words, 26, true, TextAlign::Center, kAdInk, false,
               14);
    // A dialog's veil dims the banner as it dims the game.
    for (const UiDrawItem& item : runtime_.ui.CollectScreen())
        if (IsVeil(item, f.canvas) && !item.openList && item.widget->gameObject().ActiveInHierarchy()) {
            auto* img = static_cast<const Image*>(item.widget);
            detail::FillRect(list_, {0, 0, float(f.w), float(f.top)}, ToSdl(img->color));
        }
}

void Renderer::DrawAdvert(Frame& f) {
    const SimulatedAds& ads = runtime_.ads;
    const auto& showing = ads.Current();
    if (!showing) return;
    Painter paint{list_, *pictures_, *texts_, *shapes_, f.s, f.text};
    Vec2 size = f.canvas;
    const Color card{0.95f, 0.93f, 0.88f, 1}, none{0, 0, 0, 0};
    const AdLook& look = ads.LookOf(showing->placement, static_cast<bool>(showing->onResult));
    auto text = [this](const std::string& key) -> const std::string& { return runtime_.text.Get(key); };

    // It covers the whole screen, the banner's strip included.
    list_.Viewport(nullptr);
    detail::FillRect(list_, {0, 0, float(f.w), float(f.h + f.top)}, ToSdl({0.03f, 0.03f, 0.05f, 0.92f}));
    SDL_Rect game{0, f.top, f.w, f.h};
    list_.Viewport(f.top > 0 ? &game : nullptr);

    Rect box{(size.x - 760) / 2, (size.y - 460) / 2, 760, 460};
    paint.Panel(box, 24, card, {0.3f, 0.3f, 0.3f, 1});
    paint.Text(text(look.title), {box.x + 40, box.y + 70, box.w - 80, 90}, 44, true, TextAlign::Center,
               kAdInk, false, 28);
    paint.Picture(*runtime_.resources.GetSprite("house_ad"), {box.x + 60, box.y + 180, box.w - 120, 80}, true,
                  {1, 1, 1, 1}, 0);
    paint.Text(text("ads.banner.headline"),
               {box.x + 60 + 190 * (box.w - 120) / 640, box.y + 188, 430 * (box.w - 120) / 640, 64}, 24, true,
               TextAlign::Center, kAdInk, false, 14);

    double remaining = SimulatedAds::kAdSeconds - showing->elapsed;
    Rect status{box.x + 40, box.y + 300, box.w - 80, 60};
    if (remaining > 0) {
        int seconds = static_cast<int>(std::ceil(remaining - 1e-9));
        paint.Text(WithSeconds(text(look.countdown), seconds), status, 36, true, TextAlign::Center, kAdInk,
                   false, 24);
    } else {
        paint.Text(text(look.finished), status, 36, true, TextAlign::Center, kAdInk, false, 24);
    }
    auto button = [&](Rect r, const std::string& label) {
        paint.Panel(r, 14, palette::kButton, palette::kRim);
        paint.Text(label, r, 32, true, TextAlign::Center, palette::kText, true, 24);
    };
    if (showing->elapsed >= SimulatedAds::kSkipAfter && remaining > 0)
        button(SimulatedAds::SkipRect(size), text("ads.skip"));
    if (remaining <= 0) button(SimulatedAds::CloseRect(size), text("ads.close"));
    {
        Rect mark{box.x + 16, box.y + 16, 150, 40};
        paint.Panel(mark, 8, kTestMark, none);
        paint.Text(text("ads.test"), mark, 24, true, TextAlign::Center, kAdInk, false, 14);
    }
}

// --- [SECTION] OffscreenTarget -------------------------------------------------------------------------

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenTarget::Width() const {
    return surface_ ? surface_->w : 0;
}
int OffscreenTarget::Height() const {
    return surface_ ? surface_->h : 0;
}

Color OffscreenTarget::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    SDL_LockSurface(surface_);
    auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel;
    std::memcpy(&pixel, row + x * 4, 4);
    SDL_UnlockSurface(surface_);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool OffscreenTarget::SavePng(const std::string& path) const {
    return surface_ && picture::SavePng(surface_, path);
}

}  // namespace engine
