// Keyboard and gamepad focus of the interface.
// [SECTION] geometry: the nearest widget in a direction, reading order
// [SECTION] the focus of the screen: targets, where the focus rests, the ring
// [SECTION] keys and the gamepad: moves, an open list, sliders, Tab and the arrows
#include "engine/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <utility>

#include "engine/Runtime.h"

namespace engine {

// --- geometry ------------------------------------------------------------------------------------------

namespace {
constexpr float kOffLine = 1e6f;

// The gap between the spans [a0, a1] and [b0, b1], 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::max(a0, b0) - std::min(a1, b1));
}
}  // namespace

int NearestInDirection(const std::vector<Rect>& rects, Rect from, NavDirection direction) {
    const Vec2 c = from.Center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        const Vec2 p = r.Center();
        const bool vertical = direction == NavDirection::Up || direction == NavDirection::Down;
        float along = 0;
        switch (direction) {
            case NavDirection::Up:
                along = c.y - p.y;
                break;
            case NavDirection::Down:
                along = p.y - c.y;
                break;
            case NavDirection::Left:
                along = c.x - p.x;
                break;
            case NavDirection::Right:
                along = p.x - c.x;
                break;
        }
        const float across = vertical ? Gap(from.x, from.x + from.w, r.x, r.x + r.w)
                                      : Gap(from.y, from.y + from.h, r.y, r.y + r.h);
        // Level with it (less than half the smaller one's size apart) or behind.
        const float level = std::max(1.0f, (vertical ? std::min(from.h, r.h) : std::min(from.w, r.w)) / 2);
        if (along < level) continue;
        // In line (sharing some of the row or column) comes first; then the distance, off-line counting
        // double.
        float score = (across > 0 ? kOffLine : 0) + along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::vector<int> ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<int> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](int a, int b) { return rects[a].Center().y < rects[b].Center().y; });
    std::vector<int> order;
    order.reserve(rects.size());
    std::size_t rowStart = 0;
    while (rowStart < byTop.size()) {
        const Rect& first = rects[byTop[rowStart]];
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < byTop.size() && rects[byTop[rowEnd]].Center().y <= first.y + first.h) ++rowEnd;
        std::vector<int> row(byTop.begin() + static_cast<long>(rowStart),
                             byTop.begin() + static_cast<long>(rowEnd));
        std::stable_sort(row.begin(), row.end(),
                         [&](int a, int b) { return rects[a].Center().x < rects[b].Center().x; });
        order.insert(order.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    return order;
}

// --- the focus of the screen ---------------------------------------------------------------------------

namespace {
constexpr std::size_t kMaxFocusReturns = 8;
// A pressed button may rest dimmed for a moment (the tutorial's next button); the focus waits that long on it
// before it goes to the screen's main action, so it does not jump to whatever else the press brought up.
constexpr double kRestSeconds = 1.0;

const Selectable* OwnerSelectable(const GameObject* hit) {
    for (const GameObject* o = hit; o; o = o->Parent()) {
        if (auto* s = o->GetComponent<Selectable>(); s && s->enabled) return s;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// Whether `o` is `panel` or sits somewhere inside it.
bool Inside(const GameObject* o, const GameObject* panel) {
    for (; o; o = o->Parent())
        if (o == panel) return true;
    return false;
}

// What a finger at `point` would press, from widgets collected bottom first.
const Selectable* PressedAt(const std::vector<UiDrawItem>& items, Vec2 point) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->openList) continue;
        auto* g = dynamic_cast<const Graphic*>(it->widget);
        if (g && g->raycastTarget && it->rect.Contains(point)) return OwnerSelectable(&g->gameObject());
    }
    return nullptr;
}

// A finger reaches the widget at its centre or at the centre of one of its quarters, inside the screen.
bool Reachable(const std::vector<UiDrawItem>& items, const Selectable& s, Rect r, Vec2 canvas) {
    const Vec2 points[] = {r.Center(),
                           {r.x + r.w / 4, r.y + r.h / 4},
                           {r.x + r.w * 3 / 4, r.y + r.h / 4},
                           {r.x + r.w / 4, r.y + r.h * 3 / 4},
                           {r.x + r.w * 3 / 4, r.y + r.h * 3 / 4}};
    for (Vec2 p : points)
        if (p.x >= 0 && p.y >= 0 && p.x <= canvas.x && p.y <= canvas.y && PressedAt(items, p) == &s)
            return true;
    return false;
}
}  // namespace

