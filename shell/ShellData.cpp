/*
 * Turns data/shell.json into the shell's scene data, reading leniently: a list of the wrong type
 * stays empty and an entry of the wrong type is skipped. A final check then returns either what
 * was read or the whole built-in set, not a mix of the two.
 */
#include "shell/ShellData.h"

#include "engine/DataFile.h"
#include "engine/Runtime.h"

namespace roost {

namespace {
ShellData BuiltIn() {
    // Rows fill MenuMode and InfoPage by position; since every field is a string, reordering those
    // members would still compile but swap the values.
    return {.loadingArt = {"loading_1", "loading_2", "loading_3"},
            .menuMusic = "menu_tune",
            .modes = {{"BettingButton", "shell.mode.betting", "Game"},
                      {"ArcadeButton", "shell.mode.arcade", "ArcadeScene"},
                      {"GachaButton", "shell.mode.gacha", "GachaScene"},
                      {"PenButton", "pen.mode", "PenScene"}},
            .infoPages = {{"BettingPage", "shell.info.tab.betting", "shell.info.betting.body"},
                          {"ArcadePage", "shell.info.tab.arcade", "shell.info.arcade.body"},
                          {"GachaPage", "shell.info.tab.gacha", "shell.info.gacha.body"},
                          {"PenPage", "pen.info.tab", "pen.info.body"}}};
}

std::string Text(const engine::Json& j, const char* key) {
    return engine::ValueOr(j, key, std::string());
}
}  // namespace

ShellData LoadShellData(engine::Runtime& runtime) {
    engine::DataObject j =
        engine::ReadDataObject(runtime, "data/shell.json", "the menu uses its built-in layout");
    if (!j) return BuiltIn();
    ShellData data;
    data.menuMusic = Text(*j, "menuMusic");
    // Order is kept and non-strings drop out: ["a", 5, "b"] gives two pictures.
    if (auto it = j->find("loadingArt"); it != j->end() && it->is_array())
        for (auto& name : *it)
            if (name.is_string()) data.loadingArt.push_back(name.get<std::string>());
    if (auto it = j->find("modes"); it != j->end() && it->is_array())
        for (auto& m : *it)
            if (m.is_object()) data.modes.push_back({Text(m, "name"), Text(m, "key"), Text(m, "scene")});
    if (auto it = j->find("infoPages"); it != j->end() && it->is_array())
        for (auto& p : *it)
            if (p.is_object())
                data.infoPages.push_back({Text(p, "name"), Text(p, "tabKey"), Text(p, "bodyKey")});
    // One empty list discards everything read, menuMusic and infoPages included; an empty
    // infoPages alone is accepted.
    if (data.modes.empty() || data.loadingArt.empty()) {
        runtime.log.Warning("data/shell.json lacks modes or loading pictures; using the built-in menu");
        return BuiltIn();
    }
    return data;
}

}  // namespace roost
