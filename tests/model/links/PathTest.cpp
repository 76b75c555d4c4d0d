/*
 * Checks the naming of a path and the two orders it can give. Asked with a document, a path
 * gathers its visible links and puts the notes at their ends into one sequence; asked with a start
 * note, it searches along the links and gives a chain to a target, or onward as far as the links
 * lead when the target is null. The tests make links between lettered notes and compare the result
 * as a string of letters, so the order in which links are made matters.
 */
#include "model/links/Path.h"

#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/LinkRecord.h"
#include "model/links/VylPath.h"
#include "model/notes/Node.h"
#include "tests/model/links/NoteTreeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

TEST(PathTest, NamesAndTheUnnamedPath)
{
    const Path unnamed("");
    EXPECT_EQ(unnamed.Name(), "<untitled>");
    EXPECT_EQ(unnamed.ActualName(), "");
    EXPECT_TRUE(unnamed.IsNamed("<untitled>"));
    EXPECT_TRUE(unnamed.IsNamed(""));
    EXPECT_FALSE(unnamed.IsNamed("next"));

    struct Case {
        const char* set;
        const char* stored;
    };
    // The exact text "<untitled>" is stored as the empty name; a trailing space or another case
    // makes it an ordinary name.
    const Case cases[] = {
        {"<untitled>", ""},
        {"<untitled> ", "<untitled> "},
        {"<Untitled>", "<Untitled>"},
        {"next", "next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Path path("before");
        path.SetName(c.set);
        EXPECT_EQ(path.ActualName(), c.stored);
        EXPECT_TRUE(path.IsNamed(c.set));
    }
    const Path next("next");
    EXPECT_FALSE(next.IsNamed("Next"));
    EXPECT_FALSE(next.IsNamed("<untitled>"));
}

// Notes "A" to "F" under the root, and links between them named by letters: "AB" is a
// link from A to B.
class PathOrderTest : public NoteTreeTest {
protected:
    PathOrderTest()
    {
        for (const char* name : {"A", "B", "C", "D", "E", "F"})
            notes[name] = Make(name);
    }

    Link* Connect(std::string_view ends, std::string_view type = "next")
    {
        LinkRecord record(Note(ends.substr(0, 1)), Note(ends.substr(1, 1)));
        record.name = type;
        return record.CreateLink();
    }
    // A link into another document: its destination is not a note of this one.
    Link* ConnectElsewhere(std::string_view from, std::string_view type = "next")
    {
        LinkRecord record(Note(from), nullptr);
        record.name = type;
        record.destDocument = DocumentIdentifier::FromText("6F9619FF-8B86-D011-B42D-00C04FC964FF");
        record.destNumber = 99;
        return record.CreateLink();
    }
    Node* Note(std::string_view name) { return notes.at(std::string(name)); }

    static std::string Names(const NodeVector& found)
    {
        std::string names;
        // A null note shows as "?", so a missing link end that slips into an order fails the
        // comparison instead of crashing.
        for (Node* note : found)
            names += note ? note->Name() : std::string("?");
        return names;
    }

    std::map<std::string, Node*> notes;
};

TEST_F(PathOrderTest, NotesStandInPathOrder)
{
    struct Case {
        std::vector<const char*> links;
        const char* order;
    };
    // The orders fit taking links as made: a destination goes right after its source, a source
    // right before a destination already placed. For AB then AC, A B becomes A C B; for BC then
    // AB, A goes in front of B. A link whose ends both stand already, such as CA after AB and BC,
    // moves nothing, and an unconnected pair follows at the end.
    const Case cases[] = {
        {{"BC", "AB"}, "ABC"},
        {{"AB", "AC"}, "ACB"},
        {{"CD", "BC", "AB"}, "ABCD"},
        {{"AB", "CD", "BC"}, "ABCD"},
        {{"AB", "BC", "CA"}, "ABC"},
        {{"AA", "AB"}, "AB"},
        {{"DE", "AB"}, "DEAB"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const char* link : c.links)
            trace += std::string(link) + " ";
        SCOPED_TRACE(trace);
        std::vector<Link*> made;
        for (const char* link : c.links)
            made.push_back(Connect(link));
        EXPECT_EQ(Names(Path("next").NodesOnPath(document.get())), c.order);
        // Without this, the links of one case would join the order of the next.
        for (Link* link : made)
            link->Delete();
    }
}

TEST_F(PathOrderTest, OnlyTheNamedVisibleLinksAndEveryVisibleOneForTheStar)
{
    Connect("AB");
    Connect("BC", "other");
    Connect("DE", "next");
    Connect("EF", "next");
    Note("F")->Hide();
    // C is not in the expected result, so it shows that the vector passed in is emptied before it
    // is filled.
    NodeVector result(Note("C"));
    Path("next").NodesOnPath(document.get(), result);
    EXPECT_EQ(Names(result), "ABDE");
    EXPECT_EQ(Names(Path("*").NodesOnPath(document.get())), "ABCDE");
    // Ordering a whole document wants the full name; the search from a start note also accepts
    // part of one.
    EXPECT_EQ(Names(Path("ne").NodesOnPath(document.get())), "");
}

TEST_F(PathOrderTest, LinksWithoutADestinationNoteJoinNothing)
{
    Link* fromC = ConnectElsewhere("C");
    Link* ab = Connect("AB");
    Link* fromA = ConnectElsewhere("A");
    Link* bc = Connect("BC");
    EXPECT_EQ(Names(Path("next").NodesOnPath(document.get())), "ABC");
    // Such links are hidden in a store, but a bundle may hold them all the same.
    EXPECT_EQ(Names(Path::OrderNotes(LinkBundle({fromC, ab, fromA, bc}))), "ABC");
    // The missing end would otherwise stand for the missing target and end the search.
    EXPECT_EQ(Names(Path("next").NodesOnPath(Note("A"), nullptr)), "ABC");
    EXPECT_EQ(Names(Path("next").NodesOnPath(Note("C"), nullptr)), "");
}

TEST_F(PathOrderTest, ChainsAreShortestAndFirstFound)
{
    Connect("AB");
    Connect("BC");
    Connect("AC");
    Connect("CD");
    Connect("DB", "back");
    Connect("DE", "back");
    struct Case {
        const char* path;
        const char* start;
        const char* target;
        const char* chain;
    };
    // A to C goes straight over AC although AB and BC were made first. E cannot be reached by
    // "next" alone, as DE is of type "back", while "*" and the empty name follow both types. A
    // start that is its own target gives an empty chain.
    const Case cases[] = {
        {"next", "A", "C", "AC"},
        {"next", "A", "D", "ACD"},
        {"next", "A", "A", ""},
        {"next", "A", "E", ""},
        {"next", "A", "", "ACD"},
        {"next", "D", "", ""},
        {"next", "E", "", ""},
        {"*", "A", "E", "ACDE"},
        // A pattern: "ne" is part of "next"; "^b" of nothing on the way from A.
        {"ne", "A", "D", "ACD"},
        {"^b", "A", "", ""},
        {"", "B", "E", "BCDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.start + " to " + c.target);
        Node* target = *c.target ? Note(c.target) : nullptr;
        EXPECT_EQ(Names(Path(c.path).NodesOnPath(Note(c.start), target)), c.chain);
    }
}

TEST_F(PathOrderTest, CyclesReachEveryNoteOnce)
{
    Connect("AB");
    Connect("BC");
    Connect("CA");
    Connect("CB");
    EXPECT_EQ(Names(Path("next").NodesOnPath(Note("A"), nullptr)), "ABC");
    EXPECT_EQ(Names(Path("next").NodesOnPath(Note("B"), Note("A"))), "BCA");
    // The cycle leads back to B, yet a search for the start itself gives nothing.
    EXPECT_EQ(Names(Path("next").NodesOnPath(Note("B"), Note("B"))), "");
}

TEST_F(PathOrderTest, VylPathListsTypesInUseLinksAndNotes)
{
    Connect("BC");
    Connect("AB");
    Connect("CD", "other");
    const VylPath path("next", document.get());
    EXPECT_EQ(path.LinksOnPath().size(), 2u);
    EXPECT_EQ(Names(path.NodesOnPath()), "ABC");
    const std::vector<std::string> types = VylPath::LinkTypes(document.get());
    // Types are looked up one by one, so the list may hold others and in any order.
    EXPECT_NE(std::find(types.begin(), types.end(), "next"), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), "other"), types.end());
    EXPECT_EQ(std::find(types.begin(), types.end(), "never"), types.end());
}

} // namespace
