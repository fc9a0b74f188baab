#pragma once
// Screen widgets. Canvases have a design height of 720 units and a width that follows the screen's aspect
// ratio; canvas units run from the top-left corner, y downward. Rectangles are anchored to their parent's
// rectangle so that one layout fits 16:9 to 21:9 screens. Later siblings draw on top of earlier ones.
//
// Input is a separate step from drawing: UiSystem routes a press to the topmost widget under it, the same
// code for a finger, a mouse and a script's click.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Accessibility.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    Stretch,  // fills the parent; size is added to the parent's size
    StretchTop,
    StretchBottom,  // full width along an edge; size.x is added to the parent's width
    StretchLeft,
    StretchRight  // full height along an edge; size.y is added to the parent's height
};

// A rectangle relative to its parent: `pos` moves the rectangle's matching point (its top-left for TopLeft,
// its centre for Center, ...) away from the parent's anchor point.
struct RectDef {
    Anchor anchor = Anchor::Center;
    Vec2 pos{};
    Vec2 size{100, 100};
    bool cover = false;  // see RectTransform::cover
    Vec2 textGrow{};     // see RectTransform::textGrow
    Vec2 textGrowBy{};   // see RectTransform::textGrowBy
    Vec2 textMove{};     // see RectTransform::textMove
};

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent rectangle, from its top-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    // A backdrop's rectangle: grown evenly about its centre, keeping its shape, until it covers its parent
    // (the whole canvas, however wide the phone and whether the banner's strip is kept or not).
    bool cover = false;
    // Bounds on a rectangle that follows its parent's size (0: none): a panel that takes the room beside
    // the ring, but never less than its contents need nor more than they can use.
    Vec2 minSize{};
    Vec2 maxSize{};
    // Units added to minSize each way for each unit of text scale above 1: such a panel keeps room for
    // its contents' larger text on the narrowest screen.
    Vec2 minGrowBy{};
    // How much of the player's text size (Runtime::access) the rectangle takes on each way, 0 to 1: at 1 it
    // is drawn that much larger (a box of wrapped text as tall as its lines need), at 0 it keeps its size.
    // It grows about its pivot, before minSize and maxSize bound it.
    Vec2 textGrow{};
    // Units added each way for each unit of text scale above 1: a label's box takes one larger line
    // (a line of larger text is that much taller), however many lines it holds.
    Vec2 textGrowBy{};
    // Units moved each way for each unit of text scale above 1: what stands below a box that grows moves
    // down with it.
    Vec2 textMove{};
    void Set(const RectDef& def);
    // The rectangle on its canvas, through every parent; the canvas's own rectangle for a canvas root.
    Rect CanvasRect() const;
    // The same, given the parent's rectangle (the canvas's when the parent has none): a walk down the tree
    // places each widget once instead of climbing to the root again for every one.
    Rect CanvasRectIn(Rect parent) const;
};

// Lays the active children of its object out as equal cells, in as few rows as let each cell be at least
// minCellWidth wide (one row when they fit), no cell wider than maxCellWidth, `spacing` apart, each row
// centred; the rows grow upward from the object's bottom edge. A child's own size is not used.
class RowLayout final : public Component {
public:
    float spacing = 16;
    float minCellWidth = 240;
    float maxCellWidth = 300;
    float cellHeight = 80;
    int maxColumns = 0;    // 0: as many as fit
    bool fromTop = false;  // hangs from its top edge instead of standing on its bottom edge
    // The cells grow with the player's text size (their height and their least and largest widths), so
    // their labels keep one line and the row breaks into more rows instead.
    bool growsWithText = false;
    // At the player's text size (1 when the cells do not grow with it).
    int Columns(float width, int count, float textScale = 1) const;
    float Height(float width, int count, float textScale = 1) const;
    // Cell `index` of `count` in a box (canvas units).
    Rect Cell(Rect box, int index, int count, float textScale = 1) const;
};

// Stacks the active children of its object from its bottom edge upward, `spacing` apart, the first child at
// the bottom: a column of buttons that stays clear of a row below it however many rows that row needs. Each
// child keeps its own horizontal anchoring and width, and its height (a RowLayout: the rows it needs).
class ColumnLayout final : public Component {
public:
    float spacing = 16;
    // The children stacked, by name, bottom first; empty: every child. Others are placed by their anchors.
    std::vector<std::string> order;
};

