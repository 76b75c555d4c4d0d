#pragma once

#include "tests/support/ScratchFolder.h"

#include <string>
#include <string_view>

// A scratch support folder and built-in resources folder for one test, with
// helpers that put picture files into their badge and fill folders.
class PictureFolders {
public:
    PictureFolders()
        : data(scratch.MakeFolder("data")),
          resources(scratch.MakeFolder("resources")),
          dataHome("XDG_DATA_HOME", data),
          resourcesHome("VYLANTHOR_RESOURCES", resources)
    {
    }

    std::string UserBadge(std::string_view relative, std::string_view content = "32 32") const
    {
        return scratch.MakeFile("data/Vylanthor/badges/" + std::string(relative), content);
    }
    std::string BuiltInBadge(std::string_view relative, std::string_view content = "32 32") const
    {
        return scratch.MakeFile("resources/badges/" + std::string(relative), content);
    }
    std::string UserFill(std::string_view relative, std::string_view content = "200 100") const
    {
        return scratch.MakeFile("data/Vylanthor/fill/" + std::string(relative), content);
    }
    std::string BuiltInFill(std::string_view relative, std::string_view content = "200 100") const
    {
        return scratch.MakeFile("resources/fill/" + std::string(relative), content);
    }
    // A file beside the support folders, where no document name may reach.
    std::string Outside(std::string_view relative, std::string_view content = "32 32") const
    {
        return scratch.MakeFile("elsewhere/" + std::string(relative), content);
    }
    std::string Path(std::string_view relative) const { return scratch.Path(relative); }

private:
    ScratchFolder scratch;
    std::string data;
    std::string resources;
    ScopedEnv dataHome;
    ScopedEnv resourcesHome;
};
