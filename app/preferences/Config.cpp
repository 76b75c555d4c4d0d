#include "app/preferences/Config.h"

#include "app/preferences/ConfigReader.h"
#include "foundation/files/SFile.h"

#include <memory>

Config::Config() { Initialize(); }

Config& Config::Shared()
{
    // Left alive through exit, so code that runs while the process ends still finds it.
    static Config* const shared = std::make_unique<Config>().release();
    return *shared;
}

void Config::Initialize()
{
    for (const SFile& file : {SFile::BuiltInConfigFile(kFileName), SFile::UserConfigFile(kFileName)}) {
        if (!file.Exists())
            continue;
        ConfigReader reader(*this);
        reader.Parse(file);
    }
}

bool Config::Read(std::string_view text)
{
    ConfigReader reader(*this);
    return reader.Parse(text);
}
