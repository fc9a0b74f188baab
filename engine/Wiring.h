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
//   void Wire(const Refs& refs) { engine::CheckWiring(runtime(), "Arcade", refs); refs_ = refs; }
//
// A reference the builder forgot stops the scene's build (engine::WiringError, "Arcade: the scene reference
// p1 is missing"): the scene is not put in place, and the log says why. So a controller never runs with a
// reference missing and uses its references without a guard.
#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fwd.h"

namespace engine {

// What one check found: the names of the references that are null (an element of a list as "name[i]").
class WiringCheck {
public:
    // `drop`: the place (counted over this check's references) of one to take as missing; none when negative.
    explicit WiringCheck(int drop = -1) : drop_(drop) {}

    template <class T>
    void operator()(std::string_view name, const T* reference) {
        Note(std::string(name), reference != nullptr);
    }
    template <class T>
    void operator()(std::string_view name, const std::shared_ptr<T>& reference) {
        Note(std::string(name), reference != nullptr);
    }
    // A list that must hold `count` references, none null.
    template <class T>
    void operator()(std::string_view name, const std::vector<T*>& list, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) Note(Element(name, i), i < list.size() && list[i]);
    }
    template <class T, std::size_t N>
    void operator()(std::string_view name, const std::array<T*, N>& list) {
        for (std::size_t i = 0; i < N; ++i) Note(Element(name, i), list[i] != nullptr);
    }

    const std::vector<std::string>& Missing() const { return missing_; }
    // How many references the struct listed.
    int Listed() const { return listed_; }

private:
    static std::string Element(std::string_view name, std::size_t i) {
        return std::string(name) + "[" + std::to_string(i) + "]";
    }
    void Note(std::string name, bool present) {
        if (!present || listed_ == drop_) missing_.push_back(std::move(name));
        ++listed_;
    }
    int drop_;
    int listed_ = 0;
    std::vector<std::string> missing_;
};

// Thrown by CheckWiring: what stops a scene's build.
class WiringError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The marker of the message of a missing reference; tests of the real scenes look for it.
inline constexpr std::string_view kMissingReference = "the scene reference ";

// For the tests that prove every reference is checked: every reference a check lists during a build is
// counted, and the one at `dropAt` (counted from the last reset) is taken as missing.
struct WiringProbe {
    int dropAt = -1;
    int listed = 0;                   // references listed since the last reset
    std::vector<std::string> owners;  // whose structs were checked since the last reset, in order
    void Reset(int drop = -1) {
        dropAt = drop;
        listed = 0;
        owners.clear();
    }
};

namespace detail {
WiringProbe& ProbeOf(Runtime& rt);
// Throws WiringError naming every missing reference, "OWNER: the scene reference NAME is missing".
void ReportWiring(std::string_view owner, const WiringCheck& check);
}  // namespace detail

// Checks a struct of references (anything with `void List(WiringCheck&) const`) and throws WiringError when
// one is missing.
template <class Refs>
void CheckWiring(Runtime& rt, std::string_view owner, const Refs& refs) {
    WiringProbe& probe = detail::ProbeOf(rt);
    WiringCheck check(probe.dropAt >= probe.listed ? probe.dropAt - probe.listed : -1);
    refs.List(check);
    probe.listed += check.Listed();
    probe.owners.emplace_back(owner);
    detail::ReportWiring(owner, check);
}

}  // namespace engine
