#include "tutorial/TutorialBigText.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace roost {

namespace {
using engine::Anchor;
using engine::GameObject;
using engine::RectTransform;

RectTransform* RectOf(GameObject* o) {
    return o ? o->GetComponent<RectTransform>() : nullptr;
}

float Bottom(const engine::Rect& r) {
    return r.y + r.h;
}

// Takes the horizontal place and width of `column` (a side's card), keeping its own vertical ones.
void Across(RectTransform& r, const RectTransform& column) {
    r.anchorMin.x = column.anchorMin.x;
    r.anchorMax.x = column.anchorMax.x;
    r.pivot.x = column.pivot.x;
    r.anchoredPosition.x = column.anchoredPosition.x;
    r.sizeDelta.x = column.sizeDelta.x;
    r.minSize.x = column.minSize.x;
    r.maxSize.x = column.maxSize.x;
    r.textGrowBy.x = r.textGrow.x = r.textMove.x = 0;
}

// Hangs a rectangle from its parent's top: `top` below it, `height` tall, its horizontal place kept.
void HangFromTop(RectTransform& r, float top, float height) {
    r.anchorMin.y = r.anchorMax.y = 0;
    r.pivot.y = 0;
    r.anchoredPosition.y = top;
    r.sizeDelta.y = height;
    r.textGrowBy.y = 0;
    r.textGrow.y = 0;
    r.textMove.y = 0;
}
}  // namespace

TutorialBigText::Placement TutorialBigText::Take(const RectTransform& r) {
    return {r.anchorMin, r.anchorMax, r.pivot,    r.anchoredPosition, r.sizeDelta,
            r.minSize,   r.maxSize,   r.textGrow, r.textGrowBy,       r.textMove};
}

void TutorialBigText::Put(RectTransform& r, const Placement& p) {
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.anchoredPosition = p.anchoredPosition;
    r.sizeDelta = p.sizeDelta;
    r.minSize = p.minSize;
    r.maxSize = p.maxSize;
    r.textGrow = p.textGrow;
    r.textGrowBy = p.textGrowBy;
    r.textMove = p.textMove;
}

void TutorialBigText::Remember(GameObject* o) {
    if (RectTransform* r = RectOf(o)) authored_.emplace_back(r, Take(*r));
}

void TutorialBigText::Restore() {
    for (auto& [rect, placement] : authored_) Put(*rect, placement);
    ShowCards(false);
    SetSidesWords(false);
    appliedGrow_ = 0;
}

void TutorialBigText::SetSidesWords(bool parted) {
    GameObject* frame =
        parts.frames ? parts.frames->GetChild(static_cast<std::size_t>(parts.sidesStep)) : nullptr;
    GameObject* text = frame ? frame->FindChild("Text") : nullptr;
    auto* words = text ? text->GetComponent<engine::Label>() : nullptr;
    if (!words || parts.sidesKey.empty()) return;
    if (authoredSidesKey_.empty()) authoredSidesKey_ = words->key;
    const std::string& key = parted ? parts.sidesKey : authoredSidesKey_;
    if (words->key == key) return;
    words->key = key;
    words->text = runtime().text.Get(key);
}

void TutorialBigText::ShowCards(bool shown) {
    if (!parts.pickPanel) return;
    for (const char* name : {"BlueCard", "RedCard"})
        if (GameObject* card = parts.pickPanel->FindChild(name); card && card->ActiveSelf() != shown)
            card->SetActive(shown);
    // The panel's own backing gives way to the cards.
    if (auto* backing = parts.pickPanel->GetComponent<engine::Image>())
        backing->enabled = shown ? false : panelDrawn_;
}

