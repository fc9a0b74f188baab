#pragma once
// Building screens from small definitions with designated initialisers, so the defaults live in one place:
//
//   auto& canvas = MakeCanvas(scene, "Canvas");
//   auto& panel  = MakePanel(canvas, "PickPanel", {.rect = {.anchor = Anchor::Left, .pos = {24, 0},
//                                                              .size = {360, 560}}});
//   auto& start  = MakeButton(panel, "StartButton", {.rect = {...}, .text = "START", .key = "start"});
//   start.AddListener([&gm] { gm.StartButton(); });
//
// Every widget is an object with a RectTransform. A button's first child is its label, named "Text".
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Ui.h"

namespace engine {

namespace palette {
inline constexpr Color kPanel{0.23f, 0.13f, 0.06f, 0.85f};  // deep brown at 85%
inline constexpr Color kRim{0.96f, 0.84f, 0.62f, 1};
inline constexpr Color kButton{0.85f, 0.45f, 0.12f, 1};  // warm orange
inline constexpr Color kText{1, 0.97f, 0.9f, 1};
inline constexpr Color kOutline{0.165f, 0.086f, 0.031f, 1};  // #2a1608
inline constexpr Color kBlue{0.122f, 0.373f, 0.839f, 1};     // #1f5fd6
inline constexpr Color kRed{0.839f, 0.169f, 0.122f, 1};      // #d62b1f
}  // namespace palette

struct LabelDef {
    // Unless rect.textGrow says otherwise, the box grows by one line's growth at the player's text size
    // (see RectTransform::textGrowBy).
    RectDef rect{.size = {400, 48}};
    std::string text;
    std::string key;  // localisation key; the text is looked up by it when given
    int fontSize = 28;
    bool bold = false;
    Color color = palette::kText;
    TextAlign align = TextAlign::Center;
    // False: the box keeps its size at every text size (the text shrinks and wraps inside it).
    bool growsWithText = true;
};

struct ImageDef {
    RectDef rect{};
    std::string sprite;  // sprite name; empty for Solid, Panel and Round styles
    ImageStyle style = ImageStyle::Sprite;
    Color color{};
    bool preserveAspect = true;
    bool raycastTarget = false;
};

struct PanelDef {
    RectDef rect{.anchor = Anchor::Stretch, .size = {0, 0}};
    Color color = palette::kPanel;
    ImageStyle style = ImageStyle::Panel;
    bool blocksInput = true;  // presses on the panel do not reach widgets under it
    bool active = true;
};

struct ButtonDef {
    RectDef rect{.size = {280, 80}};
    std::string text;
    std::string key;
    int fontSize = 32;
    Color color = palette::kButton;
    Color textColor = palette::kText;
    std::string icon;  // optional sprite drawn left of the text (or alone when there is no text)
    ImageStyle style = ImageStyle::Panel;
    std::string sprite;  // with style Sprite, the button's picture
    bool interactable = true;
    std::function<void()> onClick;
};

struct SliderDef {
    RectDef rect{.size = {400, 48}};
    float min = 0;
    float max = 1;
    float value = 0;
    bool wholeNumbers = false;
    bool interactable = true;
    Color fill = palette::kButton;
};

struct DropdownDef {
    RectDef rect{.size = {360, 72}};
    std::vector<std::string> options;
    int value = 0;
    int fontSize = 28;
};

// A screen canvas as a root of the scene, covering the whole screen.
GameObject& MakeCanvas(Scene& scene, std::string name, int sortingOrder = 0);
// A world-space canvas: its children are placed by world position (floating damage numbers).
GameObject& MakeWorldCanvas(Scene& scene, std::string name, int sortingOrder = 0);
// An empty widget object with a rectangle (a container, a group of pages).
GameObject& MakeWidget(GameObject& parent, std::string name, RectDef rect, bool active = true);
GameObject& MakePanel(GameObject& parent, std::string name, PanelDef def);
Label& MakeLabel(GameObject& parent, std::string name, const LabelDef& def);
Image& MakeImage(GameObject& parent, std::string name, const ImageDef& def);
Button& MakeButton(GameObject& parent, std::string name, ButtonDef def);
Slider& MakeSlider(GameObject& parent, std::string name, SliderDef def);
Dropdown& MakeDropdown(GameObject& parent, std::string name, DropdownDef def);

}  // namespace engine

namespace engine {
// Sets every label that has a localisation key to its text in the current language, in every loaded scene
// (inactive labels too).
void ApplyTexts(Runtime& runtime);
}  // namespace engine
