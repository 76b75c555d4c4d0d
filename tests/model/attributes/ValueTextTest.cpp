/*
 * Checks how each kind of value converts to text, numbers, booleans, colours and files, and how
 * two values order. Two tables carry most of the cases: one lists the expected forms of a single
 * value, the other the expected sign for a pair. Rows hold factory functions instead of values, so
 * a value is made and freed within the test that reads it. Separate tests cover what depends on
 * surroundings, such as the locale, a document's colour names, files on disk and the transformer
 * used for sorting.
 */
#include "model/attributes/Value.h"
#include "model/attributes/ValueText.h"

#include "language/core/Transformer.h"
#include "model/notes/Hypertext.h"
#include "platform/dispatch/MainQueue.h"

#include "tests/support/GermanLocale.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Make = std::function<OwnedValue()>;

// One value with its expected conversions. A null string means the text is not checked, as in the
// "date 0" row, and xml is then ignored too; the numeric and boolean columns are checked for every
// row.
struct Forms {
    const char* name;
    Make make;
    const char* string;
    const char* xml;
    int64_t asLong;
    // Kept apart from asLong because the two can differ. The double 1e10 keeps only its low 32
    // bits here, 10000000000 - 2 * 4294967296 = 1410065408, and 2^32+7 gives 7. The integer -3
    // wraps to the full 64 bits, while the double -2.7 gives 0.
    uint64_t asUnsigned;
    double asDouble;
    bool asBoolean;
};

const Forms kForms[] = {
    {"text 42abc", [] { return Value::ForString("42abc"); }, "42abc", "42abc", 42, 42, 42, true},
    {"text 0", [] { return Value::ForString("0"); }, "0", "0", 0, 0, 0, false},
    {"text false", [] { return Value::ForString("false"); }, "false", "false", 0, 0, 0, false},
    {"text False", [] { return Value::ForString("False"); }, "False", "False", 0, 0, 0, true},
    {"text falsey", [] { return Value::ForString("falsey"); }, "falsey", "falsey", 0, 0, 0, true},
    {"text 2.5", [] { return Value::ForString("2.5"); }, "2.5", "2.5", 2, 2, 2.5, true},
    {"integer -3", [] { return Value::ForInt(-3); }, "-3", "-3", -3, uint64_t(-3), -3, true},
    {"true", [] { return Value::ForBoolean(true); }, "true", "true", 1, 1, 1, true},
    {"false", [] { return Value::ForBoolean(false); }, "false", "false", 0, 0, 0, false},
    {"unsigned", [] { return Value::ForUnsigned(7); }, "7", "7", 7, 7, 7, true},
    {"double 1e10", [] { return Value::ForDouble(1e10); }, "1e+10", "1e+10", 10000000000, 1410065408, 1e10,
        true},
    {"double 0.1", [] { return Value::ForDouble(0.1); }, "0.1", "0.1", 0, 0, 0.1, true},
    {"double third", [] { return Value::ForDouble(1.0 / 3); }, "0.3333333333", "0.3333333333", 0, 0, 1.0 / 3,
        true},
    {"double 2.5", [] { return Value::ForDouble(2.5); }, "2.5", "2.5", 3, 3, 2.5, true},
    {"double -2.7", [] { return Value::ForDouble(-2.7); }, "-2.7", "-2.7", -2, 0, -2.7, true},
    {"double 2^32+7", [] { return Value::ForDouble(4294967303.0); }, "4294967303", "4294967303", 4294967303,
        7, 4294967303.0, true},
    {"double huge", [] { return Value::ForDouble(1e300); }, "1e+300", "1e+300", INT64_MAX, 0, 1e300, true},
    {"date 0", [] { return Value::ForDate(STime(0.0)); }, nullptr, nullptr, 0, 0, 0, false},
    {"never", [] { return Value::ForDate(STime::Never()); }, "never", "never", 0, 0, 0, false},
    {"interval", [] { return Value::ForInterval("1:30"); }, "01:30", "01:30", 90, 0, 90, true},
    {"colour red", [] { return Value::ForColor("#ff0000"); }, "#ff0000", "#ff0000", 1, 1, 0, true},
    {"colour normal", [] { return Value::ForColor("normal"); }, "normal", "normal", 1, 1, 0, false},
    {"colour Black", [] { return Value::ForColor("Black"); }, "Black", "Black", 1, 1, 0, false},
    {"colour empty", [] { return Value::ForColor(""); }, "", "", 1, 1, 0, false},
    {"colour table name", [] { return Value::ForColor("warm gray"); }, "warm gray", "warm gray", 1, 1, 0,
        true},
    {"rectangle", [] { return Value::ForRectangle(SRect(1, 2, 3, 4)); }, "Rect[ 1 2 3 4]", "Rect[ 1 2 3 4]",
        0, 0, 0, false},
};

