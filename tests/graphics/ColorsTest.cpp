/*
 * Checks how a Colors table turns an expression into a colour: a record with the whole name wins,
 * then a colour text, and otherwise the first word is split off and applied to whatever the
 * remaining words resolve to. The fixture supplies two records, "red" and a partly transparent
 * "warm gray", which the tests extend. Other tests cover hidden flags, edits from a second thread,
 * the shared table that stays empty, and the text form in which entries are stored and read back.
 */
#include "graphics/Colors.h"

#include "tests/graphics/ExpectChannels.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

class ColorsTest : public testing::Test {
protected:
    // Both members are declared below but initialised before this body runs, so they can be used
    // here.
    ColorsTest()
    {
        table.Add("red", PColor(65535, 0, 0), false);
        table.Add("warm gray", kWarmGray, false);
    }

    const PColor kWarmGray = PColor(40000, 38000, 36000, 0.75);
    Colors table;
};

TEST_F(ColorsTest, ResolvesNamesTextsAndModifierWords)
{
    struct Case {
        const char* expression;
        Channels rgb;
        double alpha;
    };
    // "dark" keeps 2/3 of the value (43690), "darker" 2/5 and "darkest" 2/7, while "light" halves
    // the saturation and so lifts the other channels to 32768. Words split at spaces, so "dark
    // #ff0000" resolves, but "dark rgb(0, 255, 0)" ends in the word "0)", which gives a darkened
    // BadColor. A modifier with nothing after it gives BadColor unchanged.
    const Case cases[] = {
        {"red", {65535, 0, 0}, 1}, {"dark red", {43690, 0, 0}, 1}, {"darker red", {26214, 0, 0}, 1},
        {"darkest red", {18724, 0, 0}, 1}, {"light red", {65535, 32768, 32768}, 1},
        {"lighter red", {65535, 43690, 43690}, 1}, {"lightest red", {65535, 49151, 49151}, 1},
        {"muted red", {65535, 49151, 49151}, 1}, {"warmer red", {65535, 0, 10923}, 1},
        {"cooler red", {65535, 10923, 0}, 1}, {"pale red", {65535, 58981, 58981}, 1},
        {"pale dark red", {58982, 53083, 53083}, 1}, // a value below 90 is raised to 90
        {"dark #ff0000", {43690, 0, 0}, 1},
        {"foo red", {65535, 0, 0}, 1}, // a first word that is no modifier is ignored
        {"dark", {56524, 18841, 2816}, 1}, {"#00ff00", {0, 65535, 0}, 1}, {"rgb(0,255,0)", {0, 65280, 0}, 1},
        {"transparent", {65535, 65535, 65535}, 0.01},
        {"dark blue", {37683, 12561, 1877}, 1}, // an unknown name is BadColor, then darkened
        {"dark rgb(0, 255, 0)", {37683, 12561, 1877}, 1},
        {"rgb(0, 255, 0)", {56524, 18841, 2816}, 1}, // split into words, its tail names nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        ExpectChannels(table.Get(c.expression), c.rgb, c.alpha);
    }
    ExpectChannels(table.Get("warm gray"), {40000, 38000, 36000}, 0.75);
}

TEST_F(ColorsTest, StackedModifiersApplyFromTheInsideOut)
{
    // Each word modifies the resolution of the words after it.
    table.Add("pink", table.Get("light red"), false);
    // "dark light red" lightens first and then darkens; the reverse order gives another colour, so
    // modifiers cannot be reordered or merged. Repeated spaces do not matter.
    EXPECT_TRUE(table.Get("dark light red") == table.Get("dark pink"));
    EXPECT_FALSE(table.Get("dark light red") == table.Get("light dark red"));
    EXPECT_TRUE(table.Get("muted  dark   red") == table.Get("muted dark red"));

    // A record named by the tail stops the descent, and a whole-expression record wins.
    table.Add("dark red", PColor(0, 0, 65535), false);
    EXPECT_TRUE(table.Get("dark red") == PColor(0, 0, 65535));
    ExpectChannels(table.Get("lighter dark red"), {43690, 43690, 65535});
    EXPECT_TRUE(table.Get("foo bar dark red") == PColor(0, 0, 65535));
}

TEST_F(ColorsTest, LongExpressionsResolveWithoutDeepRecursion)
{
    std::string expression;
    // One nested call per word would need 20000 stack frames. The red channel ends at 1 because
    // 2/3 of 1 rounds back to 1.
    for (int i = 0; i < 20000; ++i)
        expression += "dark ";
    expression += "red";
    // Rounding to whole channel values stops the darkening at 1.
    ExpectChannels(table.Get(expression), {1, 0, 0});
}

TEST_F(ColorsTest, RecordsAndHiddenFlags)
{
    // A missing name counts as hidden, and setting its flag does not create a record.
    EXPECT_TRUE(table.IsHidden("missing"));
    table.SetIsHidden("missing", false);
    EXPECT_FALSE(table.Has("missing"));

    EXPECT_FALSE(table.IsHidden("red"));
    table.SetIsHidden("red", true);
    EXPECT_TRUE(table.IsHidden("red"));
    EXPECT_TRUE(table.Get("red") == PColor::BrightRed());

    table.Add("Red", PColor(1, 2, 3), false);
    table.Add("blue", PColor(0, 0, 65535), true);
    std::vector<std::string> names;
    for (const auto& [name, record] : table.Records())
        names.push_back(name);
    // Names are case-sensitive and sorted by character code, so "Red" comes before "blue".
    EXPECT_EQ(names, (std::vector<std::string>{"Red", "blue", "red", "warm gray"}));

    EXPECT_TRUE(table.Delete("Red"));
    EXPECT_FALSE(table.Delete("Red"));
    EXPECT_FALSE(table.Has("Red"));
    EXPECT_TRUE(table.Has("red"));
    EXPECT_EQ(table.GetColorModifier("darker warm gray"), "darker");
}

