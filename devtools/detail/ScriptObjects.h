#pragma once
// How scenario scripts see the scene tree: object paths, and the printed tree.
#include <ostream>
#include <string>
#include <string_view>

#include "engine/fwd.h"

namespace devtools::detail {

using engine::Component;
using engine::GameObject;
using engine::SceneManager;

// The one object a script path names: "A/B/C" walks from a root object of any loaded scene, a lone name
// matches an object anywhere. Inactive objects count. Throws ScriptError when nothing matches, or when more
// than one object does (naming them all).
GameObject& ResolvePath(const SceneManager& scenes, std::string_view path);

// A component's class name without namespaces ("Label", "GameManager").
std::string ShortTypeName(const Component& component);

// One line per object, indented two spaces a level: name, "(inactive)", components, and the text,
// interactable flag and value of widgets.
void PrintTree(std::ostream& out, const GameObject& object, int depth = 0);
// Every loaded scene, each under a "scene NAME" line.
void PrintScenes(std::ostream& out, const SceneManager& scenes);

}  // namespace devtools::detail
