#pragma once
// Looks at every screen a player can reach and reports what would go wrong on a phone: pressable widgets on
// top of each other, widgets cut off by the edge of the screen, text that overflows its box or is smaller
// than the floor, texts with no entry in the current language's table, button presses that play no sound,
// text or a picture hidden under something drawn over it, the ring's roosters under the interface, buttons
// too small for a thumb, text and buttons past the safe area of a phone of that shape, and a backdrop that
// leaves bare bands at the sides.
//
// What counts as seen, and as covered, is decided by these rules:
// - What is drawn before a veil or a panel over the whole canvas is the screen behind a dialog: its text
//   and the ring under it are not looked at (the dialog hides them on purpose).
// - A label's ink is its laid-out text (fitted as the renderer fits it, placed by its alignment), less the
//   room above the capitals and below the baseline (a fifth of the font size each). A picture's ink is the
//   painted part of its sheet (alpha above a quarter), a panel's, slider's or dropdown's its rectangle.
// - "text-covered": ink drawn later on a label's ink, by a widget that is not the label's own parent or
//   child, nor part of the button it belongs to. A panel drawn over a label of the same container counts.
//   A tint fainter than half lets the text read through and does not count. A cover and the widgets on it
//   are told as one (the outermost).
// - "picture-covered": the same for a picture smaller than a backdrop, unless it is marked as an underlay
//   (a glow behind a prize, a ribbon under its title).
// - "under-panel": the painted part of a world sprite with a physics body (a rooster in the ring), placed
//   through the main camera, under a widget's ink (a panel, a picture or text).
// - Each screen is judged as a phone held sideways whose short side is 411 dp (a 2400x1080 phone at 420
//   dpi). "small-target": a pressable narrower or lower than 44 dp. "safe-area": a pressable's rectangle or
//   a label's ink within 8 dp of the screen's edges (rounded corners, the case's lip), or, on a screen of
//   2:1 and wider, within 24 dp of its left or right edge (the camera's notch or hole, either side as the
//   phone may be turned).
// - "backdrop": once a scene draws a backdrop (an opaque world sprite or interface picture at least half
//   the canvas each way, or an opaque panel over all of it), those pieces together cover the canvas.
// - Ink overlapping by up to 4 output pixels either way is touching, no fault (antialiased edges, a rim).
//
// It explores as a player would: from a freshly made run, every exposed button is pressed in turn, and each
// panel state a press reaches (a different set of active widgets, or other roosters in the ring) is checked
// at every screen size and then explored in its turn. A press that leaves the scene ends that branch; the
// scene it leads to is explored from its own start.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Accessibility.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/fwd.h"

namespace engine {
class TextMeasure;
}

namespace devtools {

using engine::Log;
using engine::Runtime;

struct ScreenSize {
    int width = 1280;  // pixels
    int height = 720;
};

struct ScreenProblem {
    // "overlap", "offscreen", "overflow", "small-text", "untranslated", "silent", "text-covered",
    // "picture-covered", "under-panel", "small-target", "safe-area", "backdrop"
    std::string kind;
    std::string scene;   // the active scene
    std::string path;    // the object, as scripts name it
    std::string detail;  // what is wrong, with the numbers
    std::string where;   // the size and language, and the presses that led there
    // "SCENE PATH: KIND: DETAIL (WHERE)"
    std::string Line() const;
};

struct ScreenCheckOptions {
    std::vector<ScreenSize> sizes{{1280, 720}};
    int settleFrames = 30;  // frames run after a start and after every press, so panels finish appearing
    // A state reached by a press is also looked at after this much real time (a fight ends, a result shows);
    // 0 skips that.
    double waitSeconds = 0;
    int maxStates = 60;  // per start, so a screen whose widgets keep changing still ends
    int maxDepth = 5;  // presses in a row from the start, a run of one button (a dialog's Next) counting once
    // Each state is looked at at each of these text sizes (the player's choice, Runtime::access); a problem
    // seen at a size other than normal says which ("960x720 larger-text en ...").
    std::vector<engine::TextSize> textSizes{engine::TextSize::Normal};
};

class ScreenChecker {
public:
    // A fresh run on the screen to explore, in a fresh data directory.
    using MakeRun = std::function<std::unique_ptr<Runtime>()>;

    explicit ScreenChecker(ScreenCheckOptions options);
    ~ScreenChecker();
    ScreenChecker(const ScreenChecker&) = delete;
    ScreenChecker& operator=(const ScreenChecker&) = delete;

    // Explores every state reached from what `make` builds; `language` goes into the reports.
    void Explore(const MakeRun& make, const std::string& language);
    // Checks the screen at every size: the canvas is reshaped and one frame run at each, then put back.
    void CheckNow(Runtime& rt, const std::string& where);

    // Each problem once, in the order found.
    const std::vector<ScreenProblem>& Problems() const { return problems_; }
    int StatesChecked() const { return states_; }

private:
    void CheckAt(Runtime& rt, ScreenSize size, const std::string& where);
    void Report(ScreenProblem problem);

    ScreenCheckOptions options_;
    Log log_;
    std::unique_ptr<engine::TextMeasure> text_;
    std::vector<ScreenProblem> problems_;
    std::set<std::string> reported_;
    engine::TextSize textSize_ = engine::TextSize::Normal;  // the one being looked at
    int states_ = 0;
};

}  // namespace devtools