void TutorialBigText::Update() {
    if (!remembered_) {
        remembered_ = true;
        if (auto* backing = parts.pickPanel ? parts.pickPanel->GetComponent<engine::Image>() : nullptr)
            panelDrawn_ = backing->enabled;
        for (GameObject* side : {parts.pickPanel ? parts.pickPanel->FindChild("BlueSide") : nullptr,
                                 parts.pickPanel ? parts.pickPanel->FindChild("RedSide") : nullptr}) {
            Remember(side);
            if (side)
                for (std::size_t i = 0; i < side->ChildCount(); ++i) Remember(side->GetChild(i));
        }
        Remember(parts.pickPanel ? parts.pickPanel->FindChild("Title") : nullptr);
        Remember(parts.pickPanel);
        for (GameObject* bar : {parts.blueHealth, parts.redHealth}) {
            Remember(bar);
            for (const char* part : {"Panel/Name", "Panel/Bar", "Panel/BetMark"})
                Remember(bar ? bar->FindChild(part) : nullptr);
        }
        Remember(parts.guide);
        Remember(parts.cagePanel);
        for (const char* part : {"Cage", "Ginaw"})
            Remember(parts.cagePanel ? parts.cagePanel->FindChild(part) : nullptr);
        Remember(parts.next);
        if (parts.frames)
            for (std::size_t i = 0; i < parts.frames->ChildCount(); ++i)
                Remember(parts.frames->GetChild(i)->FindChild("Text"));
    }
    const float grow = engine::TextScale(runtime().access.textSize) - 1;
    if (grow <= 0) {
        if (appliedGrow_ != 0) Restore();
        return;
    }
    // Laid out again when the size or the screen's shape changes; the cards follow the width by their
    // anchors.
    const engine::Vec2 canvas = runtime().ui.CanvasSize();
    if (grow == appliedGrow_ && canvas.x == appliedCanvas_.x && canvas.y == appliedCanvas_.y) return;
    appliedCanvas_ = canvas;
    Apply(grow);
}

void TutorialBigText::LaySide(GameObject& side, float top, float width, float headingHeight,
                              float captionHeight) {
    for (std::size_t i = 0; i < side.ChildCount(); ++i) {
        GameObject& part = *side.GetChild(i);
        RectTransform* r = RectOf(&part);
        if (!r) continue;
        if (part.name == "Badge") {
            r->anchoredPosition.y = top + 2;
        } else if (part.name == "Heading") {
            // Two lines of the larger words beside the badge ("Pulang / panig").
            HangFromTop(*r, top, headingHeight);
        } else if (part.GetComponent<engine::Button>()) {
            HangFromTop(*r, top + headingHeight + 2, kPortrait);
        } else if (part.GetComponent<engine::Label>()) {
            // A name under its portrait, a little wider than its half: "White" at its floor still fits.
            HangFromTop(*r, top + headingHeight + 4 + kPortrait, captionHeight);
            r->sizeDelta.x = width < 220 ? 4.0f : -4.0f;
        }
    }
}

void TutorialBigText::LayHealthBar(GameObject& bar, const RectTransform& column, float top, float grow) {
    RectTransform* holder = RectOf(&bar);
    if (!holder) return;
    // Across the side's column, from the pick panel's top: the name's larger line over the bar.
    Across(*holder, column);
    const float nameHeight = 24 + 26.4f * grow;
    const float height = 4 + nameHeight + 2 + 30 + 6;
    HangFromTop(*holder, top, height);
    const float width = holder->CanvasRect().w;
    const float badge = 44;  // as the bar was built: its height less 16
    const float inner = width - badge - 40;
    if (RectTransform* name = RectOf(bar.FindChild("Panel/Name"))) {
        name->sizeDelta.x = inner;
        name->sizeDelta.y = nameHeight;
        name->textGrowBy = {};
    }
    if (RectTransform* fill = RectOf(bar.FindChild("Panel/Bar"))) fill->sizeDelta.x = inner;
    // The tag under the bar, in the column: beside it there is no room.
    if (RectTransform* tag = RectOf(bar.FindChild("Panel/BetMark")))
        tag->Set({.anchor = Anchor::Top, .pos = {0, height + 6}, .size = {width, 34 + 26.4f * grow}});
}

void TutorialBigText::LayCage(float top, float grow) {
    RectTransform* panel = RectOf(parts.cagePanel);
    if (!panel) return;
    // From under the speech panel to where the panel always ended; the cage and Ginaw smaller to match,
    // the words under them as they were.
    const engine::Rect authored = panel->CanvasRect();
    const float bottom = authored.y + authored.h;
    const float height = bottom - top;
    panel->Set({.anchor = Anchor::Top, .pos = {0, top}, .size = {authored.w, height}});
    const float words = 48 + 36 * grow;
    const float cage = std::min(300.0f, height - 10 - words - 16 - 4);
    const float k = cage / 300;
    if (RectTransform* r = RectOf(parts.cagePanel->FindChild("Cage")))
        r->Set({.anchor = Anchor::Top, .pos = {0, 10}, .size = {cage, cage}});
    if (RectTransform* r = RectOf(parts.cagePanel->FindChild("Ginaw")))
        r->Set({.anchor = Anchor::Top, .pos = {20 * k, 10 + 140 * k}, .size = {180 * k, 180 * k}});
}

