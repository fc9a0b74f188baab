#include "shell/DevScene.h"

#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "fight/CameraShake.h"
#include "flow/LoadingTransitionScript.h"
#include "flow/MenuBackKey.h"
#include "shell/ButtonManager.h"
#include "shell/DelayHide.h"
#include "shell/JsonTest.h"
#include "shell/SocialMediaRandomizer.h"
#include "shell/TestCoinFlip.h"
#include "shell/TestScript.h"

namespace roost {

// The developer test scene ("--scene DevScene"): the small behaviours in one place, nothing a player needs.
void BuildDevScene(engine::Scene& scene) {
    using engine::Anchor;
    engine::Runtime& rt = scene.runtime();
    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.localPosition = {0, 0, -10};
    camera.AddComponent<engine::Camera>().backgroundColor = {0.2f, 0.16f, 0.24f, 1};
    CameraShake& shake = camera.AddComponent<CameraShake>();
    {
        auto& square = scene.CreateObject("Square");
        square.localPosition = {-4, -3, 0};
        auto& sprite = square.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = rt.resources.GetSprite("GoldCoin");
        sprite.size = {3, 4};
        square.AddComponent<TestScript>();
    }
    auto& tests = scene.CreateObject("DevTests");
    tests.AddComponent<JsonTest>();
    tests.AddComponent<TestCoinFlip>();
    ButtonManager& buttons = tests.AddComponent<ButtonManager>();

    auto& canvas = engine::MakeCanvas(scene, "Canvas");
    engine::MakeLabel(canvas, "Title",
                      {.rect = {.anchor = Anchor::Top, .pos = {0, 20}, .size = {900, 56}},
                       .key = "shell.dev.title",
                       .fontSize = 40,
                       .bold = true});
    {
        auto& social = tests.AddComponent<SocialMediaRandomizer>();
        scene.usesSpaceKey = true;  // the randomiser's key
        social.socialMedias = {"facebook", "twitter", "instagram", "tiktok"};
        social.socialNum = {0, 0, 0};
        social.myText =
            &engine::MakeLabel(canvas, "SocialText",
                               {.rect = {.anchor = Anchor::TopRight, .pos = {-40, 110}, .size = {560, 48}},
                                .key = "shell.dev.space",
                                .fontSize = 28});
        for (int i = 0; i < 3; ++i)
            social.socialText.push_back(&engine::MakeLabel(canvas, "SocialCount" + std::to_string(i),
                                                           {.rect = {.anchor = Anchor::TopRight,
                                                                     .pos = {-40 - 190.0f * (2 - i), 170},
                                                                     .size = {170, 48}},
                                                            .text = "0",
                                                            .fontSize = 28}));
    }
    {
        // Each timer's box takes two larger lines (the Filipino wraps), the second timer moving down with it.
        auto& gameTimer = engine::MakeLabel(
            canvas, "GameTimeTimer",
            {.rect = {.anchor = Anchor::Right, .pos = {-40, 0}, .size = {560, 48}, .textGrowBy = {0, 58}},
             .key = "shell.dev.gameTimer",
             .fontSize = 24});
        gameTimer.gameObject().AddComponent<DelayDeactivateObject>().delayTime = 5;
        auto& realTimer = engine::MakeLabel(canvas, "RealTimeTimer",
                                            {.rect = {.anchor = Anchor::Right,
                                                      .pos = {-40, 60},
                                                      .size = {560, 48},
                                                      .textGrowBy = {0, 58},
                                                      .textMove = {0, 58}},
                                             .key = "shell.dev.realTimer",
                                             .fontSize = 24});
        realTimer.gameObject().AddComponent<DelayDisableObj>().delayTime = 5;
    }
    engine::MakeButton(canvas, "ShakeButton",
                       {.rect = {.anchor = Anchor::BottomRight, .pos = {-40, -40}, .size = {220, 80}},
                        .key = "shell.dev.shake",
                        .onClick = [&shake] { shake.CameraShakeTrigger(); }});
    {
        // The tutorial's way out, tried on its own: two seconds of game time after the press, the menu.
        auto& handOver = scene.CreateObject("HandOver");
        handOver.AddComponent<LoadingTransitionScript>().sceneName = "SampleScene";
        handOver.SetActive(false);
        // Wide enough for its countdown on one line in either language: on a 4:3 screen it sits a little
        // right of the middle, 20 units clear of Shake. At a larger text size it grows upward to two lines.
        engine::MakeButton(
            canvas, "HandOverButton",
            {.rect = {.anchor = Anchor::Bottom, .pos = {10, -40}, .size = {380, 80}, .textGrowBy = {0, 80}},
             .key = "shell.dev.handOver",
             .onClick = [&buttons, &handOver] { buttons.GotItButton(handOver); }});
    }
    engine::MakeButton(
        canvas, "BackButton",
        // Above the row of tests, where it may widen with the text size; it rises above the hand-over button
        // growing to two lines.
        {.rect = {.anchor = Anchor::BottomLeft, .pos = {40, -140}, .size = {240, 80}, .textMove = {0, -48}},
         .key = "shell.back",
         .icon = "icon_back",
         .onClick = [&buttons] { buttons.ToMainMenu(); }});
    tests.AddComponent<MenuBackKey>().onNothingOpen = [&buttons] { buttons.ToMainMenu(); };
}

}  // namespace roost
