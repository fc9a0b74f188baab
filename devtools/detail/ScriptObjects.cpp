/*
 * Finds the one object a path names and writes scenes as indented text. ResolvePath cuts the path
 * into names and carries a whole set of candidates down the tree, level by level, asking only at
 * the end that a single one is left. PrintScenes hands each root to PrintTree, which recurses
 * through the children and gets its component names from ShortTypeName. Nothing is kept between
 * calls, so each answer reflects the scenes as they stand.
 */
#include "devtools/detail/ScriptObjects.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "devtools/detail/ScriptParser.h"
#include "engine/Scene.h"
#include "engine/Ui.h"

namespace devtools::detail {

using namespace engine;  // NOLINT: the tools look at every kind of the engine's objects

namespace {

// The parts are views into the caller's text and must not outlive it. "A/B" gives "A" and "B",
// while "/A", "A/" and "A//B" all throw.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty()) throw ScriptError("bad path " + Quote(path) + ": an empty name between slashes");
        parts.push_back(part);
        if (slash == std::string_view::npos) return parts;
        // After a trailing slash start equals the length, which substr accepts and answers with an
        // empty part, so "A/" ends in the bad path error above.
        start = slash + 1;
    }
}

// Goes on below a match, so an object and its own descendant of the same name are both collected
// and later count as ambiguous.
void CollectNamed(GameObject& object, std::string_view name, std::vector<GameObject*>& out) {
    if (object.name == name) out.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectNamed(*object.GetChild(i), name, out);
}

std::string Describe(const std::vector<GameObject*>& objects, bool withScene) {
    std::string list;
    for (GameObject* o : objects) {
        if (!list.empty()) list += ", ";
        list += o->Path();
        if (withScene) list += " (in " + o->scene().Name() + ")";
    }
    return list;
}

}  // namespace

GameObject& ResolvePath(const SceneManager& scenes, std::string_view path) {
    if (path.empty()) throw ScriptError("an empty object path");
    std::vector<std::string_view> parts = SplitPath(path);
    std::vector<GameObject*> found;
    // A lone name is looked for at every depth, a longer path only from the roots: "Door" can find
    // House/Door, but "House/Door" does not find Town/House/Door.
    if (parts.size() == 1) {
        for (auto& scene : scenes.LoadedScenes())
            for (auto& root : scene->Roots()) CollectNamed(*root, parts[0], found);
        if (found.empty()) throw ScriptError("no object named " + Quote(path) + " in the loaded scenes");
    } else {
        for (auto& scene : scenes.LoadedScenes())
            for (auto& root : scene->Roots())
                if (root->name == parts[0]) found.push_back(root.get());
        if (found.empty())
            throw ScriptError("no root object named " + Quote(parts[0]) + " for " + Quote(path));
        // Walk every match, not just the first, so two siblings of one name are reported, not guessed.
        for (std::size_t k = 1; k < parts.size(); ++k) {
            // Candidates without the next child simply drop out. With two roots "A" of which one
            // has a child "B", "A/B" still names a single object.
            std::vector<GameObject*> next;
            for (GameObject* o : found)
                for (std::size_t i = 0; i < o->ChildCount(); ++i)
                    if (o->GetChild(i)->name == parts[k]) next.push_back(o->GetChild(i));
            // found still holds the parents here, since it is replaced only after this test, so
            // front() exists; the message names the first parent tried.
            if (next.empty())
                throw ScriptError("no object at " + Quote(path) + ": " + Quote(found.front()->Path()) +
                                  " has no child named " + Quote(parts[k]));
            found = std::move(next);
        }
    }
    // Both branches have thrown on an empty result, so found holds at least one object from here
    // on.
    if (found.size() > 1)
        throw ScriptError(Quote(path) + " is ambiguous: it matches " +
                          Describe(found, scenes.LoadedScenes().size() > 1));
    return *found.front();
}

std::string ShortTypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // With a null buffer __cxa_demangle allocates the name with malloc, hence std::free as the
    // deleter. If it fails, the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    const std::string anonymous = "(anonymous namespace)::";
    // This must come before the loop below, which pops only letters, digits and underscores and
    // would stop at the closing bracket.
    for (std::size_t at; (at = full.find(anonymous)) != std::string::npos;) full.erase(at, anonymous.size());
    // Drop every "qualifier::", template arguments included ("a::Box<b::Item>" -> "Box<Item>").
    std::string out;
    for (std::size_t i = 0; i < full.size(); ++i) {
        // In "a::Box<b::Item>" the first "::" pops "a"; the second pops "b" and stops at "<",
        // leaving "Box<" for "Item>" to follow.
        if (full.compare(i, 2, "::") == 0) {
            while (!out.empty() &&
                   (std::isalnum(static_cast<unsigned char>(out.back())) || out.back() == '_'))
                out.pop_back();
            ++i;
            continue;
        }
        out += full[i];
    }
    return out;
}

// Parents are printed before their children. The depth must not be negative, as the cast would
// turn it into an enormous indent.
void PrintTree(std::ostream& out, const GameObject& object, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name;
    if (!object.ActiveSelf()) out << " (inactive)";
    std::string components;
    for (auto& c : object.Components()) {
        components += components.empty() ? "" : ", ";
        components += ShortTypeName(*c);
        if (!c->enabled) components += " (disabled)";
    }
    if (!components.empty()) out << " [" << components << "]";
    if (auto* label = object.GetComponent<Label>()) out << " text=" << Quote(label->text);
    if (auto* selectable = object.GetComponent<Selectable>())
        out << " interactable=" << (selectable->IsInteractable() ? "yes" : "no");
    if (auto* slider = object.GetComponent<Slider>()) out << " value=" << slider->Value();
    if (auto* dropdown = object.GetComponent<Dropdown>()) {
        out << " value=" << dropdown->Value();
        int v = dropdown->Value();
        // A value outside the options, such as -1, is printed as a bare number with no option
        // text.
        if (v >= 0 && v < static_cast<int>(dropdown->options.size()))
            out << " " << Quote(dropdown->options[v]);
    }
    out << '\n';
    for (std::size_t i = 0; i < object.ChildCount(); ++i) PrintTree(out, *object.GetChild(i), depth + 1);
}

void PrintScenes(std::ostream& out, const SceneManager& scenes) {
    for (auto& scene : scenes.LoadedScenes()) {
        out << "scene " << scene->Name() << (scene.get() == scenes.ActiveScene() ? " (active)" : "") << '\n';
        for (auto& root : scene->Roots()) PrintTree(out, *root, 1);
    }
}

}  // namespace devtools::detail
