#pragma once
// The shell's scene data, read from assets/data/shell.json: the loading pictures, the menu music, the game
// modes of the title screen and the pages of the information screen.
#include <string>
#include <vector>

#include "engine/fwd.h"

namespace roost {

struct MenuMode {
    std::string name;   // object name of its button
    std::string key;    // text key of its label
    std::string scene;  // where it leads (through the loading screen)
};

struct InfoPage {
    std::string name;  // object name of the page; its tab shows the page of that name
    std::string tabKey;
    std::string bodyKey;
};

struct ShellData {
    std::vector<std::string> loadingArt;
    std::string menuMusic;
    std::vector<MenuMode> modes;
    std::vector<InfoPage> infoPages;
};

// The data file, or the game's built-in values (with a log line) when it is missing or damaged.
ShellData LoadShellData(engine::Runtime& runtime);

}  // namespace roost
