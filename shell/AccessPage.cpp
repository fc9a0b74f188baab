/*
 * Builds the accessibility page and keeps its buttons in step with rt.access, the runtime's copy
 * of the choices. A press goes to TextSizeButton or SwitchButton, which copies the current
 * choices, changes rt.access in place and hands the copy to SaveOr; that writes the new choices or
 * puts the copy back, then has Show repaint the buttons. The page holds no choice of its own, so
 * Show can run at any time. BuildAccessScreen fills the button arrays by index, in the order of
 * engine::kTextSizes and kSwitches.
 */
#include "shell/AccessPage.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "saved/AccessFile.h"
#include "shell/ShellText.h"

namespace roost {

namespace {
using engine::Anchor;
using engine::GameObject;

constexpr engine::Color kBox{0.23f, 0.13f, 0.06f, 1};

// Null when the button, its "Text" child or that child's Label is absent, so a caller has one
// pointer to test.
engine::Label* ButtonLabel(engine::Button* button) {
    GameObject* text = button ? button->gameObject().FindChild("Text") : nullptr;
    return text ? text->GetComponent<engine::Label>() : nullptr;
}

// The reference points into `access` itself: SwitchButton flips the flag through it, and Show only
// reads it.
bool& SwitchOf(engine::Accessibility& access, AccessPage::Switch which) {
    switch (which) {
        case AccessPage::Switch::HighContrast:
            return access.highContrast;
        case AccessPage::Switch::Captions:
            return access.captions;
        case AccessPage::Switch::ReducedMotion:
            // Leaves the switch for the return below, which gives the function a result on every
            // path.
            break;
    }
    return access.reducedMotion;
}

// Entry i is the switch behind refs.switches[i] and must match rows[i] in BuildAccessScreen;
// reordering only one of them would put a label beside another switch's button.
constexpr AccessPage::Switch kSwitches[] = {AccessPage::Switch::ReducedMotion,
                                            AccessPage::Switch::HighContrast, AccessPage::Switch::Captions};
}  // namespace

void AccessPage::OnEnable() {
    Show();
}

void AccessPage::Show() {
    engine::Runtime& rt = runtime();
    // Both colours are assigned, so the earlier choice goes dark in the same pass: with
    // kTextSizes[1] in force, button 1 gets kButton while 0 and 2 get kPanel.
    for (std::size_t i = 0; i < refs.sizes.size(); ++i)
        if (engine::Button* b = refs.sizes[i])
            if (auto* image = b->gameObject().GetComponent<engine::Image>())
                image->color = rt.access.textSize == engine::kTextSizes[i] ? engine::palette::kButton
                                                                           : engine::palette::kPanel;
    for (std::size_t i = 0; i < refs.switches.size(); ++i) {
        engine::Button* b = refs.switches[i];
        if (!b) continue;
        const bool on = SwitchOf(rt.access, kSwitches[i]);
        if (auto* image = b->gameObject().GetComponent<engine::Image>())
            image->color = on ? engine::palette::kButton : engine::palette::kPanel;
        if (engine::Label* label = ButtonLabel(b))
            SetKeyedText(*label, rt.text, on ? "shell.access.on" : "shell.access.off", on ? "On" : "Off");
    }
}

void AccessPage::TextSizeButton(engine::TextSize size) {
    engine::Runtime& rt = runtime();
    // The size already in force is left alone, so pressing it writes no file.
    if (rt.access.textSize == size) return;
    // Must be a copy taken before the assignment: a reference would follow rt.access to the new
    // size and leave SaveOr nothing to restore.
    const engine::Accessibility before = rt.access;
    rt.access.textSize = size;
    SaveOr(before);
}

void AccessPage::SwitchButton(Switch which) {
    engine::Runtime& rt = runtime();
    const engine::Accessibility before = rt.access;
    bool& value = SwitchOf(rt.access, which);
    value = !value;
    SaveOr(before);
}

// Expects rt.access to hold the new choice already and `before` the whole set from before the
// press.
void AccessPage::SaveOr(const engine::Accessibility& before) {
    engine::Runtime& rt = runtime();
    if (!WriteAccessibility(rt, rt.access)) {
        rt.access = before;
        if (GameObject* notice = refs.savedNotice) {
            // The notice is shown before its label is looked up, so it appears even if the label
            // is not found.
            notice->SetActive(true);
            GameObject* box = notice->GetChild(0);
            GameObject* text = box ? box->GetChild(0) : nullptr;
            if (auto* label = text ? text->GetComponent<engine::Label>() : nullptr)
                SetKeyedText(*label, rt.text, "shell.settings.notSaved", "Settings not saved");
        }
    }
    // Needed after a failed write too: if Large was pressed over Normal, textSize is Normal again
    // here and the lit button has to agree.
    Show();
}

AccessPage& BuildAccessScreen(GameObject& screen, GameObject& savedNotice) {
    using engine::TextAlign;
    // Room for every text at the largest size: the choices wrap to two lines, the rows take one.
    GameObject& box = engine::MakePanel(
        screen, "AccessPanel", {.rect = {.anchor = Anchor::Center, .size = {940, 676}}, .color = kBox});
    // The click handlers below capture this reference, so the page has to live as long as its
    // buttons; they all sit under the same box. Until the loops fill them, the button arrays hold
    // null, which Show skips.
    auto& page = box.AddComponent<AccessPage>();
    page.refs.savedNotice = &savedNotice;
    engine::MakeLabel(box, "Title",
                      {.rect = {.anchor = Anchor::Top, .pos = {0, 14}, .size = {860, 60}},
                       .key = "shell.access.title",
                       .fontSize = 40,
                       .bold = true});
    engine::MakeLabel(box, "TextSizeLabel",
                      {.rect = {.anchor = Anchor::TopLeft, .pos = {40, 80}, .size = {860, 52}},
                       .key = "shell.access.textSize",
                       .align = TextAlign::Left});
    const char* sizeKeys[] = {"shell.access.normal", "shell.access.large", "shell.access.larger"};
    const char* sizeNames[] = {"NormalTextButton", "LargeTextButton", "LargerTextButton"};
    // The buttons stand at x = 40, 335 and 630; at 270 wide they leave gaps of 25, and the last
    // ends at 900, 40 short of the box's width.
    for (std::size_t i = 0; i < 3; ++i) {
        // A fresh constant on each pass, captured by value, so each button keeps its own size
        // after the loop has ended.
        const engine::TextSize size = engine::kTextSizes[i];
        page.refs.sizes[i] = &engine::MakeButton(box, sizeNames[i],
                                                 {.rect = {.anchor = Anchor::TopLeft,
                                                           .pos = {40 + 295.0f * static_cast<float>(i), 136},
                                                           .size = {270, 100},
                                                           .textGrow = {0.08f, 0}},
                                                  .key = sizeKeys[i],
                                                  .fontSize = 30,
                                                  .color = engine::palette::kPanel,
                                                  .onClick = [&page, size] { page.TextSizeButton(size); }});
    }
    struct Row {
        const char* name;
        const char* key;
    };
    const Row rows[] = {{"ReducedMotion", "shell.access.reducedMotion"},
                        {"HighContrast", "shell.access.highContrast"},
                        {"Captions", "shell.access.captions"}};
    for (std::size_t i = 0; i < 3; ++i) {
        // Rows start at y = 250, 350 and 450. The last label ends at 542, and the Back button
        // begins at 676 - 16 - 88 = 572, so a fourth row would not fit without a taller box.
        const float y = 250 + 100.0f * static_cast<float>(i);
        engine::MakeLabel(box, std::string(rows[i].name) + "Label",
                          {.rect = {.anchor = Anchor::TopLeft, .pos = {40, y}, .size = {560, 92}},
                           .key = rows[i].key,
                           .align = TextAlign::Left});
        const AccessPage::Switch which = kSwitches[i];
        // Made dark and worded as off whatever the run holds; the true state comes from Show,
        // which OnEnable calls.
        page.refs.switches[i] =
            &engine::MakeButton(box, std::string(rows[i].name) + "Button",
                                {.rect = {.anchor = Anchor::TopLeft, .pos = {630, y + 2}, .size = {270, 88}},
                                 .key = "shell.access.off",
                                 .fontSize = 30,
                                 .color = engine::palette::kPanel,
                                 .onClick = [&page, which] { page.SwitchButton(which); }});
    }
    engine::MakeButton(box, "BackButton",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {0, -16}, .size = {300, 88}},
                        .key = "shell.back",
                        .icon = "icon_back",
                        .onClick = [&screen] { screen.SetActive(false); }});
    return page;
}

}  // namespace roost