std::vector<UiSystem::FocusTarget> UiSystem::FocusTargets() const {
    const std::vector<UiDrawItem> items = CollectScreen();
    std::vector<FocusTarget> all;
    for (const UiDrawItem& item : items) {
        if (item.openList) continue;
        auto* s = item.widget->gameObject().GetComponent<Selectable>();
        if (!s || !s->IsInteractable()) continue;
        if (std::any_of(all.begin(), all.end(), [s](const FocusTarget& t) { return t.widget == s; }))
            continue;
        Rect r = s->gameObject().GetComponent<RectTransform>()->CanvasRect();
        all.push_back({s, r, static_cast<int>(all.size()), Reachable(items, *s, r, CanvasSize())});
    }
    std::vector<Rect> rects;
    rects.reserve(all.size());
    for (const FocusTarget& t : all) rects.push_back(t.rect);
    std::vector<FocusTarget> ordered;
    for (int i : ReadingOrder(rects)) ordered.push_back(all[static_cast<std::size_t>(i)]);
    return ordered;
}

bool UiSystem::DimmedInPlace(const Selectable& s) const {
    if (s.IsInteractable() || !s.enabled || !s.gameObject().ActiveInHierarchy()) return false;
    Rect r = s.gameObject().GetComponent<RectTransform>()->CanvasRect();
    return Reachable(CollectScreen(), s, r, CanvasSize());
}

Selectable* UiSystem::Focused() const {
    return focus_.get();
}

void UiSystem::SetFocus(Selectable* widget) {
    focus_ = widget ? widget->HandleAs<Selectable>() : Handle<Selectable>{};
    listFocus_ = -1;
    dimmedSince_ = -1;
}

void UiSystem::RefreshFocus(const std::vector<FocusTarget>& targets) {
    auto find = [&](const Selectable* s) -> const FocusTarget* {
        for (const FocusTarget& t : targets)
            if (t.widget == s) return &t;
        return nullptr;
    };
    Selectable* current = focus_.get();
    const FocusTarget* now = find(current);
    if (now && now->reachable) {
        dimmedSince_ = -1;
        return;
    }
    // Dimmed where it stands (a button resting after a press): the focus waits on it for a moment, and the
    // arrows go on from it.
    if (current && DimmedInPlace(*current)) {
        const double time = runtime_.time.unscaledTime;
        if (dimmedSince_ < 0) dimmedSince_ = time;
        if (time - dimmedSince_ < kRestSeconds) return;
    }

    // The focused widget went away, was dimmed or was covered by a dialog: remember it, to come back to it
    // once it can be pressed again.
    std::erase_if(focusReturn_, [&](const Handle<Selectable>& h) { return !h || h.get() == current; });
    if (current) focusReturn_.push_back(focus_);
    if (focusReturn_.size() > kMaxFocusReturns) focusReturn_.erase(focusReturn_.begin());
    SetFocus(nullptr);

    for (auto it = focusReturn_.rbegin(); it != focusReturn_.rend(); ++it)
        if (const FocusTarget* t = find(it->get()); t && t->reachable) {
            SetFocus(t->widget);
            focusReturn_.erase(std::next(it).base(), focusReturn_.end());
            return;
        }
    // The screen's main action; a dialog's own over the screen's below it.
    const FocusTarget* main = nullptr;
    for (const FocusTarget& t : targets)
        if (t.reachable && t.widget->focusFirst && (!main || t.drawOrder > main->drawOrder)) main = &t;
    if (main) {
        SetFocus(main->widget);
        return;
    }
    // Covered by a dialog: the dialog's first widget.
    if (now)
        for (const FocusTarget& t : targets)
            if (t.reachable && t.drawOrder > now->drawOrder) {
                SetFocus(t.widget);
                return;
            }
    // Gone from where it stood (a bowl eaten, a slot emptied) with nothing to come back to: the ring moves
    // to the nearest widget of the same panel that can be pressed, so the keys are not left pointing at
    // nothing. A panel's own widgets only: once a whole panel has gone (the pick before a fight), no key
    // lands on a button elsewhere by surprise.
    if (current && !now) {
        const Vec2 was = current->gameObject().GetComponent<RectTransform>()->CanvasRect().Center();
        for (const GameObject* panel = current->gameObject().Parent(); panel && panel->Parent();
             panel = panel->Parent()) {
            const FocusTarget* nearest = nullptr;
            float best = 0;
            for (const FocusTarget& t : targets) {
                if (!t.reachable || !Inside(&t.widget->gameObject(), panel)) continue;
                const Vec2 c = t.rect.Center();
                const float d = (c.x - was.x) * (c.x - was.x) + (c.y - was.y) * (c.y - was.y);
                if (!nearest || d < best) {
                    nearest = &t;
                    best = d;
                }
            }
            if (nearest) {
                SetFocus(nearest->widget);
                return;
            }
        }
    }
}

