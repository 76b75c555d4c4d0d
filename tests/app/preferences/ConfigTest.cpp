/*
 * Checks how a Config gets its values: defaults first, then the built-in config.xml, then the
 * user's, each laid over the one before key by key. The fixture points the environment at scratch
 * folders, and a test must write its files before it constructs a Config, because construction
 * reads them. Read applies one XML text directly, which lets the parsing rules be tested without
 * files.
 */
#include "app/preferences/Config.h"

#include "foundation/files/SFile.h"

#include "tests/support/GermanLocale.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The built-in resources and the user's support folder in a scratch folder, both empty.
class ConfigTest : public ::testing::Test {
protected:
    // The path continues from the folder named by VYLANTHOR_RESOURCES below, as the user's file
    // continues from XDG_DATA_HOME; a change to one side needs the same change to the other.
    void WriteBuiltIn(std::string_view xml) { scratch.MakeFile("resources/config/config.xml", xml); }
    void WriteUser(std::string_view xml) { scratch.MakeFile("data/Vylanthor/config/config.xml", xml); }

    // Must stay the first member: the initializers below call it, and as the first one built it is
    // destroyed after them.
    ScratchFolder scratch;
    ScopedEnv home{"HOME", scratch.MakeFolder("home")};
    ScopedEnv dataHome{"XDG_DATA_HOME", scratch.Path("data")};
    ScopedEnv configHome{"XDG_CONFIG_HOME", scratch.Path("config")};
    ScopedEnv resources{"VYLANTHOR_RESOURCES", scratch.MakeFolder("resources")};
};

// Used both with no files and with the built-in file, so a changed default has to be changed in
// both places.
void ExpectDefaults(const Config& config)
{
    EXPECT_EQ(config.RecentPostLimit(), 999);
    EXPECT_EQ(config.RecentFileLimit(), 7);
    EXPECT_EQ(config.UniqueValueLimit(), 20);
    EXPECT_EQ(config.TechnoratiServer(), "http://rpc.technorati.com/rpc/ping");
    EXPECT_EQ(config.TechnoratiMethod(), "weblogUpdates.ping");
    EXPECT_EQ(config.WeblogsComServer(), "http://rpc.weblogs.com/RPC2");
    EXPECT_EQ(config.WeblogsComMethod(), "weblogUpdates.ping");
    EXPECT_EQ(config.FeedsterServer(), "http://api.feedster.com/ping");
    EXPECT_EQ(config.FeedsterMethod(), "weblogUpdates.ping");
    EXPECT_EQ(config.GoogleServer(), "");
    EXPECT_EQ(config.GoogleMethod(), "");
    EXPECT_EQ(config.TextFont(), "MercurySSm-Book");
    EXPECT_EQ(config.TextSizeNew(), 16.0);
    EXPECT_EQ(config.TextSize(), 4);
    EXPECT_EQ(config.NameFont(), "IdealSansSSm-Book");
    EXPECT_TRUE(config.DarkenOutlineColors());
}

TEST_F(ConfigTest, WithNeitherFileHoldsTheDefaults) { ExpectDefaults(Config()); }

TEST(ConfigBuiltInFile, HoldsTheDefaults)
{
    // Without an override the source tree's resources are the built-in ones.
    ScratchFolder scratch;
    ScopedEnv resources("VYLANTHOR_RESOURCES", std::nullopt);
    ScopedEnv dataHome("XDG_DATA_HOME", scratch.Path("data"));
    ScopedEnv configHome("XDG_CONFIG_HOME", scratch.Path("config"));
    // Without this check a missing file would go unnoticed, because the defaults in the code would
    // satisfy the test as well.
    ASSERT_TRUE(SFile::BuiltInConfigFile(Config::kFileName).Exists());
    LogCapture log;
    ExpectDefaults(Config());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConfigTest, UserFileOverridesTheBuiltInKeyByKey)
{
    WriteBuiltIn("<config><RecentFileLimit>10</RecentFileLimit><NameFont>Helvetica</NameFont></config>");
    // The root's name is not looked at. The limit goes from 10 to 12, the font stays as the
    // built-in file set it, and a key in neither file keeps its default.
    WriteUser("<whatever><RecentFileLimit>12</RecentFileLimit></whatever>");
    const Config config;
    EXPECT_EQ(config.RecentFileLimit(), 12);
    EXPECT_EQ(config.NameFont(), "Helvetica");
    EXPECT_EQ(config.RecentPostLimit(), 999);
}

TEST_F(ConfigTest, MalformedFileIsNotAppliedAtAll)
{
    WriteBuiltIn("<config><NameFont>Helvetica</NameFont></config>");
    // The limit is complete before the unclosed NameFont, yet it is not applied either: it stays
    // at 7, and the built-in font survives.
    WriteUser("<config><RecentFileLimit>12</RecentFileLimit><NameFont>Futura</config>");
    LogCapture log;
    const Config config;
    EXPECT_EQ(config.RecentFileLimit(), 7);
    EXPECT_EQ(config.NameFont(), "Helvetica");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ConfigTest, ReadsEachKeyFromItsText)
{
    // German uses a decimal comma, so this shows that numbers are read with a point whatever the
    // locale: "1,5" stops at the comma and gives 1.
    GermanLocale german;
    struct Case {
        const char* xml;
        int32_t textSize;
        double textSizeNew;
        bool darken;
        const char* textFont;
    };
    // The last of repeated keys wins. Numbers take their leading digits, so " 12pt" is 12 and
    // "big" is 0, which also makes "no" a false flag. Text keeps its blanks and line breaks. A key
    // counts when it is a direct child of the root with the exact case, so a deeper one or the
    // root itself is ignored.
    const Case cases[] = {
        {"<c><TextSize>9</TextSize><TextSize>5</TextSize></c>", 5, 16.0, true, "MercurySSm-Book"},
        {"<c><TextSizeNew>4.5</TextSizeNew></c>", 4, 4.5, true, "MercurySSm-Book"},
        {"<c><TextSize>big</TextSize><TextSizeNew>x</TextSizeNew></c>", 0, 0.0, true, "MercurySSm-Book"},
        {"<c><TextSize> 12pt</TextSize><TextSizeNew>1,5</TextSizeNew></c>", 12, 1.0, true, "MercurySSm-Book"},
        {"<c><DarkenOutlineColors>0</DarkenOutlineColors></c>", 4, 16.0, false, "MercurySSm-Book"},
        {"<c><DarkenOutlineColors>no</DarkenOutlineColors></c>", 4, 16.0, false, "MercurySSm-Book"},
        {"<c><DarkenOutlineColors>2</DarkenOutlineColors></c>", 4, 16.0, true, "MercurySSm-Book"},
        {"<c><TextFont> Two\nLines </TextFont></c>", 4, 16.0, true, " Two\nLines "},
        {"<c><textfont>lower</textfont><x><TextFont>deep</TextFont></x></c>", 4, 16.0, true,
            "MercurySSm-Book"},
        {"<TextFont>root only</TextFont>", 4, 16.0, true, "MercurySSm-Book"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        Config config;
        // Unreadable numbers and unknown keys do not make the read fail.
        EXPECT_TRUE(config.Read(c.xml));
        EXPECT_EQ(config.TextSize(), c.textSize);
        EXPECT_EQ(config.TextSizeNew(), c.textSizeNew);
        EXPECT_EQ(config.DarkenOutlineColors(), c.darken);
        EXPECT_EQ(config.TextFont(), c.textFont);
    }
}

TEST_F(ConfigTest, SharedConfigurationIsOneObject) { EXPECT_EQ(&Config::Shared(), &Config::Shared()); }

} // namespace
