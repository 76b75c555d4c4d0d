/*
 * Checks that installing the libsecret store where no session bus can be reached makes a private
 * file in the configuration folder the shared store.
 */
#include "platform/secrets/libsecret/LibsecretStore.h"

#include "platform/secrets/FileSecretStore.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(InstalledSecretStore, WithoutASessionBusIsThePrivateFile)
{
    ScratchFolder scratch;
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    // An empty folder, because D-Bus clients can also find the session bus through a socket in the
    // runtime folder when the address is unset.
    ScopedEnv runtime("XDG_RUNTIME_DIR", scratch.MakeFolder("runtime"));
    ScopedEnv config("XDG_CONFIG_HOME", scratch.Path("config"));
    LibsecretStore::Install();

    SecretStore& shared = SecretStore::Shared();
    ASSERT_NE(dynamic_cast<FileSecretStore*>(&shared), nullptr);
    ASSERT_TRUE(shared.Store("ReadwiseToken", "token"));
    const std::string path = scratch.Path("config/Vylanthor/credentials");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(FileSecretStore(path).Find("ReadwiseToken"), "token");
    SecretStore::SetShared(nullptr);
}

} // namespace
