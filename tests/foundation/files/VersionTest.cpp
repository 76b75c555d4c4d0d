/*
 * Checks how version texts become three numbers of eight bits each, how those are ordered, and how
 * VersionResource adds the original texts to them. The two classes read text by different rules:
 * Version accepts only dots between numbers, VersionResource other separators too. Both must give
 * the same result whatever the global locale is.
 */
#include "foundation/files/Version.h"
#include "foundation/files/VersionResource.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

namespace {

struct Parts {
    int major;
    int minor;
    int fix;
};

// The casts make a failure print numbers even if the parts are held in a character type.
void ExpectParts(const Version& version, Parts parts)
{
    EXPECT_EQ(static_cast<int>(version.Major()), parts.major);
    EXPECT_EQ(static_cast<int>(version.Minor()), parts.minor);
    EXPECT_EQ(static_cast<int>(version.Fix()), parts.fix);
}

TEST(Version, ReadsText)
{
    struct Case {
        const char* text;
        Parts parts;
    };
    // A part without a number gives 0 but does not end the reading: "beta 2.1" still yields 1
    // after the dot. A fourth part is ignored, and larger numbers keep their low eight bits, so
    // 300 becomes 300 - 256 = 44.
    const Case cases[] = {
        {"3.4.1", {3, 4, 1}},
        {"3.4", {3, 4, 0}},
        {"3.4b3", {3, 4, 0}},
        {"3.4.1b4", {3, 4, 1}},
        {"beta 2.1", {0, 1, 0}},
        {"", {0, 0, 0}},
        {"1-2-3", {1, 0, 0}},
        {"2.0.0.9", {2, 0, 0}},
        {" 7 . +8 . -1", {7, 8, 255}},
        {"300.256.1", {44, 0, 1}},
        {"99999999999.1.1", {255, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectParts(Version(c.text), c.parts);
    }
}

TEST(Version, KeepsTheLowEightBits)
{
    ExpectParts(Version(300, 2, 1), {44, 2, 1});
    ExpectParts(Version(-1, 256, 255), {255, 0, 255});
    ExpectParts(Version(), {0, 0, 0});
}

TEST(Version, OrdersByNumbers)
{
    struct Case {
        Version lower;
        Version higher;
    };
    // As text, "1.10.0" would sort before "1.2.3". The 200 would fall below 3 if parts were
    // compared as signed bytes.
    const Case cases[] = {
        {Version("1.2.3"), Version("1.10.0")},
        {Version(""), Version(0, 0, 1)},
        {Version(1, 9, 9), Version(2, 0, 0)},
        {Version(1, 2, 3), Version(1, 2, 200)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lower.compare(c.higher), -1);
        EXPECT_EQ(c.higher.compare(c.lower), 1);
        EXPECT_TRUE(c.lower < c.higher && c.lower <= c.higher && c.lower != c.higher);
        EXPECT_TRUE(c.higher > c.lower && c.higher >= c.lower);
        EXPECT_FALSE(c.lower == c.higher || c.lower > c.higher || c.lower >= c.higher);
    }
    EXPECT_EQ(Version("2.0"), Version(2, 0, 0));
    EXPECT_EQ(Version("2.0.0.9"), Version(2, 0, 0));
    EXPECT_EQ(Version("3.4b3").compare(Version("3.4")), 0);
}

TEST(VersionResource, ReadsTheShortVersionAndBuildNumber)
{
    struct Case {
        const char* shortVersion;
        const char* build;
        Parts parts;
        const char* fullVersion;
    };
    // Here a part without a number also zeroes those after it: "3.x.1" gives 3, 0, 0. The build
    // number is joined with a space only if there is one, hence " 55" for an empty short version.
    const Case cases[] = {
        {"3.4.1", "987", {3, 4, 1}, "3.4.1 987"},
        {"9.7", "", {9, 7, 0}, "9.7"},
        {"", "55", {0, 0, 0}, " 55"},
        {"3-4-1", "", {3, 4, 1}, "3-4-1"},
        {" 3 / 4 / 1", "", {3, 4, 1}, " 3 / 4 / 1"},
        {"3.x.1", "", {3, 0, 0}, "3.x.1"},
        {"300.1.2", "", {44, 1, 2}, "300.1.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortVersion);
        const VersionResource version(c.shortVersion, c.build);
        ExpectParts(version, c.parts);
        EXPECT_EQ(version.shortVersion, c.shortVersion);
        EXPECT_EQ(version.fullVersion, c.fullVersion);
    }
}

TEST(VersionResource, RunningVersionComesFromTheBuild)
{
    const VersionResource version(1);
    EXPECT_FALSE(version.shortVersion.empty());
    EXPECT_EQ(version.compare(Version(version.shortVersion)), 0);
    // A match at position 0 makes this a prefix test, and the space shows that a build number was
    // joined on.
    EXPECT_EQ(version.fullVersion.rfind(version.shortVersion + " ", 0), 0u);
}

// A locale that groups digits with "." would read "1.2" as twelve.
struct GroupingWithPoints : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // Group sizes are character values, so "\1" means groups of one digit.
    std::string do_grouping() const override { return "\1"; }
};

TEST(Version, ReadsNumbersTheSameUnderAnyGlobalLocale)
{
    // The new locale owns the facet and deletes it.
    const std::locale previous
        = std::locale::global(std::locale(std::locale::classic(), new GroupingWithPoints));
    const VersionResource running("1.2.3", "");
    const Version read("1.2.3");
    // Restored before the checks, so that they run under the usual locale.
    std::locale::global(previous);
    ExpectParts(running, {1, 2, 3});
    ExpectParts(read, {1, 2, 3});
}

} // namespace
