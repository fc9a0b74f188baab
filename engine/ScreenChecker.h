#pragma once
// Looks at every screen a player can reach and reports what would go wrong on a phone: pressable widgets on
// top of each other, widgets cut off by the edge of the screen, text that overflows its box or is smaller
// than the floor, texts with no entry in the current language's table, and button presses that play no
// sound.
//
// It explores as a player would: from a freshly made run, every exposed button is pressed in turn, and each
// panel state a press reaches (a different set of active widgets) is checked at every screen size and then
// explored in its turn. A press that leaves the scene ends that branch; the scene it leads to is explored
// from its own start.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/fwd.h"

namespace engine {

namespace detail {
class TextCache;
}

struct ScreenSize {
    int width = 1280;  // pixels
    int height = 720;
};

struct ScreenProblem {
    std::string kind;    // "overlap", "offscreen", "overflow", "small-text", "untranslated", "silent"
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
    int maxDepth = 5;    // presses in a row from the start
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
    // Checks the screen as it is now at every size (the canvas is reshaped, then put back).
    void CheckNow(Runtime& rt, const std::string& where);

    // Each problem once, in the order found.
    const std::vector<ScreenProblem>& Problems() const { return problems_; }
    int StatesChecked() const { return states_; }

private:
    void CheckAt(Runtime& rt, ScreenSize size, const std::string& where);
    void Report(ScreenProblem problem);

    ScreenCheckOptions options_;
    Log log_;
    std::unique_ptr<detail::TextCache> text_;
    std::vector<ScreenProblem> problems_;
    std::set<std::string> reported_;
    int states_ = 0;
};

}  // namespace engine
