/*
 * Checks lookups by number, creator and name, and the sorted lists offered for completion and
 * quick links. Each test builds a small tree through the fixture's Make, wraps the document or a
 * note in a NodeFinder, and compares its answers with the notes made. Single lookups are compared
 * by pointer, lists by name through NamesOf. The completion tests share one set of accented,
 * mixed-case and non-note entries.
 */
#include "model/links/NodeFinder.h"

#include "model/notes/Node.h"
#include "model/notes/NodeMaker.h"
#include "model/notes/NodeVector.h"
#include "tests/model/links/NoteTreeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NodeFinderTest = NoteTreeTest;

// Keeps the order of the notes, so comparing the result with a literal vector checks sorting and
// duplicates as well as membership.
std::vector<std::string> NamesOf(const NodeVector& notes)
{
    std::vector<std::string> names;
    for (Node* note : notes)
        names.push_back(note->Name());
    return names;
}

TEST_F(NodeFinderTest, AFinderWithoutANoteFindsNothing)
{
    Node* note = Make("A");
    Make("B", note);
    // The casts choose a constructor, since a bare nullptr fits more than one pointer type. Both
    // finders must act as empty.
    const NodeFinder finders[] = {NodeFinder(static_cast<const Hypertext*>(nullptr)), NodeFinder(static_cast<Node*>(nullptr))};
    for (const NodeFinder& none : finders) {
        EXPECT_EQ(none.Find(note->GetID().GetID()), nullptr);
        EXPECT_EQ(none.Find(note->GetID().GetID(), note->GetID().GetCreator()), nullptr);
        EXPECT_EQ(none.FindNodeNamed("A"), nullptr);
        EXPECT_EQ(none.FindPrototypeNamed("A"), nullptr);
        // The note exists in the fixture's document, but a finder without a document must still
        // deny it.
        EXPECT_FALSE(none.HasNode(note));
        EXPECT_FALSE(none.HasLink(nullptr));
        EXPECT_EQ(none.DefaultPathname(), "");
        EXPECT_EQ(none.Index(), nullptr);
        EXPECT_TRUE(none.NamesBeginningWith("A").empty());
        EXPECT_TRUE(none.NamesOfChildren().empty());
        EXPECT_EQ(none.QuicklinkChildren().GetCount(), 0u);
        EXPECT_EQ(none.QuicklinkContainers().GetCount(), 0u);
        EXPECT_EQ(none.NodesBeginningWith("A").GetCount(), 0u);
        EXPECT_EQ(none.NodesContaining("").GetCount(), 0u);
    }
}

// The note lists sort as NodeVector::SortByName does, byte by byte ignoring ASCII case.
// Names with composed and decomposed accents, letter case and a letter beyond the
// Basic Multilingual Plane whose case folds ("\U00010400" folds to "\U00010428").
class CompletionTest : public NodeFinderTest {
protected:
    // The names differ by accent form and case, so one prefix can separate the matching rules.
    // "Eclectic" would match "ecl" if adornments counted, and the alias would list its original in
    // Box a second time.
    CompletionTest()
    {
        Node* box = Make("Box");
        Make("\u00C9clair", box);
        Make("E\u0301toile", box);
        Make("eclair", box);
        Make("Eclipse");
        Make("apple");
        Make("\U00010400bc");
        Make("");
        adornment = NodeMaker(document.get()).MakeAdornment("Eclectic", Root(), nullptr);
        alias = NodeMaker(document.get()).MakeAlias(box->Son(), Root(), nullptr);
    }
    Node* adornment = nullptr;
    Node* alias = nullptr;
};

