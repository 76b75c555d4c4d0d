/*
 * Checks which attribute names are accepted and which code a refused name gets. One table runs
 * against a checker with a small fixed set of names, and a later test repeats the main rules on a
 * real document's registry. A name may break several rules at once, so the rows also fix the order
 * in which the rules apply.
 */
#include "model/attributes/VylAttributeNameChecker.h"

#include "tests/model/attributes/AttributesFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Code = VylAttributeNameChecker::Code;

// A checker over a small registry, as the document's would answer.
class FakeRegistryChecker : public VylAttributeNameChecker {
public:
    // No document is needed because the two overrides below answer the lookups.
    FakeRegistryChecker() : VylAttributeNameChecker(nullptr) {}

protected:
    std::string RegisteredName(std::string_view name) const override
    {
        // An unknown name gets this fixed answer instead of an empty string, so the table also
        // tries "NoSuchAttribute" as a proposed and as a current name.
        return IsInUse(name) ? std::string(name) : "NoSuchAttribute";
    }
    // The lookup is exact, which is why "name" is free although "Name" is taken.
    bool IsInUse(std::string_view name) const override { return names_.count(std::string(name)) > 0; }

private:
    const std::set<std::string> names_ = {"Name", "Color", "My Odd-Name"};
};

TEST(VylAttributeNameChecker, FirstBrokenRuleGivesTheCode)
{
    struct Case {
        const char* proposed;
        const char* current;
        Code expected;
    };
    const Case cases[] = {
        {"Name", "Name", Code::kAcceptable},
        {"My Odd-Name", "My Odd-Name", Code::kAcceptable},
        {"", "", Code::kEmpty},
        {"", "Name", Code::kEmpty},
        {"a b", "", Code::kContainsSpaces},
        {"a\tb", "", Code::kContainsSpaces},
        {"a b-c", "", Code::kContainsSpaces},
        {"a-b", "", Code::kImproperCharacter},
        {"a.b", "", Code::kImproperCharacter},
        {"(x)", "", Code::kImproperCharacter},
        {"x?", "", Code::kImproperCharacter},
        {"a$b", "", Code::kImproperCharacter},
        {"x\u00a0-y", "", Code::kImproperCharacter},
        {"a\u00a0b", "", Code::kContainsSpaces},
        {"a\nb", "", Code::kContainsSpaces},
        {"2nd", "", Code::kNotLetterFirst},
        {"_x", "", Code::kNotLetterFirst},
        {"\U0001D49Cx", "", Code::kNotLetterFirst},
        {"R\u00e9sum\u00e9", "", Code::kAcceptable},
        {"\u00c9t\u00e9", "", Code::kAcceptable},
        {"Color", "Name", Code::kInUse},
        {"Color", "NoSuchAttribute", Code::kInUse},
        {"name", "", Code::kAcceptable},
        {"NoSuchAttribute", "", Code::kAcceptable},
        {"a\xff", "", Code::kImproperCharacter},
    };
    const FakeRegistryChecker checker;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.proposed) + " for " + c.current);
        EXPECT_EQ(checker.InvalidAttributeName(c.proposed, c.current), c.expected);
    }
}

TEST(VylAttributeNameChecker, ReasonsForEachCode)
{
    EXPECT_EQ(VylAttributeNameChecker::InvalidAttributeReason(0), "");
    EXPECT_EQ(VylAttributeNameChecker::InvalidAttributeReason(1), "Can\u2019t be empty");
    EXPECT_EQ(VylAttributeNameChecker::InvalidAttributeReason(2), "Can\u2019t contain spaces");
    EXPECT_EQ(VylAttributeNameChecker::InvalidAttributeReason(3), "Must begin with an ASCII letters");
    EXPECT_EQ(VylAttributeNameChecker::InvalidAttributeReason(4), "Already in use");
    EXPECT_EQ(VylAttributeNameChecker::InvalidAttributeReason(5), "Contains improper character");
    // Numbers outside 1 to 5 give an empty reason, as the acceptable code 0 does, so empty text
    // alone does not prove a name acceptable.
    EXPECT_EQ(VylAttributeNameChecker::InvalidAttributeReason(6), "");
    EXPECT_EQ(VylAttributeNameChecker::InvalidAttributeReason(-1), "");
}

// The same rules against a document's own registry: lookups are exact, and a leading
// "$" on the current name still finds the attribute being renamed.
class NameCheckerRegistryTest : public AttributesTest {};

TEST_F(NameCheckerRegistryTest, NamesInTheDocumentAreInUse)
{
    Define("Mood", Type::kString);
    const VylAttributeNameChecker checker(document.get());
    EXPECT_EQ(checker.InvalidAttributeName("Mood", ""), Code::kInUse);
    EXPECT_EQ(checker.InvalidAttributeName("Color", "Mood"), Code::kInUse);
    EXPECT_EQ(checker.InvalidAttributeName("Mood", "Mood"), Code::kAcceptable);
    EXPECT_EQ(checker.InvalidAttributeName("Mood", "$Mood"), Code::kAcceptable);
    // Changing only the case counts as a new, free name.
    EXPECT_EQ(checker.InvalidAttributeName("mood", "Mood"), Code::kAcceptable);
    EXPECT_EQ(checker.InvalidAttributeName("NoSuchAttribute", ""), Code::kAcceptable);
    EXPECT_EQ(checker.InvalidAttributeName("Fresh", "NoSuchAttribute"), Code::kAcceptable);
}

} // namespace
