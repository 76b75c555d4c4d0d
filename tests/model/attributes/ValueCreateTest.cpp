/*
 * Checks how values are made from text and from native types, and what they write back.
 * Value::Create picks a class from the requested type and the form of the text, so one table lists
 * type, text, expected class and stored text. The table is run as it stands, and its number rows
 * again in a German locale. Other tests cover what the table cannot show: shared instances for
 * common texts, date expressions kept as written, and dictionaries shared between clones.
 */
#include "model/attributes/ColorValue.h"
#include "model/attributes/DateValue.h"
#include "model/attributes/Dictionary.h"
#include "model/attributes/FileValue.h"
#include "model/attributes/NumberValues.h"
#include "model/attributes/RectValue.h"
#include "model/attributes/StringValue.h"
#include "model/attributes/Value.h"

#include "tests/support/GermanLocale.h"

#include <gtest/gtest.h>

#include <limits>
#include <typeinfo>

namespace {

using Type = Value::Type;

struct Case {
    // May lie outside the enumeration: types 99 and -1 behave like string, so "Long[ 7 ]" as type
    // 99 still becomes a LongValue of 7.
    Type type;
    // For numbers, the rows with a point or a small e become a DoubleValue: "2e3" is 2000, and "12
    // apples" is 12 because of the e in apples. "2E3" has neither and is read as the integer 2.
    // Commas are dropped, so "1,5.25" is 15.25. After a # the digits are hexadecimal, "#1F" being
    // 31, but "#1e" has the small e and gives a double of 0.
    const char* text;
    // String and URL text in a bracketed form such as "Long[ 7 ]" becomes the value it describes,
    // but "Long[7]" without the spaces stays a string. Action text is kept as text even in the
    // bracketed form.
    const std::type_info& kind;
    // What the value writes back, which can differ from the input. "Rect[ 5" has its missing
    // numbers filled with 0, a set is sorted and loses repeats ("b;a;b" gives "a;b") while a list
    // keeps them, and twenty nines stop at the largest signed 64-bit number.
    const char* xml;
};

// Every type's creation from text: the kind made and the stored text it writes back.
const Case kCases[] = {
    {Type::kString, "plain words", typeid(StringValue), "plain words"},
    {Type::kString, "Rect[ 1 2 3 4]", typeid(RectValue), "Rect[ 1 2 3 4]"},
    {Type::kString, "Rect[ 5", typeid(RectValue), "Rect[ 5 0 0 0]"},
    {Type::kString, "Long[ 7 ]", typeid(LongValue), "7"},
    {Type::kString, "Double[ 3.50 ]", typeid(DoubleValue), "3.5"},
    {Type::kString, "Color[ #ff0000 ]", typeid(ColorValue), "Color[ #ff0000 ]"},
    {Type::kString, "Long[7]", typeid(StringValue), "Long[7]"},
    {Type::kURL, "Long[ 7 ]", typeid(LongValue), "7"},
    {Type::kEmail, "a@b.c", typeid(StringValue), "a@b.c"},
    {Type(99), "Long[ 7 ]", typeid(LongValue), "7"},
    {Type(-1), "x", typeid(StringValue), "x"},
    {Type::kAction, "Rect[ 1 2 3 4]", typeid(StringValue), "Rect[ 1 2 3 4]"},
    {Type::kAction, "Long[ 7 ]", typeid(StringValue), "Long[ 7 ]"},
    {Type::kColor, "#ff0000", typeid(ColorValue), "#ff0000"},
    {Type::kColor, "warm gray", typeid(ColorValue), "warm gray"},
    {Type::kFile, "/no/such/file", typeid(FileValue), "/no/such/file"},
    {Type::kNumber, "1,234", typeid(LongValue), "1234"},
    {Type::kNumber, "3.5", typeid(DoubleValue), "3.5"},
    {Type::kNumber, "3.50", typeid(DoubleValue), "3.5"},
    {Type::kNumber, "2e3", typeid(DoubleValue), "2000"},
    {Type::kNumber, "2E3", typeid(LongValue), "2"},
    {Type::kNumber, "1,5.25", typeid(DoubleValue), "15.25"},
    {Type::kNumber, "12 apples", typeid(DoubleValue), "12"},
    {Type::kNumber, "#1F", typeid(UnsignedValue), "31"},
    {Type::kNumber, "#ff", typeid(UnsignedValue), "255"},
    {Type::kNumber, "#", typeid(UnsignedValue), "0"},
    {Type::kNumber, "#1e", typeid(DoubleValue), "0"},
    {Type::kNumber, "  -42", typeid(LongValue), "-42"},
    {Type::kNumber, "xyz", typeid(CountedLongValue), "0"},
    {Type::kNumber, "99999999999999999999", typeid(LongValue), "9223372036854775807"},
    {Type::kUnsigned, "", typeid(UnsignedValue), "0"},
    {Type::kUnsigned, "18446744073709551615", typeid(UnsignedValue), "18446744073709551615"},
    {Type::kUnsigned, "12abc", typeid(UnsignedValue), "12"},
    {Type::kBoolean, "yes", typeid(CountedBooleanValue), "true"},
    {Type::kDate, "never", typeid(DateValue), "never"},
    {Type::kDate, "\"2024-03-05", typeid(DateValue), "2024-03-05"},
    {Type::kSet, "b;a;b", typeid(StringValue), "a;b"},
    {Type::kSet, "", typeid(CountedStringValue), ""},
    {Type::kList, "b;a;b", typeid(StringValue), "b;a;b"},
    {Type::kInterval, "1:30", typeid(IntervalValue), "01:30"},
    {Type::kDictionary, "b:2;a:1", typeid(DictionaryValue), "b:2;a:1"},
};

TEST(AttributeType, NamesReadBackToTheirTypes)
{
    struct Named {
        const char* name;
        Type type;
        const char* shown;
    };
    // Reading ignores case, and an unknown or empty name means string. Unsigned, action and font
    // have no names of their own, so they do not survive a round trip: kUnsigned is shown as
    // "string", which reads back as kString.
    const Named cases[] = {
        {"string", Type::kString, "string"},
        {"Color", Type::kColor, "color"},
        {"NUMBER", Type::kNumber, "number"},
        {"file", Type::kFile, "file"},
        {"boolean", Type::kBoolean, "boolean"},
        {"date", Type::kDate, "date"},
        {"set", Type::kSet, "set"},
        {"url", Type::kURL, "url"},
        {"list", Type::kList, "list"},
        {"interval", Type::kInterval, "interval"},
        {"dictionary", Type::kDictionary, "dictionary"},
        {"email", Type::kEmail, "email"},
        {"unsigned", Type::kString, "string"},
        {"action", Type::kString, "string"},
        {"font", Type::kString, "string"},
        {"", Type::kString, "string"},
    };
    for (const Named& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttributeType::FromString(c.name), c.type);
        EXPECT_EQ(AttributeType::TypeStringFor(c.type), c.shown);
    }
    EXPECT_EQ(AttributeType::TypeStringFor(Type::kUnsigned), "string");
    EXPECT_EQ(AttributeType::TypeStringFor(Type::kAction), "string");
    EXPECT_EQ(AttributeType::TypeStringFor(Type::kFont), "string");
    EXPECT_EQ(AttributeType::TypeStringFor(Type(15)), "string");
    EXPECT_TRUE(AttributeType(Type::kDate) == AttributeType(Type::kDate));
    EXPECT_TRUE(AttributeType(Type::kDate) != AttributeType(Type::kSet));
}