TEST(ValueText, FormsAndConversionsByKind)
{
    for (const Forms& c : kForms) {
        SCOPED_TRACE(c.name);
        OwnedValue value(c.make());
        if (c.string) {
            EXPECT_EQ(value->AsString(), c.string);
            EXPECT_EQ(value->AsXML(), c.xml);
        }
        EXPECT_EQ(value->AsLong(), c.asLong);
        EXPECT_EQ(value->AsUnsignedLong(), c.asUnsigned);
        EXPECT_DOUBLE_EQ(value->AsDouble(), c.asDouble);
        EXPECT_EQ(value->AsBoolean(), c.asBoolean);
    }
}

TEST(ValueText, FormsDoNotFollowAGermanLocale)
{
    // German writes a decimal comma, so a conversion that followed the locale would print "-2,5"
    // and stop reading "2.75" at the point, giving 2.
    VYL_IN_GERMAN_LOCALE(german);
    OwnedValue half(Value::ForDouble(-2.5));
    EXPECT_EQ(half->AsXML(), "-2.5");
    OwnedValue text(Value::ForString("2.75"));
    EXPECT_DOUBLE_EQ(text->AsDouble(), 2.75);
    OwnedValue rect(Value::Create("Rect[ 1.5 2 3 4]"));
    EXPECT_EQ(rect->AsRect().Left(), 1.5);
}

TEST(ValueText, NumberFormatsApplyOnlyToOneCharacterFormats)
{
    OwnedValue number(Value::ForInt(1234));
    EXPECT_EQ(number->AsFormattedString(""), "1234");
    EXPECT_EQ(number->AsFormattedString("$$"), "1234");
    EXPECT_EQ(number->AsFormattedString("0"), "1234");
    // The exact currency text can vary, so the checks ask only that the digit survives and that
    // the result differs from the plain number.
    EXPECT_NE(number->AsFormattedString("$").find("1"), std::string::npos);
    EXPECT_NE(number->AsFormattedString("$"), "1234");
    OwnedValue fraction(Value::ForDouble(0.25));
    EXPECT_NE(fraction->AsFormattedString("%").find("25"), std::string::npos);
    EXPECT_EQ(fraction->AsFormattedString("x"), "0.25");
    // A boolean goes through the number format for "$" and keeps its word for an unknown format.
    // Text, checked last, ignores "$" altogether.
    EXPECT_NE(Value::True()->AsFormattedString("$"), "true");
    EXPECT_EQ(Value::True()->AsFormattedString("x"), "true");
    EXPECT_EQ(OwnedValue(Value::ForString("abc"))->AsFormattedString("$"), "abc");
}

TEST(ValueText, ColourExportWritesTheColourItReads)
{
    OwnedValue named(Value::ForColor("#f00"));
    EXPECT_EQ(named->AsExportString("", nullptr), "#ff0000");
    OwnedValue tableName(Value::ForColor("warm gray"));
    // Without a document the name cannot be resolved, so export falls back to black, the same
    // colour AsColor gives.
    EXPECT_EQ(tableName->AsExportString("", nullptr), "#000000");
    EXPECT_EQ(tableName->AsColor().AsString(), "#000000");
}

// A document that gives one colour name a colour of its own and knows no other.
class WarmGrayDocument : public Hypertext {
public:
    PColor TranslateColor(std::string_view name) const override
    {
        // Channels are 16 bits wide and the export shows the high byte of each, so 0x8000 becomes
        // 80 and 0x7000 becomes 70.
        return name == "warm gray" ? PColor(0x8000, 0x8000, 0x7000) : PColor::Black();
    }
};

