// The interface's widgets and their layout.
// [SECTION] layout              anchored rectangles, the canvas and its shape
// [SECTION] widgets             buttons, sliders, dropdowns, labels
// [SECTION] input and drawing order   pointer presses, hit tests, the screen's widgets bottom first
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"

namespace engine {

// --- layout --------------------------------------------------------------------------------------------

void RectTransform::Set(const RectDef& def) {
    struct Preset {
        Vec2 min, max, pivot;
    };
    // Rows are looked up by the enum's number, so they must stay in the order of Anchor:
    // BottomRight is 8 and finds {1, 1} for all three points. A new anchor needs its row at the
    // same place.
    static const Preset presets[] = {
        {{0, 0}, {0, 0}, {0, 0}},
        {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
        {{1, 0}, {1, 0}, {1, 0}},
        {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
        {{0, 1}, {0, 1}, {0, 1}},
        {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
        {{1, 1}, {1, 1}, {1, 1}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}},
        {{0, 0}, {1, 0}, {0.5f, 0}},
        {{0, 1}, {1, 1}, {0.5f, 1}},
        {{0, 0}, {0, 1}, {0, 0.5f}},
        {{1, 0}, {1, 1}, {1, 0.5f}},
    };
    const Preset& p = presets[static_cast<int>(def.anchor)];
    anchorMin = p.min;
    anchorMax = p.max;
    pivot = p.pivot;
    // minSize, maxSize and minGrowBy have no counterpart in RectDef and keep whatever they held
    // before this call.
    anchoredPosition = def.pos;
    sizeDelta = def.size;
    cover = def.cover;
    textGrow = def.textGrow;
    textGrowBy = def.textGrowBy;
    textMove = def.textMove;
}

namespace {
// The active siblings of an object (itself included) and its place among them.
int PlaceAmong(const GameObject& self, int& count) {
    // Stays -1 when the object has no parent.
    int index = -1;
    count = 0;
    if (const GameObject* p = self.Parent())
        for (std::size_t i = 0; i < p->ChildCount(); ++i) {
            const GameObject* c = p->GetChild(i);
            // Taken before the object itself is counted, so the index is the number of active
            // siblings ahead of it. With A active, B inactive and C active, C gets 1 of 2.
            if (c == &self) index = count;
            if (c->ActiveSelf()) ++count;
        }
    return index;
}

int ActiveChildren(const GameObject& o) {
    int n = 0;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) n += o.GetChild(i)->ActiveSelf() ? 1 : 0;
    return n;
}
}  // namespace

// Starts from the most columns allowed and drops one at a time until a cell is wide enough. Four
// cells in 720 units with the default sizes: 4 give 168, 3 give about 229, 2 give 352, so 2
// columns. One column is accepted however narrow it is, and a count of 0 also yields 1, which
// keeps the callers' divisions valid.
int RowLayout::Columns(float width, int count, float textScale) const {
    const float least = minCellWidth * (growsWithText ? textScale : 1);
    int columns = std::max(1, maxColumns > 0 ? std::min(count, maxColumns) : count);
    while (columns > 1 && (width - spacing * (columns - 1)) / columns < least) --columns;
    return columns;
}

float RowLayout::Height(float width, int count, float textScale) const {
    int columns = Columns(width, count, textScale);
    // Division rounded up: 5 cells in 2 columns need 3 rows. An empty layout still takes the
    // height of one row.
    int rows = std::max(1, (count + columns - 1) / columns);
    return rows * cellHeight * (growsWithText ? textScale : 1) + (rows - 1) * spacing;
}

// Must work out columns, rows and cell height exactly as Height does, or the cells would not fill
// the box that CanvasRectIn sized with it.
Rect RowLayout::Cell(Rect box, int index, int count, float textScale) const {
    const float k = growsWithText ? textScale : 1, height = cellHeight * k;
    int columns = Columns(box.w, count, textScale);
    int rows = std::max(1, (count + columns - 1) / columns);
    int row = index / columns, column = index % columns;
    // The last row may be short and is centred by its own number of cells: with 5 cells in 2
    // columns it holds one, which in a 720 wide box is 300 wide and starts 210 from the left.
    int inRow = row == rows - 1 ? count - row * columns : columns;
    float cell = std::min(maxCellWidth * k, (box.w - spacing * (columns - 1)) / columns);
    float rowWidth = inRow * cell + (inRow - 1) * spacing;
    float x = box.x + (box.w - rowWidth) / 2 + column * (cell + spacing);
    // The first row is the top one; the last sits on the bottom edge.
    float y = box.y + box.h - (rows - row) * height - (rows - 1 - row) * spacing;
    return {x, y, cell, height};
}

// Climbs by recursion until it meets a canvas, then each level places itself inside the rectangle
// returned from above. A parent without a RectTransform counts as the whole canvas.
Rect RectTransform::CanvasRect() const {
    const GameObject& self = gameObject();
    Vec2 canvas = runtime().ui.CanvasSize();
    if (self.GetComponent<Canvas>()) return {0, 0, canvas.x, canvas.y};
    Rect parent{0, 0, canvas.x, canvas.y};
    if (const GameObject* p = self.Parent())
        if (auto* prt = p->GetComponent<RectTransform>()) parent = prt->CanvasRect();
    return CanvasRectIn(parent);
}

// The order of steps matters: anchors, side inset, text growth, bounds, pivot, cover, then the
// object's own rows and its place in a column, each working on the result of those before.
Rect RectTransform::CanvasRectIn(Rect parent) const {
    const GameObject& self = gameObject();
    Vec2 canvas = runtime().ui.CanvasSize();
    if (self.GetComponent<Canvas>()) return {0, 0, canvas.x, canvas.y};
    const GameObject* p = self.Parent();
    // A cell of an enabled row is final: anchors, bounds, cover and column stacking are all passed
    // over. An inactive object has no cell and is placed by its anchors.
    if (p && self.ActiveSelf())
        if (auto* row = p->GetComponent<RowLayout>(); row && row->enabled) {
            int count = 0;
            int index = PlaceAmong(self, count);
            return row->Cell(parent, index, count, TextScale(runtime().access.textSize));
        }
    Vec2 amin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    Vec2 amax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    // Held to a side of a parent as wide as the screen: clear of a notch there (a panel that takes the
    // left half moves in and narrows). What stretches across (a backdrop, a veil) still reaches the edges.
    if (!(anchorMin.x == 0 && anchorMax.x == 1) && parent.x <= 0.5f &&
        parent.x + parent.w >= canvas.x - 0.5f) {
        const float inset = runtime().ui.SideInset();
        // Anchors of 0 and 0.5 move just the left edge, so the panel narrows by the inset; when
        // both are 0, both edges move and the size stays.
        if (anchorMin.x == 0) amin.x += inset;
        if (anchorMax.x == 0) amax.x += inset;
        if (anchorMax.x == 1) amax.x -= inset;
        if (anchorMin.x == 1) amin.x -= inset;
    }
    // Where the two anchors coincide the difference is 0 and sizeDelta is the whole size; where
    // they differ it is added to the stretched length, so -40 leaves a margin of 40 in total.
    Vec2 size{amax.x - amin.x + sizeDelta.x, amax.y - amin.y + sizeDelta.y};
    if (textGrow.x != 0 || textGrow.y != 0 || textGrowBy.x != 0 || textGrowBy.y != 0) {
        // Along a stretched axis the parent gives the size.
        const float grow = TextScale(runtime().access.textSize) - 1;
        // At a text scale of 1.5, a width of 200 with textGrow 1 becomes 300, and a textGrowBy of
        // 30 adds 15 more.
        if (anchorMin.x == anchorMax.x) size.x = size.x * (1 + grow * textGrow.x) + grow * textGrowBy.x;
        if (anchorMin.y == anchorMax.y) size.y = size.y * (1 + grow * textGrow.y) + grow * textGrowBy.y;
    }
    // The maximum is applied before the minimum, so where the two conflict the minimum wins.
    if (maxSize.x > 0) size.x = std::min(size.x, maxSize.x);
    if (maxSize.y > 0) size.y = std::min(size.y, maxSize.y);
    Vec2 least = minSize;
    if (minGrowBy.x != 0 || minGrowBy.y != 0) {
        const float grow = TextScale(runtime().access.textSize) - 1;
        least = {least.x + grow * minGrowBy.x, least.y + grow * minGrowBy.y};
    }
    size.x = std::max(size.x, least.x);
    size.y = std::max(size.y, least.y);
    Vec2 moved = anchoredPosition;
    if (textMove.x != 0 || textMove.y != 0) {
        const float grow = TextScale(runtime().access.textSize) - 1;
        moved = {moved.x + grow * textMove.x, moved.y + grow * textMove.y};
    }
    // The pivot picks both the point between the anchors and the point of the rectangle laid on
    // it. BottomRight, moved by {-20, -10} with size {100, 50} in a 1280 by 720 parent without
    // inset, pins its corner at (1260, 710) and starts at (1160, 660).
    Vec2 pivotAt{amin.x + (amax.x - amin.x) * pivot.x + moved.x,
                 amin.y + (amax.y - amin.y) * pivot.y + moved.y};
    Rect r{pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
    if (cover && r.w > 0 && r.h > 0) {
        // One factor for both ways keeps the shape, and the 1 keeps it from shrinking. A 1000 by
        // 500 picture in a 1280 by 720 parent needs 1.28 and 1.44, takes 1.44 and becomes 1440 by
        // 720.
        const float k = std::max({1.0f, parent.w / r.w, parent.h / r.h});
        const Vec2 c = r.Center();
        r = {c.x - r.w * k / 2, c.y - r.h * k / 2, r.w * k, r.h * k};
    }
    // Needs the final width, since that decides how many rows there are; the height found so far
    // is replaced.
    if (auto* own = self.GetComponent<RowLayout>(); own && own->enabled) {
        // As tall as its rows, standing on its bottom edge.
        float h = own->Height(r.w, ActiveChildren(self), TextScale(runtime().access.textSize));
        r = {r.x, own->fromTop ? r.y : r.y + r.h - h, r.w, h};
    }
    if (p && self.ActiveSelf())
        if (auto* column = p->GetComponent<ColumnLayout>(); column && column->enabled) {
            auto& order = column->order;
            auto stacked = [&order](const GameObject* c) {
                return order.empty() || std::find(order.begin(), order.end(), c->name) != order.end();
            };
            if (stacked(&self)) {
                float bottom = parent.y + parent.h;
                std::vector<const GameObject*> below;
                if (order.empty()) {
                    // Stops at this object, so just the siblings before it count as below.
                    for (std::size_t i = 0; i < p->ChildCount() && p->GetChild(i) != &self; ++i)
                        below.push_back(p->GetChild(i));
                } else {
                    for (const std::string& name : order) {
                        // Names after this one are left out, so each child looks only at those
                        // under it and the recursion through CanvasRect runs down to the bottom
                        // one.
                        if (name == self.name) break;
                        if (const GameObject* c = p->FindChild(name)) below.push_back(c);
                    }
                }
                bool stackedOn = false;
                for (const GameObject* c : below)
                    if (auto* crt = c->GetComponent<RectTransform>(); crt && c->ActiveSelf()) {
                        // Takes the highest top edge among those below. With one at 600 and a
                        // spacing of 16, the bottom becomes 584, and a child 80 high is put at
                        // 504. Inactive siblings leave no gap.
                        bottom = std::min(bottom, crt->CanvasRect().y - column->spacing);
                        stackedOn = true;
                    }
                // The bottom one keeps its own place (its margin from the edge); the others stand on it.
                if (stackedOn) r.y = bottom - r.h;
            }
        }
    return r;
}

// --- widgets -------------------------------------------------------------------------------------------

int FloorOfKind(const Label& label) {
    const GameObject& o = label.gameObject();
    // Only a direct child named exactly "Text" counts as the button's own label; deeper or
    // differently named ones get the body floor.
    bool buttonLabel =
        o.GetComponent<Button>() || (o.name == "Text" && o.Parent() && o.Parent()->GetComponent<Button>());
    return buttonLabel ? kButtonTextFloor : kBodyTextFloor;
}

int TextFloor(const Label& label) {
    // The last bound keeps a small label from being enlarged: body text set at 18 has a floor of
    // 18, not 20.
    return std::min(label.minFontSize > 0 ? label.minFontSize : FloorOfKind(label), label.fontSize);
}

void Button::Click() {
    if (!IsInteractable() || !gameObject().ActiveInHierarchy()) return;
    auto handlers = onClick;  // a handler may destroy this button or change its handlers
    // Fetched before the handlers run, so that the catch below can still log after one of them has
    // destroyed this button.
    Runtime& rt = runtime();
    if (clickSound && !rt.ui.clickClip.empty())
        if (AudioClipPtr clip = rt.resources.GetClip(rt.ui.clickClip))
            rt.audio.PlayEffect(*clip, rt.audio.uiVolume);
    for (auto& h : handlers) {
        // Caught one handler at a time, so a failure is logged and the remaining handlers still
        // run.
        try {
            if (h) h();
        } catch (const std::exception& e) {
            rt.log.Error("A button handler failed: " + std::string(e.what()));
        }
    }
}

void Slider::SetValue(float v) {
    // NaN or infinity leaves the value as it was and notifies no one.
    if (!std::isfinite(v)) return;
    // Sorted because std::clamp requires its low bound not to exceed the high one, while a
    // slider's range may run backwards.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    // Iterates over a copy, since a handler may add or remove handlers while the loop runs.
    auto handlers = onValueChanged;
    for (auto& h : handlers)
        if (h) h(value_);
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    float old = value_;
    // NaN equals nothing, itself included, so the early return in SetValue for an unchanged value
    // is not taken and the handlers run even if the old value still fits. A value of 5 with a new
    // range of 0 to 3 becomes 3.
    value_ = std::nanf("");  // force the re-clamp to notify when the value moves
    SetValue(old);
    // Still NaN when SetValue turned the old value away as not finite; an infinity then lands on
    // the nearer bound.
    if (std::isnan(value_)) value_ = std::clamp(old, std::min(min, max), std::max(min, max));
}

float Slider::NormalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A reversed one works too: 7.5 between 10
    // and 0 is -2.5 / -10, or 0.25.
    return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Dropdown::SetValue(int index) {
    if (options.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    // Written before the check for an unchanged index, so that selecting the same entry again
    // refreshes the caption after the options' texts have changed.
    if (GameObject* label = gameObject().FindChild("Label"))
        if (auto* l = label->GetComponent<Label>()) l->text = options[index];
    if (index == value_) return;
    value_ = index;
    auto handlers = onValueChanged;
    for (auto& h : handlers)
        if (h) h(value_);
}

Rect Dropdown::OptionRect(int index) const {
    Rect box = gameObject().GetComponent<RectTransform>()->CanvasRect();
    float n = static_cast<float>(options.size());
    // The list opens upward when the box and its n entries would pass the canvas's bottom. A box
    // at 600, 40 high, with 5 entries would reach 840, so entry 0 goes to 400 and entry 4 to 560,
    // right above the box; the entries read top to bottom either way.
    bool upward = box.y + box.h * (n + 1) > runtime().ui.CanvasSize().y;
    float y = upward ? box.y - box.h * (n - index) : box.y + box.h * (index + 1);
    return {box.x, y, box.w, box.h};
}

// --- input and drawing order ---------------------------------------------------------------------------

namespace {
// `parent` is the rectangle of o's parent, the whole canvas when it has none.
void CollectUnder(const GameObject& o, const Canvas* canvas, std::vector<UiDrawItem>& out, Rect parent,
                  Rect whole) {
    if (!o.ActiveSelf()) return;
    // Children of an object without a RectTransform are placed in the whole canvas, the same rule
    // as in CanvasRect.
    Rect inside = whole;
    if (auto* rt = o.GetComponent<RectTransform>()) {
        Rect r = rt->CanvasRectIn(parent);
        inside = r;
        // The order of these pushes is the drawing order within one object: its label lies over
        // its image. Children follow after, so they cover their parent.
        if (auto* img = o.GetComponent<Image>(); img && img->enabled) out.push_back({img, r, canvas});
        if (auto* s = o.GetComponent<Slider>(); s && s->enabled) out.push_back({s, r, canvas});
        if (auto* d = o.GetComponent<Dropdown>(); d && d->enabled) out.push_back({d, r, canvas});
        if (auto* l = o.GetComponent<Label>(); l && l->enabled) out.push_back({l, r, canvas});
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectUnder(*o.GetChild(i), canvas, out, inside, whole);
}
}  // namespace

Vec2 UiSystem::CanvasSize() const {
    // The strip shortens the game's part of the screen while the height stays 720 units, so the
    // canvas gets wider: 16:9 gives 1280, and with a tenth reserved about 1422.
    return {720 * screenAspect_ / (1 - ReservedTop()), 720};
}

float UiSystem::SideInset() const {
    // A camera's notch or hole is about 24 dp deep on a phone 411 dp high, 42 of the canvas's 720 units;
    // the rest is room for the rounded corner beside it.
    constexpr float kInset = 48;
    // Goes by the whole screen's shape, so a banner does not change the inset. The small tolerance
    // lets a 2:1 ratio that was rounded down still count.
    return screenAspect_ >= 2.0f - 1e-3f ? kInset : 0;
}

float UiSystem::ReservedTop() const {
    const SimulatedAds& ads = runtime_.ads;
    return ads.BannerVisible() && ads.BannerPos() == BannerPosition::TopCenter ? SimulatedAds::kBannerShare
                                                                               : 0;
}

Vec2 UiSystem::ScreenToCanvas(Vec2 fraction) const {
    float top = ReservedTop();
    Vec2 canvas = CanvasSize();
    // With a tenth reserved, 0.1 maps to 0, 0.55 to 360, and 0 to -80, inside the strip.
    return {fraction.x * canvas.x, (fraction.y - top) / (1 - top) * canvas.y};
}

std::vector<const Canvas*> UiSystem::Canvases(Canvas::Mode mode) const {
    std::vector<const Canvas*> canvases;
    for (auto& scene : runtime_.scenes.LoadedScenes()) {
        if (!scene->IsStarted()) continue;
        // Canvases are looked for on root objects alone; one deeper in the tree is not found here.
        for (auto& root : scene->Roots())
            if (auto* c = root->GetComponent<Canvas>();
                c && c->enabled && c->mode == mode && root->ActiveSelf())
                canvases.push_back(c);
    }
    // Stable, so canvases of equal sortingOrder keep the order of their scenes and roots from
    // frame to frame.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

std::vector<UiDrawItem> UiSystem::CollectScreen() const {
    const std::vector<const Canvas*> canvases = Canvases(Canvas::Mode::Screen);
    std::vector<UiDrawItem> items;
    const Vec2 size = CanvasSize();
    const Rect whole{0, 0, size.x, size.y};
    for (const Canvas* c : canvases) CollectUnder(c->gameObject(), c, items, whole, whole);
    if (Dropdown* open = OpenDropdown()) {
        Rect first = open->OptionRect(0);
        Rect last = open->OptionRect(static_cast<int>(open->options.size()) - 1);
        float top = std::min(first.y, last.y);
        // One item spans all the entries; it goes last to be drawn on top and carries no canvas.
        items.push_back(
            {open, {first.x, top, first.w, std::max(first.y, last.y) + last.h - top}, nullptr, true});
    }
    return items;
}

GameObject* UiSystem::HitTest(Vec2 point) const {
    auto items = CollectScreen();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Presses on an open list are handled by ProcessPointer before it asks for a hit.
        if (it->openList) continue;
        // Sliders and dropdowns are not Graphics, so they are hit through an image or label on
        // their object or beneath it. A graphic with no widget behind it still ends the search,
        // which is how a veil blocks what it covers.
        auto* g = dynamic_cast<const Graphic*>(it->widget);
        if (g && g->raycastTarget && it->rect.Contains(point)) return &g->gameObject();
    }
    return nullptr;
}

Dropdown* UiSystem::OpenDropdown() const {
    for (auto& scene : runtime_.scenes.LoadedScenes())
        for (auto& root : scene->Roots()) {
            std::vector<Dropdown*> ds;
            root->GetComponentsInChildren<Dropdown>(ds, false);
            for (Dropdown* d : ds)
                if (d->expanded && d->enabled) return d;
        }
    return nullptr;
}

namespace {
Selectable* SelectableAt(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        // A widget that is enabled but not interactable is returned too, so a dimmed button keeps
        // the press from reaching a selectable parent; callers check IsInteractable themselves.
        if (auto* s = o->GetComponent<Selectable>(); s && s->enabled) return s;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// The value jumps to the pointer: on a bar from 100 to 300 with a range of 0 to 10, a press at 150
// gives 2.5. Past either end it stays at that end.
void SlideTo(Slider& s, Vec2 point) {
    Rect r = s.gameObject().GetComponent<RectTransform>()->CanvasRect();
    float t = r.w > 0 ? (point.x - r.x) / r.w : 0;
    s.SetValue(s.minValue + std::clamp(t, 0.0f, 1.0f) * (s.maxValue - s.minValue));
}
}  // namespace

void UiSystem::Activate(Selectable& widget) {
    if (!widget.IsInteractable()) return;
    if (auto* b = dynamic_cast<Button*>(&widget)) {
        // Only one released button is remembered, so the earlier one must be let go here or it
        // would keep its pressed look.
        if (Selectable* before = released_.get(); before && before != b) before->pressedLook = false;
        b->pressedLook = true;
        released_ = b->HandleAs<Selectable>();
        releaseLeft_ = kReleaseSeconds;
        b->Click();
    }
    if (auto* d = dynamic_cast<Dropdown*>(&widget)) d->expanded = !d->options.empty();
}

void UiSystem::ProcessPointer(const std::vector<PointerEvent>& events) {
    // A tap is over within a frame; the button stays down a moment longer so the finger sees it go.
    if (Selectable* r = released_.get()) {
        // Real time, so the button also comes up while timeScale is 0.
        releaseLeft_ -= runtime_.time.unscaledDeltaTime;
        if (releaseLeft_ <= 0) {
            // If the same button is already held again, it keeps its look and just the countdown
            // ends.
            if (r != pressed_.get()) r->pressedLook = false;
            released_ = nullptr;
        }
    }
    for (const PointerEvent& e : events) {
        // A press belongs to the finger that began it: another finger's touches leave it alone (a thumb on
        // the pen's joystick, which reads the touches itself, and the other on a button), unless that finger
        // presses a button of its own, which then takes over.
        if (pressed_ && e.finger != pressedFinger_) {
            // Moves and releases of another finger yield null here and are skipped.
            Selectable* other =
                e.kind == PointerEvent::Kind::Down ? SelectableAt(HitTest(e.position)) : nullptr;
            if (!other || !other->IsInteractable()) continue;
            pressed_->pressedLook = false;
        }
        switch (e.kind) {
            case PointerEvent::Kind::Down: {
                HideFocus();
                if (Dropdown* open = OpenDropdown()) {
                    // An open list takes the press: an entry picks, anywhere else closes.
                    open->expanded = false;
                    for (int i = 0; i < static_cast<int>(open->options.size()); ++i)
                        if (open->OptionRect(i).Contains(e.position)) open->SetValue(i);
                    // With nothing held, the release that follows does nothing, so a press meant
                    // for the list cannot activate a widget lying under it.
                    pressed_ = nullptr;
                    break;
                }
                Selectable* s = SelectableAt(HitTest(e.position));
                pressed_ = nullptr;
                if (!s || !s->IsInteractable()) break;
                // Held as a handle because the widget may be destroyed between press and release;
                // get() then gives null and the release is dropped.
                pressed_ = s->HandleAs<Selectable>();
                pressedFinger_ = e.finger;
                s->pressedLook = true;
                if (auto* slider = dynamic_cast<Slider*>(s)) SlideTo(*slider, e.position);
                break;
            }
            case PointerEvent::Kind::Move:
                // The slider keeps following the finger that holds it even when the pointer leaves
                // the bar.
                if (auto* slider = dynamic_cast<Slider*>(pressed_.get())) SlideTo(*slider, e.position);
                break;
            case PointerEvent::Kind::Up: {
                Selectable* s = pressed_.get();
                pressed_ = nullptr;
                if (!s) break;
                s->pressedLook = false;
                // Letting go elsewhere cancels the press, as does a widget that was dimmed or
                // covered while held.
                if (!s->IsInteractable() || SelectableAt(HitTest(e.position)) != s) break;
                // Must precede Activate, whose handlers may destroy the widget.
                SetFocus(s);  // keys go on from the widget last touched
                Activate(*s);
                break;
            }
        }
    }
}

}  // namespace engine
