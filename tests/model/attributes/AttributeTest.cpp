/*
 * Checks attribute definitions themselves: how names are cleaned and judged, which default a type
 * starts with, how parent and child definitions form categories, and how the null and read-only
 * kinds turn writes away. The first tests build a definition alone or in a bare Props, while the
 * last two use the fixture because they need notes to write to and a log to watch.
 */
#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/attributes/Value.h"
#include "tests/model/attributes/AttributesFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Type = AttributeType::Type;

// Cleaning starts only when the name holds one of the characters in the test's name, but then it
// covers the whole name. "x-y" is kept as it is, while "x-y 2" loses its blank and has its dash
// turned into an underscore. It works byte by byte: an accented letter takes two bytes in UTF-8
// and becomes two underscores.
TEST(AttributeNames, SetNameCleansNamesWithBlanksAngleBracketsOrDigits)
{
    const struct Case {
        const char* given;
        const char* stored;
    } cases[] = {
        {"Due Date", "DueDate"},
        {"Start>End", "Start_End"},
        {"x-y", "x-y"},
        {"x-y 2", "x_y2"},
        {"Ré sumé", "R__sum__"},
        {"Plain", "Plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        BasicAttribute attribute(c.given, nullptr, true, Type::kString);
        EXPECT_EQ(attribute.Name(), c.stored);
    }
}

// This rule is stricter than the cleaning above: "x-y" is stored unchanged there, while "a-b" is
// refused here. Accented letters and a leading underscore pass, but a leading digit does not.
TEST(AttributeNames, ValidNamesForUserAttributes)
{
    const struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"", false},
        {"2nd", false},
        {"a b", false},
        {"a.b", false},
        {"a-b", false},
        {"a'b", false},
        {"a$b", false},
        {"a\tb", false},
        {"Résumé", true},
        {"_x", true},
        {"Due", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Attribute::IsValidAttributeName(c.name), c.valid);
    }
}

// Both ends need a bound, because -1 is a type value in real use: the null attribute reports it.
TEST(AttributeNames, NameOfTypeCoversZeroToThirteenOnly)
{
    EXPECT_EQ(Attribute::NameOfType(0), "string");
    EXPECT_EQ(Attribute::NameOfType(4), "Boolean");
    EXPECT_EQ(Attribute::NameOfType(13), "dictionary");
    EXPECT_EQ(Attribute::NameOfType(14), "");
    EXPECT_EQ(Attribute::NameOfType(-1), "");
}