class Canvas final : public Component {
public:
    enum class Mode { Screen, World };  // World: children are placed by world position (damage numbers)
    Mode mode = Mode::Screen;
    int sortingOrder = 0;
};

class Graphic : public Component {
public:
    Color color{};
    bool raycastTarget = true;  // takes presses (and keeps them from widgets below)
};

enum class TextAlign { Left, Center, Right };

class Label final : public Graphic {
public:
    Label() { raycastTarget = false; }
    std::string text;
    int fontSize = 28;  // canvas units
    bool bold = false;
    TextAlign align = TextAlign::Center;
    bool outline = true;  // a dark rim so text reads on any background
    std::string key;      // localisation key; empty for texts set by code only
    // The same in every language (a version number, a language's name in that language): no table entry.
    bool anyLanguage = false;
    // A text too long for its rectangle shrinks down to this size (canvas units), then wraps inside the
    // rectangle; 0 means the floor for its kind (TextFloor).
    int minFontSize = 0;
};

// The smallest text that reads on a phone held at arm's length, in canvas units: a button's label, other
// text.
inline constexpr int kButtonTextFloor = 28;
inline constexpr int kBodyTextFloor = 20;
// The floor for a label's kind: kButtonTextFloor for a button's own label (on the button, or its child
// "Text"), kBodyTextFloor for any other text, captions inside a button included.
int FloorOfKind(const Label& label);
// The size a label may shrink to: its own minFontSize, else the floor of its kind; never more than its font
// size.
int TextFloor(const Label& label);

enum class ImageStyle {
    Sprite,  // the sprite's picture, tinted by colour
    Solid,   // a flat rectangle in the colour
    Panel,   // a rounded panel in the colour with a light rim
    Round    // a filled circle in the colour
};

class Image final : public Graphic {
public:
    SpritePtr sprite;
    ImageStyle style = ImageStyle::Sprite;
    bool preserveAspect = true;
    float cornerRadius = 18;
    SpritePtr animSprite;  // a frame set by the animator
    // Drawn to lie under what follows (a glow behind a prize, a ribbon under its title): what covers it
    // hides nothing the player needs to see.
    bool underlay = false;
};

class Selectable : public Component {
public:
    bool interactable = true;
    // Interactable and enabled: what hit tests and handlers ask.
    bool IsInteractable() const { return interactable && enabled; }
    bool pressedLook = false;  // held down right now, or a button just activated (for drawing)
    // The screen's main action: the keyboard and gamepad focus goes here when the screen opens.
    bool focusFirst = false;
    // Where an arrow goes from here when geometry alone would pass a widget the player expects next (the
    // start button below and between two columns); used only while that widget can be pressed.
    Selectable* navUp = nullptr;
    Selectable* navDown = nullptr;
    Selectable* navLeft = nullptr;
    Selectable* navRight = nullptr;
};

class Button final : public Selectable {
public:
    std::vector<std::function<void()>> onClick;
    void AddListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
    // Runs the handlers, as a release over the button does, after the click sound (UiSystem::clickClip, at
    // the audio system's uiVolume); nothing when not interactable.
    void Click();
    bool clickSound = true;
};

class Slider final : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Color fillColor{0.85f, 0.45f, 0.12f, 1};  // the bar up to the value (a health bar's red, a gauge's green)
    bool showHandle = true;                   // a bar that only shows a value (health) has no knob
    float Value() const { return value_; }
    // Held within minValue..maxValue (rounded with wholeNumbers); handlers run when it changes.
    void SetValue(float v);
    void SetRange(float min, float max);
    // 0..1 along the bar.
    float NormalizedValue() const;
    std::vector<std::function<void(float)>> onValueChanged;

private:
    float value_ = 0;
};

class Dropdown final : public Selectable {
public:
    std::vector<std::string> options;
    int Value() const { return value_; }
    // Held within the entries; handlers run when it changes.
    void SetValue(int index);
    bool expanded = false;
    std::vector<std::function<void(int)>> onValueChanged;
    // Where entry i of the open list is, on the dropdown's canvas.
    Rect OptionRect(int index) const;

private:
    int value_ = 0;
};

