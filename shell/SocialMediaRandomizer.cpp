/*
 * Polls for a space press each frame; an accepted press picks one entry, shows it and may raise a
 * count and its label.
 */
#include "shell/SocialMediaRandomizer.h"

#include "engine/Runtime.h"

namespace roost {

void SocialMediaRandomizer::Update() {
    engine::Runtime& rt = runtime();
    if (!rt.input.GetKeyDown(engine::Key::Space) || socialMedias.empty()) return;
    // The empty check above must come first, since an empty list has no valid index.
    const std::string& picked =
        socialMedias[static_cast<std::size_t>(rt.random.Range(0, static_cast<int>(socialMedias.size())))];
    if (myText) myText->text = picked;
    static constexpr const char* kCounted[] = {"facebook", "twitter", "instagram"};
    for (std::size_t i = 0; i < std::size(kCounted); ++i) {
        if (picked != kCounted[i] || i >= socialNum.size()) continue;
        ++socialNum[i];
        if (i < socialText.size() && socialText[i]) socialText[i]->text = std::to_string(socialNum[i]);
    }
}

}  // namespace roost
