#include "platform/services/DataFolder.h"

#include <system_error>

#include "platform/Log.h"
#include "platform/services/XdgBaseDirectory.h"

namespace engine {

std::filesystem::path DefaultDataFolder(const std::string& appName) {
    if (const std::filesystem::path dataHome = XdgHomeFolder("XDG_DATA_HOME", ".local/share");
        !dataHome.empty())
        return dataHome / appName;
    // A player who looks for the values later must be told where they went.
    std::error_code error;
    std::filesystem::path here = std::filesystem::absolute(appName + "-data", error);
    if (error)
        here = appName + "-data";
    Log::Warning("No home folder is known (HOME is not set, XDG_DATA_HOME names no absolute folder): " +
                 here.string() + " holds the data");
    return here;
}

}  // namespace engine