void TutorialBigText::Apply(float grow) {
    appliedGrow_ = grow;
    SetSidesWords(true);
    RectTransform* speech = RectOf(parts.speechPanel);
    if (!speech) return;
    const engine::Rect said = speech->CanvasRect();
    const float speechBottom = Bottom(said);

    // Mang Tonyo's picture in the top corner, as large as leaves Next room below it.
    if (RectTransform* guide = RectOf(parts.guide)) {
        const float side = std::min(212.0f, said.h - 2 * kPad - 80 - 6);
        guide->Set({.anchor = Anchor::TopRight, .pos = {-kPad, kPad}, .size = {side, side}});
    }
    // Next in the corner under it, wide enough for "Susunod" at the larger size.
    if (RectTransform* next = RectOf(parts.next)) {
        const float width = 200 + 80 * grow;
        next->Set({.anchor = Anchor::Top,
                   .pos = {kSpeechWidth / 2 - kPad - width / 2, speechBottom - kPad - 80},
                   .size = {width, 80}});
    }
    // His words from under his name down to the panel's foot.
    float wordsTop = said.y + 52;
    if (RectTransform* name = RectOf(parts.speechPanel->FindChild("GuideName")))
        wordsTop = Bottom(name->CanvasRect()) + 2;
    if (parts.frames)
        for (std::size_t i = 0; i < parts.frames->ChildCount(); ++i) {
            GameObject& frame = *parts.frames->GetChild(i);
            RectTransform* words = RectOf(frame.FindChild("Text"));
            if (!words) continue;
            // Above the frame's own buttons where they reach into the panel (the side buttons).
            float bottom = speechBottom - 10;
            for (std::size_t k = 0; k < frame.ChildCount(); ++k)
                if (frame.GetChild(k)->GetComponent<engine::Button>())
                    if (RectTransform* button = RectOf(frame.GetChild(k)))
                        bottom = std::min(bottom, button->CanvasRect().y - 4);
            words->Set({.anchor = Anchor::Top,
                        .pos = {kTextCentreX, wordsTop},
                        .size = {kTextWidth, std::max(0.0f, bottom - wordsTop)}});
        }

    // The pick panel under the speech panel, as wide as the screen with each side on its card beside its
    // rooster: the title and the blue side on the left, the red side on the right.
    RectTransform* panel = RectOf(parts.pickPanel);
    RectTransform* blueCard = RectOf(parts.pickPanel ? parts.pickPanel->FindChild("BlueCard") : nullptr);
    RectTransform* redCard = RectOf(parts.pickPanel ? parts.pickPanel->FindChild("RedCard") : nullptr);
    if (!panel || !blueCard || !redCard) return;
    const float headingHeight = 48 + 64 * grow;
    const float captionHeight = 28 + 26.4f * grow;
    const float sideHeight = headingHeight + 4 + kPortrait + captionHeight;
    const float top = speechBottom + 6;
    panel->Set({.anchor = Anchor::StretchTop, .pos = {0, top}, .size = {0, 0}});
    panel->minSize.x = panel->maxSize.x = 0;
    float titleHeight = 38;
    if (RectTransform* title = RectOf(parts.pickPanel->FindChild("Title"))) {
        Across(*title, *blueCard);
        HangFromTop(*title, kPad, 0);
        // Room for two lines where the column is too narrow for "Mga Manok" on one.
        const float oneLine = 38 + 33.6f * grow;
        title->sizeDelta.y = blueCard->CanvasRect().w < 200 ? oneLine * 1.4f : oneLine;
        titleHeight = title->CanvasRect().h;
    }
    const float blueTop = kPad + titleHeight + 4;
    panel->sizeDelta.y = blueTop + sideHeight + 6;
    HangFromTop(*redCard, 0, kPad + sideHeight + 6);
    ShowCards(true);
    const float width = blueCard->CanvasRect().w;
    for (bool red : {false, true})
        if (GameObject* side = parts.pickPanel->FindChild(red ? "RedSide" : "BlueSide"))
            if (RectTransform* r = RectOf(side)) {
                Across(*r, red ? *redCard : *blueCard);
                HangFromTop(*r, red ? kPad : blueTop, sideHeight);
                LaySide(*side, 0, width, headingHeight, captionHeight);
            }
    LayCage(top, grow);
    if (parts.blueHealth) LayHealthBar(*parts.blueHealth, *blueCard, top, grow);
    if (parts.redHealth) LayHealthBar(*parts.redHealth, *redCard, top, grow);
}

}  // namespace roost