TEST(ValueCreate, EveryTypeMakesItsKind)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.text) + " as type " + std::to_string(static_cast<int>(c.type)));
        OwnedValue value(Value::Create(c.type, c.text));
        ASSERT_NE(value, nullptr);
        // Compares the exact class of the object. A CountedLongValue would not pass for a
        // LongValue, nor the other way round.
        EXPECT_EQ(typeid(*value), c.kind);
        // The date's stored text depends on the local zone beyond the day.
        EXPECT_EQ(value->AsXML().substr(0, std::string_view(c.xml).size()), c.xml);
    }
}

// German writes a comma as the decimal mark. Parsing that followed the locale would take "1,234"
// for a fraction and stop at the point in "3.5", so the same texts must give the same results
// here.
TEST(ValueCreate, NumbersAreReadTheSameInAGermanLocale)
{
    VYL_IN_GERMAN_LOCALE(german);
    for (const Case& c : kCases) {
        if (c.type != Type::kNumber)
            continue;
        SCOPED_TRACE(c.text);
        OwnedValue value(Value::Create(c.type, c.text));
        EXPECT_EQ(value->AsXML(), c.xml);
    }
    // Writing is checked as well as reading: the decimal mark stays a point.
    OwnedValue half(Value::ForDouble(2.5));
    EXPECT_EQ(half->AsString(), "2.5");
}

