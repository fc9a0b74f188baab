#pragma once
// Facts about the device: memory size (overridable with --ram) and the application version.
#include <string>

namespace engine {

class SystemInfo {
public:
    int ramMB = 0;  // physical memory in megabytes
    std::string version = ROOST_VERSION;
};

}  // namespace engine
