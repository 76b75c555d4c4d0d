/*
 * Checks the attribute registry, which keeps a tree of attributes under one root and finds each by
 * its exact name. The fixture builds a small sorted tree afresh for each of its tests, which then
 * look up, create, rename, search or hide attributes in it. The tests hold the two views together:
 * after a change, lookup by name and the ordered child lists must agree. A refused call must leave
 * the registry as it was, and a failed lookup answers the null attribute, not a null pointer.
 */
#include "model/attributes/Props.h"
#include "model/attributes/Attribute.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Type = AttributeType::Type;
using Names = std::vector<std::string>;

// "System" with the categories "General" and "Textual", "User" with one attribute.
class PropsTest : public ::testing::Test {
protected:
    PropsTest()
    {
        // Parents are created before their children because the later calls refer to them by name.
        props.CreateBasicAttribute("System", props.Root(), false, Type::kString);
        props.CreateBasicAttribute("User", props.Root(), false, Type::kString);
        props.CreateBasicAttribute("Textual", "System", false, Type::kString);
        props.CreateBasicAttribute("General", "System", false, Type::kString);
        props.CreateBasicAttribute("Name", "General", true, Type::kString);
        props.CreateBasicAttribute("DisplayName", "Textual", false, Type::kString);
        props.CreateBasicAttribute("Width", "General", true, Type::kNumber);
        props.CreateBasicAttribute("color", "General", true, Type::kColor);
        props.CreateBasicAttribute("Color", "General", true, Type::kColor);
        props.CreateBasicAttribute("Mine", "User", true, Type::kString);
        // Textual was created before General and Name before Color, so creation order differs from
        // the name order that the tests expect.
        props.Sort();
    }

    // Keeps the registry's own order, so that comparing the result checks the order as well as the
    // content.
    Names ChildNames(std::string_view parent) const
    {
        Names names;
        for (Attribute* child : props.Children(props.GetAttribute(parent)))
            names.push_back(child->Name());
        return names;
    }

    Props props;
};

TEST(FreshProps, HoldsOnlyTheRootAndTheNullAttribute)
{
    Props props;
    EXPECT_EQ(props.GetCount(), 2);
    // The root itself goes by the name "anything", which is how other tests list its children.
    EXPECT_EQ(props.GetAttribute("anything"), props.Root());
    Attribute* missing = props.GetAttribute("Missing");
    EXPECT_EQ(missing, props.NullAttribute());
    EXPECT_FALSE(missing->IsValid());
    // User is answered although the count of 2 leaves no room for an attribute of that name.
    EXPECT_EQ(props.Categories(), Names{"User"});
}

TEST_F(PropsTest, LookupIsExactAndSortPutsTheNullAttributeLast)
{
    EXPECT_EQ(props.GetAttribute("Name")->Name(), "Name");
    EXPECT_FALSE(props.GetAttribute("name")->IsValid());
    // By its letters NoSuchAttribute would come before System, so its place at the end is a rule
    // of the sort.
    EXPECT_EQ(ChildNames("anything"), (Names{"System", "User", "NoSuchAttribute"}));
    // Capitals sort before small letters: Width comes before color, and Color and color are two
    // separate attributes.
    EXPECT_EQ(ChildNames("General"), (Names{"Color", "Name", "Width", "color"}));
    EXPECT_EQ(props.Categories(), (Names{"General", "Textual", "User"}));
}

TEST_F(PropsTest, CreatingAnExistingNameAnswersItOnlyUnderItsOwnParent)
{
    Attribute* color = props.GetAttribute("Color");
    EXPECT_EQ(props.CreateBasicAttribute("Color", "General", true, Type::kColor), color);
    // Capturing starts after the accepted call, so the single line counted belongs to the refusal.
    LogCapture log;
    EXPECT_EQ(props.CreateBasicAttribute("Color", "User", true, Type::kColor), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("<Color> exists, but isn't descended from <User>"), std::string::npos);
    EXPECT_EQ(props.GetAttribute("Color"), color);
}