TEST(ValueCreate, CommonTextsGiveTheSharedValues)
{
    struct Shared {
        Type type;
        const char* text;
        const Value* expected;
    };
    // Only "false", "0" and empty text give False(). The comparison is exact, so "False" with a
    // capital gives True().
    const Shared cases[] = {
        {Type::kNumber, "", Value::Zero()},
        {Type::kNumber, "0", Value::Zero()},
        {Type::kNumber, "1", Value::One()},
        {Type::kBoolean, "true", Value::True()},
        {Type::kBoolean, "1", Value::True()},
        {Type::kBoolean, "TRUE", Value::True()},
        {Type::kBoolean, "False", Value::True()},
        {Type::kBoolean, "false", Value::False()},
        {Type::kBoolean, "0", Value::False()},
        {Type::kBoolean, "", Value::False()},
        {Type::kDate, "", Value::Never()},
        {Type::kDate, "0", Value::Never()},
        {Type::kDate, "never", Value::Never()},
        {Type::kString, "", Value::NullStringValue()},
        {Type::kString, "left", Value::LeftStringValue()},
        {Type::kString, "center", Value::CenterStringValue()},
        {Type::kAction, "right", Value::RightStringValue()},
    };
    for (const Shared& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " as type " + std::to_string(static_cast<int>(c.type)));
        // Compares addresses: the text must lead to the one shared instance, not to an equal copy.
        EXPECT_EQ(Value::Create(c.type, c.text).get(), c.expected);
    }
    EXPECT_EQ(Value::ForInt(0).get(), Value::Zero());
    EXPECT_EQ(Value::ForBoolean(false).get(), Value::False());
    EXPECT_EQ(Value::ForDate(STime::Never()).get(), Value::Never());
    // Cloning a shared value answers that same instance.
    EXPECT_EQ(Value::CloneCenterValue().get(), Value::CenterStringValue());
}

TEST(ValueCreate, DateExpressionsAreKeptUntilRead)
{
    // Quotes, parentheses and the Date[ form all mark an expression, and the last text shows that
    // the closing marks may be absent. Whichever form was read, AsString writes the expression in
    // quotes.
    const char* const texts[] = {"\"next monday\"", "(next monday)", "Date[ \"next monday"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        OwnedValue value(Value::ForDate(text));
        const auto* date = dynamic_cast<const DateValue*>(value.get());
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->Expression(), "next monday");
        EXPECT_EQ(date->AsString(), "\"next monday\"");
    }
    OwnedValue quoted(Value::ForDate("\"2024-03-05\""));
    OwnedValue plain(Value::ForDate("2024-03-05"));
    // The quoted date keeps its own text for display, yet its stored form and comparison use the
    // resolved date and so match the plain one.
    EXPECT_EQ(quoted->AsString(), "\"2024-03-05\"");
    EXPECT_EQ(quoted->AsXML(), plain->AsXML());
    EXPECT_TRUE(quoted->equal(*plain));
}

TEST(ValueCreate, DeeplyNestedDateExpressionResolvesWithoutRecursion)
{
    // With one nested call for each of the 50000 parentheses the stack could run out, so the marks
    // have to be stripped in a loop.
    const std::string nested = std::string(50000, '(') + "2024-03-05" + std::string(50000, ')');
    OwnedValue value(Value::ForDate(nested));
    OwnedValue plain(Value::ForDate("2024-03-05"));
    EXPECT_EQ(value->AsXML(), plain->AsXML());
}

TEST(ValueCreate, NativeCreatorsKeepTheirInput)
{
    // Channels run to 65535, which is written as ff.
    OwnedValue color(Value::ForColor(PColor(65535, 0, 0)));
    EXPECT_EQ(color->AsXML(), "#ff0000");
    OwnedValue file(Value::ForFile(SFile("/tmp")));
    EXPECT_EQ(file->AsString(), "/tmp");
    OwnedValue rect(Value::ForRectangle(SRect(1, 2, 3, 4)));
    EXPECT_EQ(rect->AsString(), "Rect[ 1 2 3 4]");
    OwnedValue big(Value::ForUnsigned(std::numeric_limits<uint64_t>::max()));
    EXPECT_EQ(big->AsString(), "18446744073709551615");
    Dictionary dictionary;
    // The keys are set out of order to show that a value made from a Dictionary writes them
    // sorted. One made from text writes the text back as it came, as the "b:2;a:1" row of the
    // table shows.
    dictionary.Set("b", "2");
    dictionary.Set("a", "1");
    OwnedValue made(DictionaryValue::Create(dictionary));
    EXPECT_EQ(made->AsString(), "a:1;b:2");
    EXPECT_EQ(made->AsDictionary()->Get("b"), "2");
}

TEST(ValueCreate, DictionaryTextIsReadOnFirstUseAndSharedByClones)
{
    OwnedValue value(DictionaryValue::CreateFor("b:2;a:1;c"));
    const auto dictionary = value->AsDictionary();
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->Get("a"), "1");
    EXPECT_EQ(dictionary->Get("b"), "2");
    // An entry without a colon still counts as a key.
    EXPECT_TRUE(dictionary->Has("c"));
    OwnedValue clone(value->Clone());
    // The same pointer is answered, so a clone does not read the text a second time.
    EXPECT_EQ(clone->AsDictionary(), dictionary);
    OwnedValue text(Value::ForString("a:1"));
    // Text that looks like a dictionary is not one: a string value answers null here, so callers
    // have to check.
    EXPECT_EQ(text->AsDictionary(), nullptr);
}

} // namespace