std::optional<Rect> UiSystem::FocusRing() {
    if (!focusVisible_) return std::nullopt;
    RefreshFocus(FocusTargets());  // the frame may have opened or closed a screen since the keys were read
    if (Dropdown* open = OpenDropdown()) {
        if (listFocus_ >= 0 && listFocus_ < static_cast<int>(open->options.size()))
            return open->OptionRect(listFocus_);
        return std::nullopt;
    }
    Selectable* s = focus_.get();
    if (!s || !s->gameObject().ActiveInHierarchy()) return std::nullopt;
    return s->gameObject().GetComponent<RectTransform>()->CanvasRect();
}

// --- keys and the gamepad -----------------------------------------------------------------------------

namespace {
enum class Nav { None, Up, Down, Left, Right, Next, Previous, Press, Cancel };

NavDirection DirectionOf(Nav n) {
    switch (n) {
        case Nav::Up:
            return NavDirection::Up;
        case Nav::Down:
            return NavDirection::Down;
        case Nav::Left:
            return NavDirection::Left;
        default:
            return NavDirection::Right;
    }
}

// What a key or a gamepad button does to the focus; one not listed does nothing (the pad's B arrives as the
// back key).
template <class T, std::size_t N>
Nav MoveOf(const std::pair<T, Nav> (&moves)[N], T pressed) {
    for (const auto& [what, move] : moves)
        if (what == pressed) return move;
    return Nav::None;
}
constexpr std::pair<Key, Nav> kKeyMoves[] = {
    {Key::Up, Nav::Up},       {Key::Down, Nav::Down},   {Key::Left, Nav::Left},
    {Key::Right, Nav::Right}, {Key::Tab, Nav::Next},    {Key::BackTab, Nav::Previous},
    {Key::Enter, Nav::Press}, {Key::Space, Nav::Press}, {Key::Escape, Nav::Cancel},
    {Key::Back, Nav::Cancel},
};
constexpr std::pair<PadButton, Nav> kPadMoves[] = {
    {PadButton::A, Nav::Press},   {PadButton::Up, Nav::Up},       {PadButton::Down, Nav::Down},
    {PadButton::Left, Nav::Left}, {PadButton::Right, Nav::Right},
};

// Space presses only where the scene does not read it itself.
Nav FromKey(Key k, bool spacePresses) {
    return k == Key::Space && !spacePresses ? Nav::None : MoveOf(kKeyMoves, k);
}

// This frame's moves, keys first, then gamepad buttons.
// While the keys steer (a rooster walked by hand), only the way back is the focus's.
std::vector<Nav> MovesOf(const Input& input, bool spacePresses, bool steer) {
    std::vector<Nav> moves;
    for (Key k : input.KeysDown())
        if (Nav n = FromKey(k, spacePresses); n != Nav::None && (!steer || n == Nav::Cancel))
            moves.push_back(n);
    if (!steer)
        for (PadButton b : input.PadsDown())
            if (Nav n = MoveOf(kPadMoves, b); n != Nav::None) moves.push_back(n);
    return moves;
}

// Up and down the entries of an open list; a press picks the entry and closes it.
void MoveInList(Dropdown& open, int& listFocus, Nav n) {
    int count = static_cast<int>(open.options.size());
    if (listFocus < 0 || listFocus >= count) listFocus = open.Value();
    if (n == Nav::Up || n == Nav::Previous) listFocus = std::max(0, listFocus - 1);
    if (n == Nav::Down || n == Nav::Next) listFocus = std::min(count - 1, listFocus + 1);
    if (n == Nav::Press) {
        open.expanded = false;
        open.SetValue(listFocus);
        listFocus = -1;
    }
}

// Ten steps from end to end, on the grid of steps (so 0.5 and three steps is 0.8, not 0.8000001); whole
// numbers move by at least one.
void StepSlider(Slider& slider, Nav n) {
    double lo = slider.minValue, step = (static_cast<double>(slider.maxValue) - lo) / 10;
    if (slider.wholeNumbers) step = std::copysign(std::max(1.0, std::round(std::fabs(step))), step);
    if (step == 0) return;
    double steps = (slider.Value() - lo) / step;
    double k = n == Nav::Right ? std::floor(steps + 1e-6) + 1 : std::ceil(steps - 1e-6) - 1;
    slider.SetValue(static_cast<float>(lo + k * step));
}

using ReachableTargets = std::vector<const UiSystem::FocusTarget*>;

// Tab and shift+Tab: the next or previous reachable widget in reading order, round at the ends. `at` is the
// focused widget among them, `from` where the focus rests when it is not among them.
std::size_t Cycle(const ReachableTargets& reachable, ReachableTargets::const_iterator at,
                  std::optional<Rect> from, Nav n) {
    const long count = static_cast<long>(reachable.size());
    long i = 0;
    if (at != reachable.end()) {
        i = (at - reachable.begin()) + (n == Nav::Next ? 1 : -1);
    } else if (from) {
        // The resting widget's place in reading order: the next is the first one after it.
        std::vector<Rect> rects;
        rects.reserve(reachable.size() + 1);
        for (const UiSystem::FocusTarget* t : reachable) rects.push_back(t->rect);
        rects.push_back(*from);
        const std::vector<int> order = ReadingOrder(rects);
        long after = 0;
        for (int k : order) {
            if (k == static_cast<int>(count)) break;
            ++after;
        }
        i = n == Nav::Next ? after : after - 1;
    } else {
        i = n == Nav::Next ? 0 : count - 1;
    }
    return static_cast<std::size_t>((i % count + count) % count);
}

// Whether `r` lies beyond the edge of `panel` in the direction pressed (its centre past that edge).
bool Beyond(Rect r, Rect panel, Nav n) {
    const Vec2 c = r.Center();
    switch (n) {
        case Nav::Up:
            return c.y < panel.y;
        case Nav::Down:
            return c.y > panel.y + panel.h;
        case Nav::Left:
            return c.x < panel.x;
        default:
            return c.x > panel.x + panel.w;
    }
}

// The arrows: the nearest reachable widget that way from `from`, other than the focused one; null for none.
// The panel the focused widget sits in comes first, then the panel around that one, and so on up to the whole
// screen: the ring leaves a panel only at its edge, toward the nearest widget beyond that edge, and stays
// where it is when there is none. A holder as large as the screen is no panel of its own.
Selectable* Nearest(const ReachableTargets& reachable, const Selectable* current, Rect from, Nav n,
                    Vec2 canvas) {
    std::vector<const UiSystem::FocusTarget*> others;
    for (const UiSystem::FocusTarget* t : reachable)
        if (t->widget != current) others.push_back(t);
    // A way set on the widget itself wins while it can be pressed.
    if (current) {
        Selectable* chosen = n == Nav::Up     ? current->navUp
                             : n == Nav::Down ? current->navDown
                             : n == Nav::Left ? current->navLeft
                                              : current->navRight;
        if (chosen && std::any_of(others.begin(), others.end(),
                                  [chosen](const UiSystem::FocusTarget* t) { return t->widget == chosen; }))
            return chosen;
    }
    // Among the widgets inside `panel` (null: the screen), those beyond the edge of the panel left behind.
    auto nearestOf = [&](const GameObject* panel, std::optional<Rect> left) -> Selectable* {
        std::vector<Rect> rects;
        std::vector<Selectable*> who;
        for (const UiSystem::FocusTarget* t : others)
            if ((!panel || Inside(&t->widget->gameObject(), panel)) && (!left || Beyond(t->rect, *left, n))) {
                rects.push_back(t->rect);
                who.push_back(t->widget);
            }
        const int next = NearestInDirection(rects, from, DirectionOf(n));
        return next >= 0 ? who[static_cast<std::size_t>(next)] : nullptr;
    };
    std::optional<Rect> left;
    if (current)
        for (const GameObject* panel = current->gameObject().Parent(); panel && panel->Parent();
             panel = panel->Parent()) {
            const RectTransform* rt = panel->GetComponent<RectTransform>();
            if (!rt) continue;
            const Rect r = rt->CanvasRect();
            if (r.x <= 0 && r.y <= 0 && r.x + r.w >= canvas.x && r.y + r.h >= canvas.y) continue;
            if (Selectable* next = nearestOf(panel, left)) return next;
            left = r;
        }
    return nearestOf(nullptr, left);
}
}  // namespace

