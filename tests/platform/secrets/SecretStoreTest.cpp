/*
 * Checks the file-backed secret store and the shared store that the process reaches through
 * SecretStore. The file tests work on one path in a scratch folder, changing the file behind the
 * store's back and then asking what it finds, what it refuses and what it logs. The shared tests
 * install and take out a store, and end with none installed so that later tests start from the
 * same state.
 */
#include "platform/secrets/SecretStore.h"
#include "platform/secrets/FileSecretStore.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // Drops the file type bits, so a regular file with mode 0100600 compares as 0600.
    return info.st_mode & 0777;
}

class FileSecretStoreTest : public ::testing::Test {
protected:
    // The order of these members matters: the path is built from the folder and the store from the
    // path.
    ScratchFolder scratch;
    std::string path = scratch.Path("credentials");
    FileSecretStore store{path};
};

TEST_F(FileSecretStoreTest, StoresFindsReplacesAndRemovesAcrossInstances)
{
    EXPECT_EQ(store.Find("WeblogPassword"), std::nullopt);
    ASSERT_TRUE(store.Store("WeblogPassword", "s3cret \"quoted\"\nline"));
    ASSERT_TRUE(store.Store("ZoteroKey", "日本🔑"));
    ASSERT_TRUE(store.Store("WeblogPassword", "second"));

    // A second instance on the same path can know the values only from the file.
    FileSecretStore reopened(path);
    EXPECT_EQ(reopened.Find("WeblogPassword"), "second");
    EXPECT_EQ(reopened.Find("ZoteroKey"), "日本🔑");

    EXPECT_TRUE(reopened.Remove("WeblogPassword"));
    // This instance wrote the key itself, yet must see the removal made through the other one, so
    // it may not answer from an old copy.
    EXPECT_EQ(store.Find("WeblogPassword"), std::nullopt);
    EXPECT_EQ(store.Find("ZoteroKey"), "日本🔑");
    // Removing what is not there leaves nothing under the key, which is what was asked.
    EXPECT_TRUE(store.Remove("WeblogPassword"));
    EXPECT_TRUE(FileSecretStore(scratch.Path("never written")).Remove("Any"));
}

TEST_F(FileSecretStoreTest, FileIsPrivateWhateverTheUmask)
{
    // With a mask of 0 the system takes no permission bits away, so the mode found is the one the
    // store asked for. The mask belongs to the process and is put back before an assertion can
    // return.
    const mode_t previous = ::umask(0);
    const bool stored = store.Store("MailPassword", "pw");
    ::umask(previous);
    ASSERT_TRUE(stored);
    EXPECT_EQ(ModeOf(path), 0600u);
    // Only the file itself is left in the folder: the temporary file was renamed.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(FileSecretStoreTest, FileOpenToOthersIsMadePrivate)
{
    ASSERT_TRUE(store.Store("MailPassword", "pw"));
    // Mode 0644 lets group and others read. The next Find() still answers, but tightens the mode
    // and logs one line, which must not contain the secret.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    LogCapture log;
    EXPECT_EQ(store.Find("MailPassword"), "pw");
    EXPECT_EQ(ModeOf(path), 0600u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].find("pw"), std::string::npos);
}

TEST_F(FileSecretStoreTest, DamagedFileIsNeitherReadNorOverwritten)
{
    struct Case {
        const char* name;
        const char* content;
    };
    // An empty file counts as damaged, unlike a missing one, which is simply a store without
    // entries.
    const Case cases[] = {
        {"truncated", "{\"MailPassword\": \"hunter2"},
        {"not an object", "[\"hunter2\"]"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch.MakeFile("credentials", c.content);
        ::chmod(path.c_str(), 0600);
        LogCapture log;
        EXPECT_EQ(store.Find("MailPassword"), std::nullopt);
        // Writing would destroy whatever the file still holds, so both changes are refused and the
        // content must stay the same to the byte.
        EXPECT_FALSE(store.Store("MailPassword", "new"));
        EXPECT_FALSE(store.Remove("MailPassword"));
        EXPECT_EQ(scratch.Slurp("credentials"), c.content);
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    }
}

TEST_F(FileSecretStoreTest, LinkInPlaceOfTheFileIsNotFollowed)
{
    // The target is well formed, so a store that followed the link would find "planted".
    const std::string elsewhere = scratch.MakeFile("elsewhere", "{\"MailPassword\": \"planted\"}");
    std::filesystem::create_symlink(elsewhere, path);
    LogCapture log;
    EXPECT_EQ(store.Find("MailPassword"), std::nullopt);
}

TEST_F(FileSecretStoreTest, FileOfAnotherUserIsNotRead)
{
    // The store writes the file itself, so its content and mode are in order and the owner is all
    // that differs.
    ASSERT_TRUE(store.Store("MailPassword", "planted"));
    if (::chown(path.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "only the superuser can hand a file to another user";
    LogCapture log;
    EXPECT_EQ(store.Find("MailPassword"), std::nullopt);
    EXPECT_FALSE(store.Store("MailPassword", "new"));
}

TEST_F(FileSecretStoreTest, PipeInPlaceOfTheFileIsNotWaitedFor)
{
    // A plain open for reading blocks on a pipe until a writer comes, and none does here, so such
    // an open would hang the test.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    LogCapture log;
    EXPECT_EQ(store.Find("MailPassword"), std::nullopt);
}

TEST_F(FileSecretStoreTest, RefusesTextsItCannotKeepExactly)
{
    EXPECT_FALSE(store.Store("", "pw"));
    // Neither byte can occur in UTF-8. The zero byte in the next text is valid and must survive;
    // the explicit length 3 keeps it from ending the string.
    EXPECT_FALSE(store.Store("Key", std::string("\xFF\xFE", 2)));
    EXPECT_TRUE(store.Store("Key", std::string("a\0b", 3)));
    EXPECT_EQ(store.Find("Key"), std::string("a\0b", 3));
}

TEST(SharedSecretStore, UntilOneIsInstalledNothingIsKeptAndStoringIsRefused)
{
    ScratchFolder scratch;
    ScopedEnv config("XDG_CONFIG_HOME", scratch.Path("config"));
    SecretStore::SetShared(nullptr);
    SecretStore& shared = SecretStore::Shared();
    LogCapture log;

    EXPECT_FALSE(shared.Store("ReadwiseToken", "token"));
    EXPECT_EQ(shared.Find("ReadwiseToken"), std::nullopt);
    EXPECT_TRUE(shared.Remove("ReadwiseToken"));
    // One line in all: the refused Store() is logged, while Find() and Remove() stay silent.
    EXPECT_EQ(log.Lines(),
        std::vector<std::string>{
            "SecretStore: no credential store is installed; \"ReadwiseToken\" was not stored"});
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("config/Vylanthor/credentials")));
}

TEST(SharedSecretStore, HostsAndTestsReplaceTheSharedStore)
{
    ScratchFolder scratch;
    SecretStore::SetShared(std::make_unique<FileSecretStore>(scratch.Path("mine")));
    ASSERT_TRUE(SecretStore::Shared().Store("Key", "value"));
    // Reading through a separate instance shows that the shared call reached the installed file.
    EXPECT_EQ(FileSecretStore(scratch.Path("mine")).Find("Key"), "value");
    SecretStore::SetShared(nullptr);
}

} // namespace
