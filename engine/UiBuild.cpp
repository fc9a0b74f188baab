/*
 * Builds interface objects from small definitions. MakeWidget underlies the panel, label, image,
 * button, slider and dropdown makers: it creates the child, sets its rectangle and active state,
 * and the maker then adds components and copies the definition's fields onto them. Buttons and
 * dropdowns get their text through MakeLabel, which picks the localised string at creation.
 * ApplyTexts later goes over the loaded scenes and looks the keyed labels up again.
 */
#include "engine/UiBuild.h"

#include "engine/Runtime.h"

namespace engine {

namespace {
RectTransform& AddRect(GameObject& o, const RectDef& def) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.Set(def);
    return rt;
}

// A key that is empty or not in the text table falls back to the literal text, so an untranslated
// label still shows something.
std::string TextFor(Runtime& runtime, const std::string& key, const std::string& text) {
    return !key.empty() && runtime.text.Has(key) ? runtime.text.Get(key) : text;
}
}  // namespace

GameObject& MakeCanvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject& o = scene.CreateObject(std::move(name));
    o.layer = scene.runtime().layers.NameToLayer("UI") < 0 ? 0 : scene.runtime().layers.NameToLayer("UI");
    // Under Anchor::Stretch the size is a difference from the parent's, so {0, 0} fills it.
    AddRect(o, {.anchor = Anchor::Stretch, .size = {0, 0}});
    auto& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return o;
}

// Unlike MakeCanvas, this adds no RectTransform and leaves the layer alone.
GameObject& MakeWorldCanvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject& o = scene.CreateObject(std::move(name));
    auto& c = o.AddComponent<Canvas>();
    c.mode = Canvas::Mode::World;
    c.sortingOrder = sortingOrder;
    return o;
}

GameObject& MakeWidget(GameObject& parent, std::string name, RectDef rect, bool active) {
    GameObject& o = parent.CreateChild(std::move(name));
    AddRect(o, rect);
    o.SetActive(active);
    return o;
}

GameObject& MakePanel(GameObject& parent, std::string name, PanelDef def) {
    GameObject& o = MakeWidget(parent, std::move(name), def.rect, def.active);
    auto& img = o.AddComponent<Image>();
    img.style = def.style;
    img.color = def.color;
    // The topmost raycast target under a point takes the press, so a blocking panel also makes the
    // widgets it covers unreachable for the keyboard focus.
    img.raycastTarget = def.blocksInput;
    return o;
}

// With the default fontSize of 28, textGrowBy becomes {0, 33.6}. A non-zero textGrow or textGrowBy
// on either axis keeps the definition's own growth.
Label& MakeLabel(GameObject& parent, std::string name, const LabelDef& def) {
    GameObject& o = MakeWidget(parent, std::move(name), def.rect);
    // A line of larger text is taller: the box grows about its middle by one line's growth, unless the
    // label says how it grows.
    if (def.growsWithText && def.rect.textGrow.x == 0 && def.rect.textGrow.y == 0 &&
        def.rect.textGrowBy.x == 0 && def.rect.textGrowBy.y == 0)
        o.GetComponent<RectTransform>()->textGrowBy = {0, 1.2f * static_cast<float>(def.fontSize)};
    auto& l = o.AddComponent<Label>();
    // The key stays on the label for ApplyTexts; the fallback text is not kept apart from the
    // shown one.
    l.key = def.key;
    l.text = TextFor(o.runtime(), def.key, def.text);
    l.fontSize = def.fontSize;
    l.bold = def.bold;
    l.color = def.color;
    l.align = def.align;
    return l;
}

Image& MakeImage(GameObject& parent, std::string name, const ImageDef& def) {
    GameObject& o = MakeWidget(parent, std::move(name), def.rect);
    auto& img = o.AddComponent<Image>();
    if (!def.sprite.empty()) img.sprite = o.runtime().resources.GetSprite(def.sprite);
    img.style = def.style;
    img.color = def.color;
    img.preserveAspect = def.preserveAspect;
    img.raycastTarget = def.raycastTarget;
    return img;
}

