/*
 * Puts the time scale back to 1, then loads the menu.
 */
#include "betting/LeaveMatch.h"

#include "engine/Runtime.h"

namespace roost {

void LeaveMatchToMenu(engine::Runtime& rt) {
    rt.SetTimeScale(1);
    rt.scenes.LoadScene("SampleScene");
}

}  // namespace roost