TEST(ValueText, DocumentColourNamesExportAsTheirColour)
{
    const WarmGrayDocument document;
    OwnedValue named(Value::ForColor("warm gray"));
    EXPECT_EQ(named->AsExportString("", &document), "#808070");
    // The stored form keeps the name; only the export resolves it through the document.
    EXPECT_EQ(named->AsXML(), "warm gray");
    OwnedValue literal(Value::ForColor("#0000ff"));
    EXPECT_EQ(literal->AsExportString("", &document), "#0000ff");
    platform::MainQueue::RunPending();
}

TEST(ValueText, FileIsStoredAsItsPathWhenItExists)
{
    ScratchFolder scratch;
    const std::string path = scratch.MakeFile("here.txt");
    OwnedValue existing(Value::ForFile(path));
    EXPECT_EQ(existing->AsXML(), path);
    SFile file;
    EXPECT_TRUE(existing->AsFile(file));
    EXPECT_EQ(file.UnixPath(), path);
    OwnedValue missing(Value::ForFile("not/here"));
    EXPECT_EQ(missing->AsXML(), "not/here");
    // A missing file keeps its text as given but yields no file, so callers must test the result
    // before they use the argument.
    EXPECT_FALSE(missing->AsFile(file));
    // A path of 40000 characters is not kept at all: the stored form is empty, not shortened.
    OwnedValue overlong(Value::ForFile(std::string(40000, 'a')));
    EXPECT_EQ(overlong->AsXML(), "");
    EXPECT_EQ(OwnedValue(Value::ForFile(""))->AsFile().UnixPath(), SFile::NoFile().UnixPath());
}

TEST(ValueText, DatesOfOneDayAreEqualYetOrdered)
{
    const STime morning(3, 5, 2024, 9, 0, 0);
    const STime evening(3, 5, 2024, 18, 0, 0);
    OwnedValue early(Value::ForDate(morning));
    OwnedValue late(Value::ForDate(evening));
    // For dates, equal looks at the day and compare at the moment, so equal can be true while
    // compare is not 0. Code that needs one consistent order has to use compare.
    EXPECT_TRUE(early->equal(*late));
    EXPECT_EQ(early->compare(*late), -1);
    EXPECT_EQ(late->compare(*early), 1);
}

// A pair and the sign that a->compare(b) must give. The test also expects equal to be true exactly
// when that sign is 0, so two different moments of one day cannot be a row here.
struct Order {
    const char* name;
    Make a;
    Make b;
    int expected;
};

// A number on the left compares as a number even against text: 10 comes after "9", though as text
// it would come first. A value that is not a number sorts after 1, and never sorts after a real
// date. Colours run downwards, so black follows white. Rectangles compare by top before left: top
// 1 precedes top 2 although left is 9 against 0, and with equal tops left 5 follows left 4.
const Order kOrders[] = {
    {"text prefix first", [] { return Value::ForString("ab"); }, [] { return Value::ForString("abc"); }, -1},
    {"text by bytes", [] { return Value::ForString("b"); }, [] { return Value::ForString("B"); }, 1},
    {"text equal", [] { return Value::ForString("x"); }, [] { return Value::ForString("x"); }, 0},
    {"integer against double", [] { return Value::ForInt(2); }, [] { return Value::ForDouble(2.5); }, -1},
    {"double against text", [] { return Value::ForDouble(10); }, [] { return Value::ForString("9"); }, 1},
    {"double not a number", [] { return Value::ForDouble(NAN); }, [] { return Value::ForDouble(1); }, 1},
    {"unsigned", [] { return Value::ForUnsigned(3); }, [] { return Value::ForInt(4); }, -1},
    {"boolean", [] { return Value::ForBoolean(true); }, [] { return Value::ForBoolean(false); }, 1},
    {"interval", [] { return Value::ForInterval("1:00"); }, [] { return Value::ForInt(60); }, 0},
    {"date before never", [] { return Value::ForDate(STime(100.0)); }, [] { return Value::ForDate(STime::Never()); }, -1},
    {"never after date", [] { return Value::ForDate(STime::Never()); }, [] { return Value::ForDate(STime(100.0)); }, 1},
    {"never with never", [] { return Value::ForDate(STime::Never()); }, [] { return Value::ForDate(STime::Never()); }, 0},
    {"dates", [] { return Value::ForDate(STime(400000.0)); }, [] { return Value::ForDate(STime(100.0)); }, 1},
    {"colours descend", [] { return Value::ForColor("#000000"); }, [] { return Value::ForColor("#ffffff"); },
        1},
    {"colours equal", [] { return Value::ForColor("red"); }, [] { return Value::ForColor("red"); }, 0},
    {"rectangle top first", [] { return Value::ForRectangle(SRect(9, 1, 10, 2)); },
        [] { return Value::ForRectangle(SRect(0, 2, 1, 3)); }, -1},
    {"rectangle then left", [] { return Value::ForRectangle(SRect(5, 1, 6, 2)); },
        [] { return Value::ForRectangle(SRect(4, 1, 6, 2)); }, 1},
};

