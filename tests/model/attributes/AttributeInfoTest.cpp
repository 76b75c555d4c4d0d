/*
 * Checks how AttributeInfo looks up, creates, renames, describes and sets defaults for the
 * attribute definitions of a document. Most tests build it on the fixture's document, change
 * something through it, and read the result back from the registry or from notes, because both
 * must see the same definitions. A fresh document or a null one stands in where the fixture's own
 * attributes would disturb the counts or where there must be no registry behind the calls.
 */
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/PropertyList.h"
#include "model/attributes/Props.h"
#include "model/attributes/Value.h"
#include "tests/model/attributes/AttributesFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class AttributeInfoTest : public AttributesTest {
protected:
    // Built from a raw pointer, so the fixture keeps ownership of the document and it must outlive
    // the returned object.
    AttributeInfo Info() const { return AttributeInfo(document.get()); }
};

// GetAttribute, IsColorAttribute and GetAttributeType take a name with or without its dollar, but
// HasAttribute compares the name as given. "$$Name" loses one dollar and is then looked up as
// "$Name", which is not registered, so the result is the invalid null definition and not a null
// pointer.
TEST_F(AttributeInfoTest, LookupsDropOneLeadingDollar)
{
    const AttributeInfo info = Info();
    Attribute* name = Registry().GetAttribute("Name");
    EXPECT_EQ(info.GetAttribute("$Name"), name);
    EXPECT_EQ(info.GetAttribute("Name"), name);
    EXPECT_EQ(info.GetNameAttribute(), name);
    EXPECT_FALSE(info.GetAttribute("$$Name")->IsValid());
    EXPECT_TRUE(info.HasAttribute("Name"));
    EXPECT_FALSE(info.HasAttribute("$Name"));
    EXPECT_TRUE(info.IsColorAttribute("$Color"));
    EXPECT_EQ(info.GetAttributeType("$Width"), 2);
}

// Callers need no check before asking about an unknown name, but the answers differ by method:
// CategoryForAttribute gives "General" while GetCategoryFor gives "anything". SetDefault and
// MakeAttributeReadOnly return quietly, and the null definition must come out of them still empty
// and still not editable.
TEST_F(AttributeInfoTest, UnregisteredNamesAnswerNeutrally)
{
    const AttributeInfo info = Info();
    EXPECT_EQ(info.GetAttributeType("Missing"), -1);
    EXPECT_EQ(info.CategoryForAttribute("Missing"), "General");
    EXPECT_EQ(info.GetCategoryFor("Missing"), "anything");
    EXPECT_FALSE(info.IsStringAttribute("Missing"));
    EXPECT_EQ(info.GetDefaultValueOf("Missing"), "");
    info.SetDefault("Missing", "x");
    info.MakeAttributeReadOnly("Missing", false);
    EXPECT_FALSE(Registry().NullAttribute()->IsEditable());
    EXPECT_EQ(Registry().NullAttribute()->GetDefaultValueAsString(), "");

    // Every unknown name shares the one null definition: a write through it must not
    // change what the others read.
    Attribute* unknown = info.GetAttribute("Typo");
    unknown->SetDefault("changed");
    unknown->SetDefaultBoolean(true);
    unknown->SetType(AttributeType::Type::kNumber);
    EXPECT_EQ(info.GetAttribute("Other")->GetDefaultValueAsString(), "");
    EXPECT_EQ(info.GetAttributeType("Other"), -1);
}

TEST_F(AttributeInfoTest, WithoutADocumentTheEmptyRegistryAnswers)
{
    // The cast picks the document constructor, since a bare nullptr would fit the one taking a
    // note as well.
    const AttributeInfo info(static_cast<Hypertext*>(nullptr));
    EXPECT_TRUE(info.Invalid());
    EXPECT_EQ(&info.AttributeStorage(), &AttributeInfo::NoAttributes());
    // The count is 2 even with no document, so it cannot serve as a test for emptiness.
    EXPECT_EQ(info.GetCount(), 2);
    EXPECT_FALSE(info.GetAttribute("Name")->IsValid());
    EXPECT_FALSE(info.HasAttribute("anything"));
    // The attribute handed over belongs to the fixture's registry, not to the empty one, so there
    // is nothing to remove and null comes back.
    EXPECT_EQ(info.RemoveAttribute(Registry().GetAttribute("Name")), nullptr);
}

TEST_F(AttributeInfoTest, DefaultsInTheirForms)
{
    const AttributeInfo info = Info();
    info.SetDefault("$Width", "12.5");
    EXPECT_EQ(info.GetDefaultValueOf("Width"), "12.5");
    EXPECT_EQ(info.GetDefaultDoubleValueOf("Width"), 12.5);
    info.SetDefaultBooleanValueOf("IsPrototype", true);
    EXPECT_TRUE(info.GetDefaultBooleanValueOf("IsPrototype"));
    // The note sets no value of its own, so it reads the default just changed. Changing a default
    // therefore shows at once in notes that rely on it.
    EXPECT_TRUE(Make("Plan")->GetBoolean("IsPrototype"));
    info.SetDefaultDoubleValueOf("Height", 4);
    EXPECT_EQ(Make("Other")->GetDouble("Height"), 4);
}

