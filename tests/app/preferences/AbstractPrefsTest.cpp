/*
 * Exercises the shared behaviour of a preferences object through a small subclass whose items read
 * and write its members through pointers. Text leaves by ToXMLText or ToXML and comes back by
 * FromXML, which calls Finish when it accepts the text; the file methods carry the same text and
 * report to DoFileLoaded. Counters on the subclass tell an ignored file from an applied one. The
 * file tests run in the sandbox's folders and compare inodes to see whether a file was replaced.
 */
#include "app/preferences/AbstractPrefs.h"
#include "app/preferences/PreferenceItem.h"
#include "foundation/files/Version.h"
#include "foundation/xml/XMLWriter.h"
#include "tests/app/preferences/PrefsSandbox.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A small preferences object: one item of a few kinds, with its hooks counted.
class SmallPrefs : public AbstractPrefs {
public:
    SmallPrefs()
    {
        // The order of these calls is the order of the elements in kWritten, so a moved call
        // breaks the text comparison.
        AddItem(&flag, "Flag");
        AddPopupItem(&port, "MCPPort");
        AddButtonItem("PingRestoreDefaults");
        AddStringItem(&text, "TextFont");
        AddVersionItem(&seen, "LastVersionSeen");
        AddEditStringItem(&secret, "ZoteroKey");
    }

    bool IsGlobalPreferences() const override { return global; }
    bool HasChanged() const override { return changed; }
    void HasChanged(bool value) override { changed = value; }
    void Finish() override { ++finished; }
    void DoFileLoaded(const SFile&) override { ++loaded; }
    // A name accepted here is left out of the written text and skipped when an element is read.
    bool IsCredential(std::string_view name) const override { return name == "ZoteroKey"; }

    PreferenceFlag flag = 1;
    int16_t port = 7766;
    std::string text = "Helvetica";
    Version seen{4, 1, 2};
    std::string secret = "s3cret";
    // While this is true LastVersionSeen is written; false stands for a document's copy.
    bool global = true;
    bool changed = false;
    int finished = 0;
    int loaded = 0;
};

// The button and the credential have no element here. The text is 149 bytes long, which keeps it
// above the 100 bytes a file needs to be read back.
const char kWritten[] = "<preferences >\n"
                        "<Flag > 1</Flag>\n"
                        "<MCPPort > 7766</MCPPort>\n"
                        "<TextFont > Helvetica</TextFont>\n"
                        "<LastVersionSeen > 4 1 2</LastVersionSeen>\n"
                        "</preferences>\n";

// A "preferences" element of at least 100 bytes that sets the port.
std::string PortElement(int port)
{
    // With a four-digit port the text has 138 bytes. Padding matches no item, so it adds length
    // without changing a member.
    std::string text = "<preferences >\n<MCPPort > " + std::to_string(port) + "</MCPPort>\n";
    text += "<Padding > " + std::string(60, 'p') + "</Padding>\n</preferences>\n";
    return text;
}

} // namespace

class AbstractPrefsFile : public PrefsSandbox {};

TEST(AbstractPrefs, PreferenceFileNameIsTheProductNameWithTheTrademarkSign)
{
    // The trademark sign takes three bytes in UTF-8: 9 for the name, 3 for the sign and 12 for "
    // Preferences" make 24.
    EXPECT_EQ(AbstractPrefs::prefFileName.size(), 24u);
    EXPECT_EQ(AbstractPrefs::prefFileName, "Vylanthor\xE2\x84\xA2 Preferences");
}

TEST(AbstractPrefs, WritesEveryItemButButtonsAndCredentialsInOrder)
{
    SmallPrefs prefs;
    EXPECT_EQ(prefs.ToXMLText(), kWritten);
}

TEST(AbstractPrefs, ACopyThatIsNotTheApplicationsLeavesOutLastVersionSeen)
{
    SmallPrefs prefs;
    prefs.global = false;
    const std::string text = prefs.ToXMLText();
    EXPECT_EQ(text.find("LastVersionSeen"), std::string::npos);
    EXPECT_NE(text.find("<TextFont > Helvetica</TextFont>\n"), std::string::npos);
}