TEST_F(PropsTest, AddingATakenNameIsRefused)
{
    auto stray = std::make_unique<BasicAttribute>("Width", nullptr, true, Type::kNumber);
    // After the refusal the attribute still belongs to stray, which deletes it when the test ends.
    EXPECT_EQ(props.AddAttribute(stray.get()), nullptr);
    EXPECT_NE(props.GetAttribute("Width"), stray.get());
}

TEST_F(PropsTest, RenameRefilesAndResorts)
{
    Attribute* width = props.GetAttribute("Width");
    ASSERT_TRUE(props.Rename(width, "Breadth"));
    EXPECT_EQ(props.GetAttribute("Breadth"), width);
    EXPECT_FALSE(props.GetAttribute("Width")->IsValid());
    // Breadth stands ahead of Color without a call to Sort here, so Rename has to put the siblings
    // in order itself.
    EXPECT_EQ(ChildNames("General"), (Names{"Breadth", "Color", "Name", "color"}));
    // The new name is cleaned as any name is.
    ASSERT_TRUE(props.Rename(width, "Full Width"));
    EXPECT_EQ(props.GetAttribute("FullWidth"), width);
}

// New notes write through definitions the registry looked up once; a rename or a new
// definition of the name must be seen by the next note.
TEST_F(PropsTest, DefinitionsForNewNotesFollowTheNameMap)
{
    Attribute* created = props.CreateBasicAttribute("Created", "General", true, Type::kDate);
    EXPECT_EQ(props.ForNewNotes().created, created);
    // Nothing in the fixture defines this one, so its entry is the null attribute.
    EXPECT_EQ(props.ForNewNotes().ypos, props.NullAttribute());
    ASSERT_TRUE(props.Rename(created, "Born"));
    EXPECT_EQ(props.ForNewNotes().created, props.NullAttribute());
    Attribute* again = props.CreateBasicAttribute("Created", "General", true, Type::kDate);
    EXPECT_EQ(props.ForNewNotes().created, again);
}

TEST_F(PropsTest, RenameOntoATakenNameIsRefused)
{
    Attribute* width = props.GetAttribute("Width");
    Attribute* name = props.GetAttribute("Name");
    // Names are unique across the whole registry: Name is a sibling of Width, but Mine sits under
    // User and is refused too. Empty and blank names are refused as well.
    const struct Case {
        const char* name;
    } cases[] = {{"Name"}, {"Mine"}, {""}, {"  "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(props.Rename(width, c.name));
        EXPECT_EQ(width->Name(), "Width");
        EXPECT_EQ(props.GetAttribute("Width"), width);
        EXPECT_EQ(props.GetAttribute("Name"), name);
    }
    EXPECT_FALSE(props.Rename(props.NullAttribute(), "Other"));
    // Ten attributes from the fixture plus the root and the null attribute.
    EXPECT_EQ(props.GetCount(), 12);
}

TEST_F(PropsTest, SearchesIgnoreCaseAndPrefixesAreAnchored)
{
    EXPECT_EQ(props.AttributesStartingWith("na"), Names{"Name"});
    // Name comes before DisplayName because results follow the tree, where General precedes
    // Textual, and not the alphabet.
    EXPECT_EQ(props.AttributesContaining("na"), (Names{"Name", "DisplayName"}));
    // DisplayName also has an i but is a string, so only Width is left.
    EXPECT_EQ(props.NumericAttributesContaining("I"), Names{"Width"});
    EXPECT_TRUE(props.AttributesStartingWith("").empty());
    EXPECT_TRUE(props.AttributesContaining("").empty());
    // Case is ignored for accented letters too, not just for ASCII.
    EXPECT_TRUE(Props::Matches("ÉT", "étage"));
}

TEST_F(PropsTest, ListsLeaveOutHiddenAndUnshownAttributes)
{
    props.GetAttribute("Width")->Hide(true);
    props.GetAttribute("Color")->VisibleInEditor(false);
    EXPECT_EQ(props.AttributesFor("General"), (Names{"Name", "color"}));
    // Color would match as well, but it is not visible in the editor.
    EXPECT_EQ(props.AttributesContaining("o"), Names{"color"});
}

} // namespace