Button& MakeButton(GameObject& parent, std::string name, ButtonDef def) {
    GameObject& o = MakeWidget(parent, std::move(name), def.rect);
    auto& img = o.AddComponent<Image>();
    img.style = def.style;
    img.color = def.color;
    if (!def.sprite.empty()) img.sprite = o.runtime().resources.GetSprite(def.sprite);
    img.raycastTarget = true;
    auto& button = o.AddComponent<Button>();
    button.interactable = def.interactable;
    // An empty std::function throws when called, so it is never registered.
    if (def.onClick) button.AddListener(std::move(def.onClick));

    // The label is always the first child, so code can reach it by index.
    float h = def.rect.size.y;
    // A key alone counts as text, so iconOnly needs both empty. For a 280 by 80 button with icon
    // and text, iconSize is 60, the text box is 280 - 84 = 196 wide and shifted right by 30, and
    // textGrowBy.x is also 196. Alone, the icon is 68.
    bool withIcon = !def.icon.empty();
    bool iconOnly = withIcon && def.text.empty() && def.key.empty();
    float iconSize = iconOnly ? h - 12 : h - 20;
    RectDef textRect{.anchor = Anchor::Stretch,
                     .pos = {withIcon && !iconOnly ? iconSize / 2 : 0, 0},
                     .size = {withIcon && !iconOnly ? -iconSize - 24 : -16, 0}};
    // Beside an icon a word has less room: the button widens with its text so that a long word stays on
    // one line at a larger text size (unless the button says how it grows).
    if (withIcon && !iconOnly && def.rect.textGrow.x == 0 && def.rect.textGrow.y == 0 &&
        def.rect.textGrowBy.x == 0 && def.rect.textGrowBy.y == 0)
        o.GetComponent<RectTransform>()->textGrowBy.x = def.rect.size.x - iconSize - 24;
    // Made even for an icon-only button, and before the icon, which would otherwise take index 0.
    auto& label = MakeLabel(o, "Text",
                            {.rect = textRect,
                             .text = def.text,
                             .key = def.key,
                             .fontSize = def.fontSize,
                             .bold = true,
                             .color = def.textColor});
    (void)label;
    if (withIcon) {
        RectDef iconRect =
            iconOnly ? RectDef{.anchor = Anchor::Center, .size = {iconSize, iconSize}}
                     : RectDef{.anchor = Anchor::Left, .pos = {12, 0}, .size = {iconSize, iconSize}};
        MakeImage(o, "Icon", {.rect = iconRect, .sprite = def.icon});
    }
    return button;
}

Slider& MakeSlider(GameObject& parent, std::string name, SliderDef def) {
    GameObject& o = MakeWidget(parent, std::move(name), def.rect);
    // An invisible surface so the whole bar takes presses; the bar itself is drawn from the slider.
    auto& surface = o.AddComponent<Image>();
    surface.style = ImageStyle::Solid;
    surface.color = {0, 0, 0, 0};
    // Hit testing looks at this flag and the rectangle, not the colour, so zero alpha still takes
    // presses.
    surface.raycastTarget = true;
    auto& s = o.AddComponent<Slider>();
    s.minValue = def.min;
    s.maxValue = def.max;
    s.wholeNumbers = def.wholeNumbers;
    s.fillColor = def.fill;
    s.interactable = def.interactable;
    // Set last, once the range and wholeNumbers are in place.
    s.SetValue(def.value);
    return s;
}

Dropdown& MakeDropdown(GameObject& parent, std::string name, DropdownDef def) {
    GameObject& o = MakeWidget(parent, std::move(name), def.rect);
    auto& img = o.AddComponent<Image>();
    img.style = ImageStyle::Panel;
    img.color = palette::kPanel;
    img.raycastTarget = true;
    // In a 360 wide dropdown this box is 288 wide, leaving 16 on the left and 56 on the right. It
    // has no key, so ApplyTexts passes it over.
    MakeLabel(o, "Label",
              {.rect = {.anchor = Anchor::Stretch, .pos = {-20, 0}, .size = {-72, 0}},
               .fontSize = def.fontSize,
               .align = TextAlign::Left});
    auto& d = o.AddComponent<Dropdown>();
    d.options = std::move(def.options);
    // The value is an index into options, so the options go in first.
    d.SetValue(def.value);
    return d;
}

void ApplyTexts(Runtime& runtime) {
    for (auto& scene : runtime.scenes.LoadedScenes())
        for (auto& root : scene->Roots()) {
            std::vector<Label*> labels;
            root->GetComponentsInChildren<Label>(labels, true);
            // Text that code wrote into a keyed label is replaced here; a key the table lacks
            // leaves the label as it was.
            for (Label* l : labels)
                if (!l->key.empty() && runtime.text.Has(l->key)) l->text = runtime.text.Get(l->key);
        }
}

}  // namespace engine