TEST(ValueText, ComparisonByKind)
{
    for (const Order& c : kOrders) {
        SCOPED_TRACE(c.name);
        OwnedValue a(c.a());
        OwnedValue b(c.b());
        EXPECT_EQ(a->compare(*b), c.expected);
        EXPECT_EQ(a->equal(*b), c.expected == 0);
    }
}

TEST(ValueText, TextComparedThroughATransformer)
{
    const auto plain = Transformer::Create("normal");
    const auto library = Transformer::Create("library sorting");
    ASSERT_TRUE(library->UseStandardCompare());
    OwnedValue ten(Value::ForString("item 10"));
    OwnedValue nine(Value::ForString("item 9"));
    // Library sorting reads the digits as a number, so 10 follows 9. The plain transformer below
    // compares character by character, and "1" comes before "9".
    EXPECT_EQ(ten->compare(nine.get(), library.get()), 1);
    EXPECT_EQ(ten->compare(nine.get(), plain.get()), -1);
    // The null string value sorts behind text from either side, whereas a null pointer sorts ahead
    // of it. With no transformer the result is 0 whatever the texts are.
    EXPECT_EQ(ten->compare(Value::NullStringValue(), plain.get()), -1);
    EXPECT_EQ(Value::NullStringValue()->compare(ten.get(), plain.get()), 1);
    EXPECT_EQ(ten->compare(nullptr, plain.get()), 1);
    EXPECT_EQ(ten->compare(nine.get(), nullptr), 0);
    // Other kinds keep their own order.
    OwnedValue two(Value::ForInt(2));
    OwnedValue eleven(Value::ForInt(11));
    // As text "2" would follow "11"; the result of -1 shows that integers ignore the transformer.
    EXPECT_EQ(two->compare(eleven.get(), plain.get()), -1);
}

// A sort compares collation keys instead of texts: the keys must order every pair as the
// texts' language order does, in both forms of it.
TEST(ValueText, SortKeysOrderAsTextsCompare)
{
    const std::string longText(300, 'x');
    // Chosen to strain key building: letter case, a trailing space, digits, an accent both
    // precomposed and combining, a character beyond 16 bits, an invalid byte beside the real
    // replacement character, and long texts that differ only at the end.
    const std::string texts[] = {"", "alpha", "Alpha", "alpha ", "item 9", "item 10", "Item 10", "cafe",
        "caf\xC3\xA9", "cafe\xCC\x81", "Cafes", "\xC3\xA4rger", "zebra", "\xF0\x9D\x84\x9E clef", "bad \xFF byte",
        "bad \xEF\xBF\xBD byte", "\xE3\x81\x8B\xE3\x81\xAA", longText, longText + "y", longText + "X"};
    for (bool standard : {false, true}) {
        for (const std::string& a : texts) {
            for (const std::string& b : texts) {
                SCOPED_TRACE(a + " | " + b + (standard ? " (standard)" : ""));
                // Each text meets every other in both directions and also itself, so 20 texts give
                // 400 pairs for each form. Only the sign of the byte comparison has to agree with
                // the direct one.
                EXPECT_EQ(ValueText::CompareBytes(ValueText::SortKey(a, standard), ValueText::SortKey(b, standard)),
                    ValueText::CompareLocalized(a, b, standard));
            }
        }
    }
}

} // namespace
