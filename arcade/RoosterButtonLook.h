#pragma once
// The look shared by every rooster button: the object carries a button, its child 0 the rooster's picture and
// its child 1 the lock overlay. Owned roosters are bright and usable; others dimmed behind the lock.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace roost::rooster_button {

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kDimmed{1, 1, 1, 0.5f};

// Colours the picture on child 0 and shows the lock on child 1 for a rooster not owned; missing children are
// passed over.
void ShowOwned(engine::GameObject& button, bool owned);
// The same and the button's interactable flag with it.
void SetOwned(engine::GameObject& button, bool owned);

}  // namespace roost::rooster_button