TEST(AttributeDefaults, EachTypeStartsWithItsInitialDefault)
{
    const struct Case {
        Type type;
        const char* text;
        bool isDate;
    } cases[] = {
        {Type::kString, "", false},
        {Type::kColor, "", false},
        {Type::kNumber, "0", false},
        {Type::kBoolean, "false", false},
        {Type::kDate, "never", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        BasicAttribute attribute("A", nullptr, true, c.type);
        const Value* value = attribute.GetTheDefaultValue();
        ASSERT_NE(value, nullptr);
        // The date is judged by IsNever and not by its text, so the "never" in the table's date
        // row is not compared.
        if (c.isDate)
            EXPECT_TRUE(value->AsTime().IsNever());
        else
            EXPECT_EQ(value->AsString(), c.text);
    }
}

TEST(AttributeDefaults, ChangingTheTypeReplacesTheDefault)
{
    BasicAttribute attribute("Count", nullptr, true, Type::kNumber);
    attribute.SetDefault("5");
    EXPECT_EQ(attribute.GetDefaultValueAsString(), "5");
    // The "5" is not converted to a Boolean. It is dropped, and the default starts again at the
    // initial value of the new type.
    attribute.SetType(Type::kBoolean);
    EXPECT_EQ(attribute.GetDefaultValueAsString(), "false");
}

TEST(AttributeTree, CategoriesAndUserAttributes)
{
    Props props;
    // Made first, so that the next call can find its parent by the name "User".
    Attribute* user = props.CreateBasicAttribute("User", props.Root(), false, Type::kString);
    Attribute* mine = props.CreateBasicAttribute("Mine", "User", true, Type::kString);
    EXPECT_TRUE(user->IsAttributeCategory());
    EXPECT_EQ(user->Category(), "User");
    EXPECT_EQ(mine->Category(), "User");
    EXPECT_EQ(props.Root()->Category(), "anything");
    // Without a parent there is no category to name, so a fixed text is returned and not an empty
    // string.
    EXPECT_EQ(BasicAttribute("Lone", nullptr, true, Type::kString).Category(), "no category");
    EXPECT_TRUE(mine->IsUserAttribute());
    EXPECT_TRUE(user->IsUserAttribute());
    EXPECT_FALSE(props.Root()->IsUserAttribute());
    EXPECT_FALSE(props.NullAttribute()->IsUserAttribute());

    // A category whose last child leaves is a category no more.
    mine->Unhook();
    // Unhook takes the child out of the tree without freeing it, so the test must take ownership
    // here. Left with no children, "User" answers with its parent's category again.
    std::unique_ptr<Attribute> gone(mine);
    EXPECT_FALSE(user->IsAttributeCategory());
    EXPECT_EQ(user->Category(), "anything");
}

TEST(AttributeTree, SuggestedValuesSplitAListOrABracketedList)
{
    BasicAttribute attribute("Status", nullptr, true, Type::kString);
    // Outer blanks and the empty item between the two semicolons are dropped, leaving three
    // values. A second call replaces the list and does not add to it.
    attribute.SuggestedValues(" open;closed;;hold ");
    EXPECT_EQ(attribute.SuggestedValues(), "open;closed;hold");
    attribute.SuggestedValues("[a;b]");
    EXPECT_EQ(attribute.SuggestedValues(), "a;b");
}

class NullAndReadOnlyAttributes : public AttributesTest {};

TEST_F(NullAndReadOnlyAttributes, NullAttributeReadsEmptyDropsWritesAndLogsRemovals)
{
    Node* note = Make("Plan");
    Attribute* null = Registry().GetAttribute("Missing");
    EXPECT_FALSE(null->IsValid());
    // The type lies outside the named ones, yet IsString is true, so code that asks IsString
    // treats the null attribute as text.
    EXPECT_EQ(null->GetType(), static_cast<Type>(-1));
    EXPECT_TRUE(null->IsString());
    EXPECT_FALSE(null->IsEditable());
    // The table files the attributes of categories it does not define under the null
    // attribute, which makes it a category of its own.
    EXPECT_TRUE(null->IsAttributeCategory());
    EXPECT_EQ(null->Category(), "NoSuchAttribute");
    LogCapture log;
    // A write is dropped without a log line, while the removal below leaves exactly one. The read
    // in between shows that nothing was stored.
    null->Set(note, Value::ForString("x"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(null->ValueFor(note)->AsString(), "");
    null->Remove(note);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Removing a read only attribute <NoSuchAttribute> for node [Plan]"),
        std::string::npos);
}

// A rule writing every note must not flood the log: one line per definition and kind.
TEST_F(NullAndReadOnlyAttributes, ReadOnlyAttributeRefusesWritesAndLogsTheFirstOfEachKind)
{
    Node* note = Make("Plan");
    Node* other = Make("Other");
    // Create hands the parent it found to the callback, which lets a test file a definition of
    // another class than the basic one under "User".
    Attribute* fixed = Registry().Create("User",
        [](Attribute* parent) { return new ReadOnlyAttribute("Fixed", parent, false, Type::kString); });
    LogCapture log;
    for (Node* target : {note, other, note}) {
        fixed->Set(target, Value::ForString("x"));
        fixed->Remove(target);
    }
    EXPECT_EQ(note->GetString("Fixed"), "");
    // Three writes and three removals leave two lines. Both name "Plan" because the first note in
    // the loop used up the one line for its kind, and the write comes first because Set runs
    // before Remove.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(
        log.Lines()[0].find("Writing to a read only attribute <Fixed> for node [Plan]"), std::string::npos);
    EXPECT_NE(log.Lines()[1].find("Removing a read only attribute <Fixed> for node [Plan]"), std::string::npos);
}

} // namespace