TEST_F(CompletionTest, NamesIgnoreCaseNodesIgnoreCaseAndAccents)
{
    // Without these checks the lists below could pass merely because the adornment or alias was
    // never made.
    ASSERT_TRUE(adornment && adornment->IsAdornment());
    ASSERT_TRUE(alias && alias->IsAlias());
    const NodeFinder finder(document.get());
    struct Case {
        const char* prefix;
        std::vector<std::string> names;
        std::vector<std::string> nodes;
    };
    const Case cases[] = {
        {"ecl", {"eclair", "Eclipse"}, {"eclair", "Eclipse", "\u00C9clair"}},
        {"ECL", {"eclair", "Eclipse"}, {"eclair", "Eclipse", "\u00C9clair"}},
        {"\u00E9", {"\u00C9clair", "E\u0301toile"}, {"eclair", "Eclipse", "E\u0301toile", "\u00C9clair"}},
        {"e\u0301t", {"E\u0301toile"}, {"E\u0301toile"}},
        {"\U00010428", {"\U00010400bc"}, {"\U00010400bc"}},
        {"", {}, {}},
        {"zzz", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(finder.NamesBeginningWith(c.prefix), c.names);
        EXPECT_EQ(NamesOf(finder.NodesBeginningWith(c.prefix)), c.nodes);
    }
}

TEST_F(CompletionTest, NodesContainingAnEmptyTextKeepsEveryNoteButTheRootAdornmentsAndAliases)
{
    const NodeFinder finder(document.get());
    // Unlike an empty prefix, an empty text is contained in each name, even that of the untitled
    // note, which sorts first.
    EXPECT_EQ(NamesOf(finder.NodesContaining("")),
        (std::vector<std::string>{"", "apple", "Box", "eclair", "Eclipse", "E\u0301toile", "\u00C9clair", "\U00010400bc"}));
    EXPECT_EQ(NamesOf(finder.NodesContaining("CLA")), (std::vector<std::string>{"eclair", "\u00C9clair"}));
    EXPECT_EQ(NamesOf(finder.NodesContaining("TOI")), (std::vector<std::string>{"E\u0301toile"}));
}

TEST_F(NodeFinderTest, QuicklinkListsAreSortedByName)
{
    Node* outer = Make("Zeta");
    Node* inner = Make("alpha", outer);
    Make("leaf", inner);
    Node* other = Make("Mid");
    Make("child", other);
    Make("Lonely");
    // The alias lies under Mid, yet must not appear among Mid's children nor add a second "alpha"
    // to the containers.
    NodeMaker(document.get()).MakeAlias(inner, other, nullptr);
    EXPECT_EQ(NamesOf(NodeFinder(document.get()).QuicklinkContainers()),
        (std::vector<std::string>{"alpha", "Mid", "Zeta"}));
    EXPECT_EQ(NamesOf(NodeFinder(other).QuicklinkChildren()), (std::vector<std::string>{"child"}));
    EXPECT_EQ(NodeFinder(document.get()).NamesOfChildren(), (std::vector<std::string>{"Lonely", "Mid", "Zeta"}));
}

TEST_F(NodeFinderTest, OnlyTemplateChangesNoAnswer)
{
    Node* note = Make("Page");
    NodeFinder finder(document.get());
    finder.OnlyTemplate(true);
    EXPECT_TRUE(finder.OnlyTemplate());
    EXPECT_EQ(finder.FindNodeNamed("Page"), note);
    EXPECT_EQ(finder.Find(note->GetID().GetID(), note->GetID().GetCreator()), note);
    // When a creator is given, a matching number is not enough.
    EXPECT_EQ(finder.Find(note->GetID().GetID(), "somebody else"), nullptr);
}

TEST_F(NodeFinderTest, FindUsesTheLow32BitsOfTheNumber)
{
    Node* note = Make("A");
    const uint64_t number = note->GetID().GetID();
    const NodeFinder finder(document.get());
    EXPECT_EQ(finder.Find(number), note);
    // Adding 2^32 leaves the low 32 bits as they were, so 7 and 4294967303 name the same note.
    // Adding 1000 changes them.
    EXPECT_EQ(finder.Find(number + (uint64_t{1} << 32)), note);
    EXPECT_EQ(finder.Find(number + 1000), nullptr);
}

TEST_F(NodeFinderTest, FindNodeNamedAnswersTheFirstInDocumentOrder)
{
    Node* container = Make("Box");
    // Document order visits a container's children before its next sibling, so the Twin in Box
    // precedes the top-level one. The lookup is also case-sensitive, unlike completion.
    Node* first = Make("Twin", container);
    Make("Twin");
    EXPECT_EQ(NodeFinder(document.get()).FindNodeNamed("Twin"), first);
    EXPECT_EQ(NodeFinder(document.get()).FindNodeNamed("twin"), nullptr);
}

TEST_F(NodeFinderTest, FindPrototypeNamedLooksPastAnOrdinaryNoteOfTheName)
{
    // The plain note comes first, so a search that stopped at the first "Task" would miss the
    // prototype.
    Node* plain = Make("Task");
    Node* prototype = Make("Task");
    prototype->SetBoolean("IsPrototype", true);
    Node* other = Make("Person");
    const NodeFinder finder(plain);
    EXPECT_EQ(finder.FindPrototypeNamed("Task"), prototype);
    EXPECT_EQ(finder.FindPrototypeNamed("Person"), nullptr);
    // The same finder must notice the new flag, so its earlier null answer may not be kept.
    other->SetBoolean("IsPrototype", true);
    EXPECT_EQ(finder.FindPrototypeNamed("Person"), other);
    EXPECT_EQ(finder.FindPrototypeNamed("Nobody"), nullptr);
}

} // namespace
