#pragma once
// A shell text by key, with the English wording for a run that has no text tables (a bare test runtime).
#include <string>

#include "engine/Localization.h"
#include "engine/Ui.h"

namespace roost {

inline std::string ShellText(const engine::Localization& text, const std::string& key, const char* english) {
    return text.Has(key) ? text.Get(key) : std::string(english);
}

// Sets a label from its key and keeps the key, so a later language change re-applies it.
inline void SetKeyedText(engine::Label& label, const engine::Localization& text, const std::string& key,
                         const char* english) {
    label.key = key;
    label.text = ShellText(text, key, english);
}

}  // namespace roost
