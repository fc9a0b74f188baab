/*
 * Builds the two pieces of a critical-hit panel, the banner and its caption, under a parent the
 * caller supplies. The banner is handed back switched off, so the caller has to activate it when
 * the strike comes.
 */
#include "fight/CriticalBanner.h"

#include "engine/UiBuild.h"

namespace roost {

engine::GameObject& MakeCriticalBanner(engine::GameObject& parent, const std::string& name,
                                       const std::string& sprite,
                                       const engine::AnimatorControllerPtr& slash) {
    // The sprite decides both style and tint: a picture is drawn in white, which leaves its
    // colours alone, and a solid band needs a colour of its own.
    const bool plain = sprite.empty();
    auto& image = engine::MakeImage(
        parent, name,
        {.rect = {.anchor = engine::Anchor::Center, .size = {1680, 360}},
         .sprite = sprite,
         .style = plain ? engine::ImageStyle::Solid : engine::ImageStyle::Sprite,
         .color = plain ? engine::Color{0.95f, 0.72f, 0.2f, 0.9f} : engine::Color{1, 1, 1, 1},
         .preserveAspect = false});
    auto& animator = image.gameObject().AddComponent<engine::Animator>();
    // The animator is added either way; without a controller the banner simply has no slash to
    // play.
    if (slash) animator.SetController(slash);
    image.gameObject().SetActive(false);
    return image.gameObject();
}

engine::Label& MakeCriticalCaption(engine::GameObject& parent, const std::string& key) {
    return engine::MakeLabel(parent, "CriticalText",
                             {.rect = {.anchor = engine::Anchor::Center, .pos = {0, 240}, .size = {800, 90}},
                              .key = key,
                              .fontSize = 64,
                              .bold = true,
                              .color = {1, 0.9f, 0.3f, 1}});
}

}  // namespace roost