TEST(AbstractPrefs, WritesInsideADocumentAtTheWritersPosition)
{
    SmallPrefs prefs;
    XMLWriter writer;
    writer.Open("vylanthor");
    // The start tag has to be finished before the preferences are written, or their element would
    // land inside it.
    writer.EndTag(false);
    prefs.ToXML(writer);
    writer.Close("vylanthor");
    EXPECT_EQ(writer.Result(), std::string("<vylanthor >\n") + kWritten + "</vylanthor>\n");
}

TEST(AbstractPrefs, ReadsBackWhatItWrote)
{
    SmallPrefs written;
    written.flag = 0;
    // A negative value is what a port above 32767 looks like in 16 signed bits, here 40000 -
    // 65536.
    written.port = -25536;
    written.text = "A & <B>";
    written.seen = Version(3, 2, 1);
    SmallPrefs read;
    ASSERT_TRUE(read.FromXML(written.ToXMLText()));
    EXPECT_EQ(read.flag, 0);
    EXPECT_EQ(read.port, -25536);
    EXPECT_EQ(read.text, "A & <B>");
    EXPECT_EQ(read.seen, Version(3, 2, 1));
    EXPECT_EQ(read.finished, 1);
}

TEST(AbstractPrefs, AppliesOnlyTheItemsAnElementHolds)
{
    struct Case {
        const char* text;
        bool accepted;
        int16_t port;
        std::string font;
    };
    // A repeated element lets the last one win, and names that differ in case or are unknown are
    // skipped without refusing the text. The first character of a value is dropped as the
    // separator, so "Courier" without a blank becomes "ourier". A wrong root, a missing end tag or
    // an empty text is refused as a whole, even if a good MCPPort came first.
    const Case cases[] = {
        {"<preferences >\n<MCPPort > 8000</MCPPort>\n</preferences>\n", true, 8000, "Helvetica"},
        {"<preferences><MCPPort> 1</MCPPort><MCPPort> 2</MCPPort></preferences>", true, 2, "Helvetica"},
        {"<preferences><textfont> Courier</textfont><Unknown> 3</Unknown></preferences>", true, 7766,
            "Helvetica"},
        {"<preferences><TextFont>Courier</TextFont></preferences>", true, 7766, "ourier"},
        {"<settings><MCPPort> 8000</MCPPort></settings>", false, 7766, "Helvetica"},
        {"<preferences><MCPPort> 8000</MCPPort>", false, 7766, "Helvetica"},
        {"", false, 7766, "Helvetica"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SmallPrefs prefs;
        EXPECT_EQ(prefs.FromXML(c.text), c.accepted);
        EXPECT_EQ(prefs.port, c.port);
        EXPECT_EQ(prefs.text, c.font);
        EXPECT_EQ(prefs.finished, c.accepted ? 1 : 0);
    }
}

TEST(AbstractPrefs, NeverTakesACredentialFromAnElement)
{
    SmallPrefs prefs;
    // The text is still accepted; just the credential's element is passed over.
    ASSERT_TRUE(prefs.FromXML("<preferences><ZoteroKey> stolen</ZoteroKey></preferences>"));
    EXPECT_EQ(prefs.secret, "s3cret");
}

TEST(AbstractPrefs, FindsItemsByExactName)
{
    SmallPrefs prefs;
    ASSERT_NE(prefs.FindItemNamed("MCPPort"), nullptr);
    EXPECT_EQ(prefs.FindItemNamed("MCPPort")->Name(), "MCPPort");
    EXPECT_EQ(prefs.FindItemNamed("mcpport"), nullptr);
    EXPECT_EQ(prefs.FindItemNamed("MCPPort "), nullptr);
}

TEST_F(AbstractPrefsFile, LivesInTheProgramsConfigurationFolder)
{
    EXPECT_EQ(PreferenceFile().UnixPath(), scratch.Path("config/Vylanthor/") + AbstractPrefs::prefFileName);
}

TEST_F(AbstractPrefsFile, FilesUnder100BytesAreIgnored)
{
    std::string shortFile = "<preferences><MCPPort> 8000</MCPPort></preferences>";
    // Newlines after the root bring the file to 99 bytes, so the single newline added later is all
    // that separates an ignored file from an applied one.
    shortFile += std::string(99 - shortFile.size(), '\n');
    ASSERT_EQ(shortFile.size(), 99u);
    ASSERT_TRUE(PreferenceFile().Create(shortFile));
    SmallPrefs prefs;
    EXPECT_TRUE(prefs.FromPreferencesFile());
    EXPECT_EQ(prefs.port, 7766);
    EXPECT_EQ(prefs.finished, 0);
    // The load hook runs even for an ignored file, while Finish does not.
    EXPECT_EQ(prefs.loaded, 1);

    ASSERT_TRUE(PreferenceFile().Create(shortFile + "\n"));
    EXPECT_TRUE(prefs.FromPreferencesFile());
    EXPECT_EQ(prefs.port, 8000);
    EXPECT_EQ(prefs.loaded, 2);
}

TEST_F(AbstractPrefsFile, AMissingOrBrokenFileChangesNothing)
{
    SmallPrefs prefs;
    EXPECT_TRUE(prefs.FromPreferencesFile());
    // The cut at 110 bytes falls inside the padding: the file is long enough to be parsed and its
    // port element is complete, but the root never closes.
    ASSERT_TRUE(PreferenceFile().Create(PortElement(8000).substr(0, 110)));
    EXPECT_TRUE(prefs.FromPreferencesFile());
    EXPECT_EQ(prefs.port, 7766);
    EXPECT_EQ(prefs.loaded, 2);
}

TEST_F(AbstractPrefsFile, WritesOnlyWhenChangedAndDifferent)
{
    SmallPrefs prefs;
    // Having nothing to write counts as success.
    EXPECT_TRUE(prefs.ToPreferencesFile());
    EXPECT_FALSE(PreferenceFile().Exists()) << "written although nothing changed";

    prefs.HasChanged(true);
    EXPECT_TRUE(prefs.ToPreferencesFile());
    EXPECT_EQ(PreferenceFileText(), kWritten);
    // Writing does not clear the change flag, so the next call gets past it and has to compare the
    // text with the file.
    EXPECT_TRUE(prefs.HasChanged());
    const ino_t first = PreferenceFileInode();

    EXPECT_TRUE(prefs.ToPreferencesFile());
    EXPECT_EQ(PreferenceFileInode(), first) << "an unchanged file was rewritten";

    prefs.port = 7767;
    EXPECT_TRUE(prefs.ToPreferencesFile());
    EXPECT_NE(PreferenceFileInode(), first);
    EXPECT_NE(PreferenceFileText().find("<MCPPort > 7767</MCPPort>\n"), std::string::npos);

    SmallPrefs read;
    // Zero differs from both ports used above, so 7767 can come from nowhere but the file.
    read.port = 0;
    read.FromPreferencesFile();
    EXPECT_EQ(read.port, 7767);
}

TEST_F(AbstractPrefsFile, AFailedWriteIsReportedAndLogged)
{
    // A folder where the file should be cannot be replaced by a file.
    const std::string blocked = PreferenceFile().NSPath();
    // The inner folder keeps the blocking folder from being empty, so it cannot simply be
    // replaced.
    std::filesystem::create_directories(blocked + "/inside");
    SmallPrefs prefs;
    prefs.HasChanged(true);
    LogCapture log;
    EXPECT_FALSE(prefs.ToPreferencesFile());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("Preferences: ")) << log.Lines()[0];
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
}

TEST_F(AbstractPrefsFile, AWriteThatFailsPartWayLeavesTheOldFile)
{
    SmallPrefs prefs;
    prefs.HasChanged(true);
    ASSERT_TRUE(prefs.ToPreferencesFile());
    prefs.port = 7767;
    LogCapture log;
    // Starting at true makes the check below depend on the result of the call.
    bool written = true;
    {
        // Files may grow to 16 bytes only, so the new text cannot be written whole.
        const ScopedFileSizeLimit limit(16);
        written = prefs.ToPreferencesFile();
    }
    EXPECT_FALSE(written);
    // The old text still says port 7766, so no part of the new text reached the file.
    EXPECT_EQ(PreferenceFileText(), kWritten);
    EXPECT_EQ(log.Lines().size(), 1u);
}
