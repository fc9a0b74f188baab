/*
 * Builds the loading screen: a camera, a full backdrop, a centred picture and a panel with the
 * caption and progress bar. LoadingScript sits on the canvas and is handed the picture, the
 * sprites to choose from and the slider as each is made. The random picture is picked last, since
 * that needs both the image and the filled sprite list.
 */
#include "shell/LoadingScene.h"

#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "shell/LoadingScript.h"
#include "shell/ShellData.h"

namespace roost {

// The way between screens: a picture, a "Loading..." line and the progress bar. The scene it loads arrives on
// top of it and then this scene removes itself.
void BuildLoadingScene(engine::Scene& scene) {
    engine::Runtime& rt = scene.runtime();
    {
        auto& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.localPosition = {0, 0, -10};
        // The same brown as the backdrop below, so the screen has one colour wherever the camera
        // shows through.
        camera.AddComponent<engine::Camera>().backgroundColor = {0.165f, 0.086f, 0.031f, 1};
    }

    auto& canvas = engine::MakeCanvas(scene, "Canvas", 10);
    auto& loading = canvas.AddComponent<LoadingScript>();
    {
        // Made before the picture so that it lies behind it and fills what the 1280 by 720 image
        // leaves uncovered.
        engine::MakePanel(canvas, "Backdrop",
                          {.color = {0.165f, 0.086f, 0.031f, 1}, .style = engine::ImageStyle::Solid});
        // "loading_1" is what remains on show if the list of loading art is empty, because
        // LoadRandomArt then returns without a change.
        loading.loadingImage = &engine::MakeImage(canvas, "LoadingImage",
                                                  {.rect = {.size = {1280, 720}}, .sprite = "loading_1"});
        for (const std::string& name : LoadShellData(rt).loadingArt)
            loading.loadingSprites.push_back(rt.resources.GetSprite(name));
    }
    {
        auto& bar = engine::MakePanel(
            canvas, "BarPanel",
            {.rect = {.anchor = engine::Anchor::Bottom, .pos = {0, -40}, .size = {720, 150}}});
        engine::MakeLabel(bar, "LoadingText",
                          {.rect = {.anchor = engine::Anchor::Top, .pos = {0, 14}, .size = {680, 48}},
                           .text = "Loading...",
                           .key = "shell.loading",
                           .fontSize = 32,
                           .bold = true});
        // Not interactable, because the bar is an output here: LoadingScript::loadingScene sets
        // its value each frame while the load runs.
        loading.loadingSlider = &engine::MakeSlider(
            bar, "LoadingSlider",
            {.rect = {.anchor = engine::Anchor::Bottom, .pos = {0, -28}, .size = {640, 44}},
             .interactable = false});
    }
    // A different picture on every visit.
    loading.LoadRandomArt();
}

}  // namespace roost
