#include "betting/BackKeyScript.h"

#include "engine/Runtime.h"

namespace roost {

void BackKeyScript::Update() {
    engine::Runtime& rt = runtime();
    if (rt.input.GetKeyDown(engine::Key::Escape) || rt.input.GetKeyDown(engine::Key::Back)) LeaveToMenu(rt);
}

void BackKeyScript::LeaveToMenu(engine::Runtime& rt) {
    rt.SetTimeScale(1);
    rt.scenes.LoadScene("SampleScene");
}

}  // namespace roost
