#include "tutorial/TutorialScene.h"

#include "engine/Runtime.h"
#include "engine/UiBuild.h"

namespace roost {

// Placeholder until the scene is built: a notice and a way back.
void BuildTutorialScene(engine::Scene& scene) {
    auto& canvas = engine::MakeCanvas(scene, "Canvas");
    engine::MakeLabel(canvas, "Notice", {.text = "Coming soon", .fontSize = 40, .bold = true});
    engine::MakeButton(canvas, "BackButton", {.rect = {.anchor = engine::Anchor::Bottom, .pos = {0, -40}},
                                              .text = "Back",
                                              .onClick = [&scene] { scene.runtime().scenes.LoadScene("SampleScene"); }});
}

}  // namespace roost
