#pragma once

#include "app/preferences/AbstractPrefs.h"
#include "app/preferences/HypertextServices.h"
#include "foundation/files/SFile.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

// A credential store in memory, which a test can make refuse.
class MemorySecretStore : public SecretStore {
public:
    std::optional<std::string> Find(std::string_view key) override
    {
        auto found = secrets.find(std::string(key));
        return found == secrets.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool Store(std::string_view key, std::string_view secret) override
    {
        if (refuse)
            return false;
        secrets[std::string(key)] = secret;
        return true;
    }
    bool Remove(std::string_view key) override
    {
        secrets.erase(std::string(key));
        return true;
    }

    std::map<std::string, std::string> secrets;
    bool refuse = false;
};

// Every folder the preferences touch (configuration, support, temporary and
// built-in resources) inside a scratch folder, no configuration files, and a
// credential store in memory; the document services are reset at the end.
class PrefsSandbox : public ::testing::Test {
protected:
    PrefsSandbox()
    {
        ::chmod(runtime.c_str(), 0700);
        auto memory = std::make_unique<MemorySecretStore>();
        store = memory.get();
        SecretStore::SetShared(std::move(memory));
    }
    ~PrefsSandbox() override
    {
        SecretStore::SetShared(nullptr);
        HypertextServices::Install({});
    }

    SFile PreferenceFile() const { return SFile::PreferenceFile(AbstractPrefs::prefFileName); }
    std::string PreferenceFileText() const { return PreferenceFile().ReadData().value_or("<missing>"); }
    // What distinguishes one written file from the next: a replaced file has a new inode.
    ino_t PreferenceFileInode() const
    {
        struct stat info {};
        return ::stat(PreferenceFile().NSPath().c_str(), &info) == 0 ? info.st_ino : 0;
    }

    ScratchFolder scratch;
    std::string runtime = scratch.MakeFolder("run");
    ScopedEnv configHome{"XDG_CONFIG_HOME", scratch.MakeFolder("config")};
    ScopedEnv dataHome{"XDG_DATA_HOME", scratch.MakeFolder("data")};
    ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime};
    ScopedEnv resources{"VYLANTHOR_RESOURCES", scratch.MakeFolder("resources")};
    MemorySecretStore* store = nullptr;
};