TEST_F(AttributeInfoTest, UserAttributes)
{
    // The built-in table defines no user attribute; the fixture's own would count.
    Hypertext fresh;
    const AttributeInfo info(&fresh);
    EXPECT_FALSE(info.HasUserAttributes());
    const int32_t system = info.CountSystemAttributes();
    info.CreateBasicAttribute("Priority", "User", true, AttributeType::Type::kNumber);
    info.CreateBasicAttribute("Owner", "User", true, AttributeType::Type::kString);
    info.CreateBasicAttribute("Hidden", "User", true, AttributeType::Type::kString)->Hide(true);
    EXPECT_EQ(info.CountUserAttributes(), 3);
    // The index starts at 0: 1 is the second attribute created, and 3, one past the last, gives an
    // empty string instead of failing.
    EXPECT_EQ(info.UserAttribute(1), "Owner");
    EXPECT_EQ(info.UserAttribute(3), "");
    // Hidden attributes drop out of this list, though CountUserAttributes and EachUserAttribute
    // still include them, so the count of 3 does not match the two names here.
    EXPECT_EQ(info.UserAttributeList(), "Priority;Owner");
    EXPECT_TRUE(info.GetAttribute("Owner")->IsUserAttribute());
    Names seen;
    info.EachUserAttribute([&seen](Attribute* attribute) { seen.push_back(attribute->Name()); });
    EXPECT_EQ(seen, (Names{"Priority", "Owner", "Hidden"}));
    // Only the system attributes the editor shows count, categories never.
    EXPECT_EQ(info.CountSystemAttributes(), system);
    info.GetAttribute("Subtitle")->VisibleInEditor(false);
    EXPECT_EQ(info.CountSystemAttributes(), system - 1);
}

TEST_F(AttributeInfoTest, RenameKeepsEveryNotesValueAndItsDisplayedAttributes)
{
    Node* first = Make("First");
    Node* second = Make("Second");
    first->Set("Status", "open");
    second->Set("DisplayedAttributes", "Width;Status;Color");
    const AttributeInfo info = Info();
    Attribute* status = info.GetAttribute("Status");

    // "Color" is already taken, so the rename is refused and the stored value stays readable under
    // the old name.
    EXPECT_FALSE(info.RenameAttribute(status, "Color"));
    EXPECT_EQ(first->GetString("Status"), "open");

    ASSERT_TRUE(info.RenameAttribute(status, "Stage"));
    // The same definition object lives on under the new name, so pointers held before the rename
    // remain usable. The name is also replaced inside the stored DisplayedAttributes list, at its
    // old position.
    EXPECT_EQ(info.GetAttribute("Stage"), status);
    EXPECT_EQ(first->GetString("Stage"), "open");
    EXPECT_FALSE(info.GetAttribute("Status")->IsValid());
    EXPECT_EQ(second->GetString("DisplayedAttributes"), "Width;Stage;Color");
    // A new value lands in the one entry the note keeps.
    first->Set("Stage", "closed");
    EXPECT_EQ(first->GetString("Stage"), "closed");
    const Names stored = first->Properties()->Names();
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "Stage"), 1);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "Status"), 0);
}

TEST_F(AttributeInfoTest, CopyAttributesFromTakesInheritableOwnValues)
{
    // With a default of 1, the target can only read 9 if the source's own value was copied.
    // Leaving the default alone could let a missed copy go unnoticed.
    Registry().GetAttribute("Width")->SetDefault("1");
    Node* source = Make("Source");
    Node* target = Make("Target");
    source->Set("Status", "open");
    source->Set("Width", "9");
    AttributeInfo(target).CopyAttributesFrom(source);
    EXPECT_EQ(target->GetString("Status"), "open");
    EXPECT_EQ(target->GetDouble("Width"), 9);
}

TEST_F(AttributeInfoTest, DescriptionsComeFromTheAttributeOrTheDescriptionFile)
{
    ScratchFolder folder;
    // The entries probe the parser's limits. Text stops at "---", so Color loses "more"; only the
    // first line counts, so Status loses "next" but keeps its trailing blank; and "%%ColorMode"
    // must not be mistaken for the heading of Color.
    folder.MakeFile("Attributes.txt",
        "%%Color\nThe note's colour---more\n%%ColorMode\nnot this\n%%Status\nWhere it stands \nnext\n");
    ScopedEnv resources("VYLANTHOR_RESOURCES", folder.Path());
    Define("ColorMode", AttributeType::Type::kString);
    const AttributeInfo info = Info();
    const struct Case {
        const char* name;
        const char* description;
    } cases[] = {{"Color", "The note's colour"}, {"Status", "Where it stands "}, {"Width", ""},
        {"ColorMode", "not this"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(info.DescriptionFromFile(c.name), c.description);
    }
    // Width has no entry in the file and read as empty in the loop above. Once set on the
    // attribute, the text comes back from both lookups.
    info.SetDescription("Width", "How wide");
    EXPECT_EQ(info.DescriptionFromFile("Width"), "How wide");
    EXPECT_EQ(info.Description("Width"), "How wide");
}

} // namespace