void UiSystem::ProcessNavigation(Input& input) {
    bool spacePresses = true, steer = false;
    for (auto& scene : runtime_.scenes.LoadedScenes()) {
        if (scene->usesSpaceKey) spacePresses = false;
        if (scene->keysSteer) steer = true;
    }
    const std::vector<Nav> moves = MovesOf(input, spacePresses, steer);
    if (moves.empty() && !focusVisible_) return;

    if (runtime_.ads.Current()) {
        // The advert's skip and close share one place: a press there is the player's answer.
        for (Nav n : moves) {
            if (n == Nav::Press)
                runtime_.ads.HandlePress(SimulatedAds::CloseRect(CanvasSize()).Center(), CanvasSize());
            // Back closes an advert that has run (its reward paid) and does nothing before: skipping
            // forfeits a reward, so it takes a press on Skip itself.
            if (n == Nav::Cancel) runtime_.ads.Close();
        }
        // The screen under the advert never sees Back: leaving it would drop the advert's reward.
        input.Consume(Key::Escape);
        input.Consume(Key::Back);
        return;
    }

    std::vector<FocusTarget> targets = FocusTargets();
    RefreshFocus(targets);
    for (Nav n : moves) {
        if (n == Nav::Cancel) {
            // Back closes an open list first, and only the list.
            if (Dropdown* open = OpenDropdown()) {
                open->expanded = false;
                listFocus_ = -1;
                input.Consume(Key::Escape);
                input.Consume(Key::Back);
            }
            continue;
        }
        if (!focusVisible_) {
            // The first key shows where the focus is; only a press also acts on it, and only on the
            // screen's main action: with that dimmed (a roll the gold cannot pay), Enter shows the ring on
            // the first widget that can be pressed, and presses nothing blind.
            focusVisible_ = true;
            const bool blind = !focus_;
            if (blind)
                for (const FocusTarget& t : targets)
                    if (t.reachable) {
                        SetFocus(t.widget);
                        break;
                    }
            if (n != Nav::Press || blind) continue;
        }
        if (Dropdown* open = OpenDropdown()) {
            MoveInList(*open, listFocus_, n);
            continue;
        }
        Selectable* current = focus_.get();
        if (n == Nav::Press) {
            if (current) {
                Activate(*current);
                if (auto* d = dynamic_cast<Dropdown*>(current); d && d->expanded) listFocus_ = d->Value();
                targets = FocusTargets();  // the press may have opened or closed a screen
                RefreshFocus(targets);
            }
            continue;
        }
        ReachableTargets reachable;
        for (const FocusTarget& t : targets)
            if (t.reachable) reachable.push_back(&t);
        if (reachable.empty()) continue;
        auto at = std::find_if(reachable.begin(), reachable.end(),
                               [current](const FocusTarget* t) { return t->widget == current; });
        // Where the keys go on from: the focused widget, also while it rests dimmed in its place.
        std::optional<Rect> from;
        if (at != reachable.end())
            from = (*at)->rect;
        else if (current && DimmedInPlace(*current))
            from = current->gameObject().GetComponent<RectTransform>()->CanvasRect();
        if (n == Nav::Next || n == Nav::Previous) {
            SetFocus(reachable[Cycle(reachable, at, from, n)]->widget);
        } else if (!from) {
            SetFocus(reachable.front()->widget);
        } else if (auto* slider = dynamic_cast<Slider*>(current);
                   slider && slider->IsInteractable() && (n == Nav::Left || n == Nav::Right)) {
            StepSlider(*slider, n);
        } else if (Selectable* next = Nearest(reachable, current, *from, n, CanvasSize())) {
            SetFocus(next);
        }
    }
}

void UiSystem::HideFocus() {
    focusVisible_ = false;
}

}  // namespace engine