TEST_F(ColorsTest, ReadersOnOneThreadSeeWholeRecordsWhileAnotherThreadEdits)
{
    std::atomic<bool> done = false;
    // The thread uses done and the fixture by reference, so it must be joined before the test
    // returns. The checks before the join are EXPECT because an ASSERT would return early, and
    // destroying a joinable std::thread ends the program.
    std::thread editor([this, &done] {
        for (int i = 0; i < 2000; ++i) {
            const std::string name = "tint " + std::to_string(i % 50);
            table.Add(name, PColor(0, 0, 65535), i % 2 == 0);
            table.SetIsHidden(name, true);
            table.Delete(name);
        }
        done = true;
    });
    // The body runs at least once even if the editor has already finished. The editor touches only
    // "tint" names, so the two fixture records must be there on every pass.
    do {
        ExpectChannels(table.Get("dark red"), {43690, 0, 0});
        for (const auto& [name, record] : table.Records())
            EXPECT_TRUE(name == "red" || name == "warm gray" || record.color == PColor(0, 0, 65535)) << name;
        EXPECT_GE(table.Entries().size(), 2u);
    } while (!done);
    editor.join();
    EXPECT_EQ(table.Records().size(), 2u);
}

TEST(NoColorsTest, StaysEmptyButResolvesColourTexts)
{
    // This one object is shared by all callers, so both forms of Add have to leave it empty.
    Colors& none = Colors::NoColors();
    none.Add("red", PColor(1, 2, 3), false);
    none.Add(ColorEntry{"blue", "#0000ff", false});
    EXPECT_FALSE(none.Has("red"));
    EXPECT_FALSE(none.Has("blue"));
    EXPECT_FALSE(none.Delete("red"));
    EXPECT_TRUE(none.Records().empty());
    ExpectChannels(none.Get("dark #ff0000"), {43690, 0, 0});
    EXPECT_TRUE(none.Get("red") == PColor::BadColor());
    EXPECT_EQ(&none, &Colors::NoColors());
    EXPECT_EQ(&none.GetColorTable(), &none);
}

TEST_F(ColorsTest, StoredEntriesKeepOpacity)
{
    table.Add("half", PColor(65535, 32896, 0, 0.5), true);
    table.Add("odd", PColor(0x1234, 0x5678, 0x9abc), false);
    const std::vector<ColorEntry> entries = table.Entries();
    ASSERT_EQ(entries.size(), 4u);
    // Entries come sorted by name. An opaque colour is written with six digits and others with
    // eight: 0.5 becomes 80, and 0.75 * 256 = 192 becomes c0.
    EXPECT_EQ(entries[0].name, "half");
    EXPECT_EQ(entries[0].color, "#ff800080");
    EXPECT_TRUE(entries[0].hidden);
    EXPECT_EQ(entries[1].color, "#12569a");
    EXPECT_EQ(entries[2].color, "#ff0000");
    EXPECT_EQ(entries[3].color, "#9c948cc0");

    Colors read;
    for (const ColorEntry& entry : entries)
        read.Add(entry);
    ExpectChannels(read.Get("half"), {65535, 32896, 0}, 128.0 / 255);
    EXPECT_TRUE(read.IsHidden("half"));
    // Only the high bytes are stored.
    ExpectChannels(read.Get("odd"), {0x1212, 0x5656, 0x9a9a});
    ExpectChannels(read.Get("red"), {65535, 0, 0});

    // Writing what was read gives the same stored form.
    const std::vector<ColorEntry> again = read.Entries();
    // Opacity is stable after the first pass: c0 reads as 192 / 255, which times 256 is 192.75 and
    // truncates to 192 again.
    ASSERT_EQ(again.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_EQ(again[i].name, entries[i].name);
        EXPECT_EQ(again[i].color, entries[i].color);
        EXPECT_EQ(again[i].hidden, entries[i].hidden);
    }
}

TEST(ColorsReadTest, EntriesReadAsBefore)
{
    Colors table;
    table.Add(ColorEntry{"six", "#ff8000", false});
    table.Add(ColorEntry{"three", "#f80", false});
    table.Add(ColorEntry{"unreadable", "warm", false});
    table.Add(ColorEntry{"empty", "", true});
    table.Add(ColorEntry{"", "#010203", false});
    // An entry with unreadable text is kept as BadColor rather than dropped, and an empty name is
    // a valid key. Adding an existing name replaces both its colour and its flag.
    ExpectChannels(table.Get("six"), {65535, 32896, 0});
    ExpectChannels(table.Get("three"), {65280, 34816, 0});
    EXPECT_TRUE(table.Get("unreadable") == PColor::BadColor());
    EXPECT_TRUE(table.Get("empty") == PColor::BadColor());
    EXPECT_TRUE(table.Has(""));
    table.Add(ColorEntry{"six", "#0000ff", true});
    ExpectChannels(table.Get("six"), {0, 0, 65535});
    EXPECT_TRUE(table.IsHidden("six"));
}

} // namespace
