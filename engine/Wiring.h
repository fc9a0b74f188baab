#pragma once
// Checked wiring. A controller takes the scene objects it works with as one struct of references, handed over
// by the scene builder once the scene is built. The struct names its fields in one place:
//
//   struct Refs {
//       engine::GameObject* p1 = nullptr;
//       std::vector<engine::GameObject*> critPanels;  // 4
//       void List(engine::WiringCheck& check) const {
//           check("p1", p1);
//           check("critPanels", critPanels, 4);
//       }
//   };
//   void Wire(const Refs& refs) { refs_ = refs; engine::CheckWiring(runtime().log, "Arcade", refs_); }
//
// so a reference the builder forgot is named in an error line when the scene is built ("Arcade: the scene
// reference p1 is missing") instead of being passed over in silence the first time it is needed.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace engine {

// What one check found: the names of the references that are null (an element of a list as "name[i]").
class WiringCheck {
public:
    template <class T>
    void operator()(std::string_view name, const T* reference) {
        if (!reference) missing_.emplace_back(name);
    }
    template <class T>
    void operator()(std::string_view name, const std::shared_ptr<T>& reference) {
        if (!reference) missing_.emplace_back(name);
    }
    // A list that must hold `count` references, none null.
    template <class T>
    void operator()(std::string_view name, const std::vector<T*>& list, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (i >= list.size() || !list[i])
                missing_.push_back(std::string(name) + "[" + std::to_string(i) + "]");
    }
    template <class T, std::size_t N>
    void operator()(std::string_view name, const std::array<T*, N>& list) {
        for (std::size_t i = 0; i < N; ++i)
            if (!list[i]) missing_.push_back(std::string(name) + "[" + std::to_string(i) + "]");
    }

    const std::vector<std::string>& Missing() const { return missing_; }

private:
    std::vector<std::string> missing_;
};

// The marker of the error line written for a missing reference; tests of the real scenes look for it.
inline constexpr std::string_view kMissingReference = "the scene reference ";

// Checks a struct of references (anything with `void List(WiringCheck&) const`): one error line per missing
// reference, "OWNER: the scene reference NAME is missing". True when nothing is missing.
template <class Refs>
bool CheckWiring(Log& log, std::string_view owner, const Refs& refs) {
    WiringCheck check;
    refs.List(check);
    for (const std::string& name : check.Missing())
        log.Error(std::string(owner) + ": " + std::string(kMissingReference) + name + " is missing");
    return check.Missing().empty();
}

}  // namespace engine