// One widget to draw, in order (bottom first).
struct UiDrawItem {
    const Component* widget;  // a Label, an Image, a Slider or a Dropdown
    Rect rect;                // canvas units
    const Canvas* canvas;
    bool openList = false;  // the open list of a Dropdown, drawn above the rest
};

class UiSystem {
public:
    explicit UiSystem(Runtime& runtime) : runtime_(runtime) {}
    // The canvas's size in units: 720 high, width by the aspect ratio of the game's part of the screen.
    Vec2 CanvasSize() const;
    // The sound every button press plays.
    std::string clickClip = "click";
    void SetScreenAspect(float widthOverHeight) { screenAspect_ = widthOverHeight; }
    // The share of the screen's height (0..1) kept for the advert banner at the top while it shows; the
    // game (world and interface) is drawn in the rest, so nothing of it ever lies under the banner.
    float ReservedTop() const;
    // How far, in canvas units, a widget held to the left or right edge of the screen keeps clear of it: a
    // screen of 2:1 and wider is a phone with its camera in a notch or a hole at one short side, and the
    // phone may be turned either way. 0 on narrower screens.
    float SideInset() const;
    // A point given as 0..1 of the whole screen, in canvas units (y may fall outside 0..720 in the strip).
    Vec2 ScreenToCanvas(Vec2 fraction) const;

    // Routes this frame's pointer events: press, drag and release on the topmost widget under the pointer.
    void ProcessPointer(const std::vector<PointerEvent>& events);
    // The object of the topmost graphic that takes presses at a point, or null.
    GameObject* HitTest(Vec2 point) const;
    // Every screen-canvas widget of the loaded scenes, bottom first.
    std::vector<UiDrawItem> CollectScreen() const;
    // The enabled canvases of this mode on active roots of the started scenes, by sorting order.
    std::vector<const Canvas*> Canvases(Canvas::Mode mode) const;
    // The dropdown whose list is open, if any (drawn and hit above everything else of the UI).
    Dropdown* OpenDropdown() const;
    // A release over the widget: a button's handlers run, a dropdown opens or closes its list. A tap and the
    // Enter key (or a gamepad's A) both end here.
    void Activate(Selectable& widget);

    // --- keyboard and gamepad focus (UiFocus.cpp) ---
    // This frame's arrows, Tab, Enter, Space and gamepad buttons: move the focus between the widgets a finger
    // could reach now, press the focused one, move a slider, open and pick in a dropdown. Escape and the back
    // key close an open list (and are taken from the scenes for that frame); otherwise the scenes answer
    // them.
    void ProcessNavigation(Input& input);
    Selectable* Focused() const;
    void SetFocus(Selectable* widget);
    // The ring shows from the first key or gamepad press until the next touch or click.
    bool FocusVisible() const { return focusVisible_; }
    void HideFocus();
    // Where the focus ring goes this frame (the focused widget, dimmed or not, or the entry of an open list),
    // when it shows.
    std::optional<Rect> FocusRing();

    struct FocusTarget {
        Selectable* widget;
        Rect rect;
        int drawOrder;   // bottom first
        bool reachable;  // a finger could press it now (not under a dialog's veil, not off screen)
    };
    // Every active, interactable widget of the screen canvases, in reading order.
    std::vector<FocusTarget> FocusTargets() const;

private:
    void RefreshFocus(const std::vector<FocusTarget>& targets);
    // Dimmed but still where a finger would find it (not hidden, not under a dialog): the focus rests on it.
    bool DimmedInPlace(const Selectable& s) const;

    Runtime& runtime_;
    float screenAspect_ = 16.0f / 9.0f;
    Handle<Selectable> pressed_;
    int pressedFinger_ = 0;  // the pointer that holds pressed_ (PointerEvent::finger)
    Handle<Selectable> focus_;
    std::vector<Handle<Selectable>>
        focusReturn_;  // where the focus was before a dialog or a dimming, newest last
    bool focusVisible_ = false;
    int listFocus_ = -1;       // the entry of the open list the keys point at
    double dimmedSince_ = -1;  // real time the focused widget dimmed in place, -1 while it is not
    // The button last clicked keeps its pressed look this long after the release (real time).
    static constexpr float kReleaseSeconds = 0.12f;
    Handle<Selectable> released_;
    float releaseLeft_ = 0;
};

}  // namespace engine
