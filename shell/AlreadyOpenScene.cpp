/*
 * Builds a scene with one camera and one message box, whose close button and back key both end in
 * rt.Quit().
 */
#include "shell/AlreadyOpenScene.h"

#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "flow/MenuBackKey.h"

namespace roost {

void BuildAlreadyOpenScene(engine::Scene& scene) {
    using engine::Anchor;
    // The two handlers run after this function has returned, so they capture the runtime this
    // refers to and none of the function's own objects.
    engine::Runtime& rt = scene.runtime();
    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.localPosition = {0, 0, -10};
    camera.AddComponent<engine::Camera>().backgroundColor = {0.12f, 0.07f, 0.04f, 1};

    auto& canvas = engine::MakeCanvas(scene, "Canvas");
    auto& box = engine::MakePanel(
        canvas, "AlreadyOpenBox",
        {.rect = {.anchor = Anchor::Center, .size = {900, 440}}, .color = {0.35f, 0.1f, 0.06f, 0.97f}});
    engine::MakeLabel(box, "AlreadyOpenTitle",
                      {.rect = {.anchor = Anchor::Top, .pos = {0, 36}, .size = {820, 60}},
                       .key = "saves.alreadyOpen.title",
                       .fontSize = 42,
                       .bold = true});
    // In the box's 440 units the text ends at 116 + 170 = 286 and the button begins at 440 - 36 -
    // 88 = 316, which leaves 30 between them.
    engine::MakeLabel(box, "AlreadyOpenText",
                      {.rect = {.anchor = Anchor::Top, .pos = {0, 116}, .size = {820, 170}},
                       .key = "saves.alreadyOpen.body",
                       .fontSize = 30});
    engine::MakeButton(box, "AlreadyOpenClose",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {0, -36}, .size = {280, 88}},
                        .key = "saves.alreadyOpen.close",
                        .onClick = [&rt] { rt.Quit(); }});
    // Escape and the phone's back key close it too.
    canvas.AddComponent<MenuBackKey>().onNothingOpen = [&rt] { rt.Quit(); };
}

}  // namespace roost
