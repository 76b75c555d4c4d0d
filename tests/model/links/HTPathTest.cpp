/*
 * Checks how a textual address is parsed, resolved to one note or several, and used to create or
 * delete notes. Get answers a single note from a context note, trying paths, designators, indexed
 * children and then names; All gathers groups and lists in order; the Create methods walk the same
 * kind of path and make the steps that are missing. Most tests are tables resolved against one
 * fixed tree and compared by label. The second fixture checks that steps answered from the note
 * index agree with a plain walk of the children.
 */
#include "model/links/HTPath.h"

#include "foundation/lists/Base64.h"
#include "language/core/AAValue.h"
#include "language/core/Action.h"
#include "language/core/ActionCompiler.h"
#include "language/core/MatchList.h"
#include "model/links/HTExportPath.h"
#include "model/links/NodeIndex.h"
#include "model/links/NodeLinks.h"
#include "model/links/StChanges.h"
#include "model/notes/Node.h"
#include "model/notes/NodeMaker.h"
#include "model/notes/NodePosition.h"
#include "tests/model/links/NoteTreeFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// root ─ A ─ B ─ C
//        │   ├ X (Xa)
//        │   └ band (adornment Pa)
//        ├ D ─ X (Xd)
//        │   ├ E
//        │   └ Café
//        ├ K ─ K0, K1, K2
//        ├ M ─ mark (adornment Pm), M1
//        └ G ─ alias of C (GC), that(x), destination
class HTPathTest : public NoteTreeTest {
protected:
    // The order of these calls is the order of the siblings, which the designators and the child
    // indices in the tables depend on. K, for example, must get K0, K1 and K2 in that order for
    // child[1] to be K1.
    HTPathTest()
    {
        notes["root"] = Root();
        notes["A"] = Make("A");
        notes["B"] = Make("B", notes["A"]);
        notes["C"] = Make("C", notes["B"]);
        // The map key is a label, not the note's name: two notes are named X, and the labels Xa
        // and Xd tell them apart.
        notes["Xa"] = Make("X", notes["A"]);
        notes["Pa"] = MakeAdornment("band", notes["A"]);
        notes["D"] = Make("D");
        notes["Xd"] = Make("X", notes["D"]);
        notes["E"] = Make("E", notes["D"]);
        notes["Café"] = Make("Café", notes["D"]);
        notes["K"] = Make("K");
        for (const char* name : {"K0", "K1", "K2"})
            notes[name] = Make(name, notes["K"]);
        notes["M"] = Make("M");
        notes["Pm"] = MakeAdornment("mark", notes["M"]);
        notes["M1"] = Make("M1", notes["M"]);
        notes["G"] = Make("G");
        // The alias answers to its original's name, so /G/C leads to GC, while the plain name C
        // looked up from E leads to the original.
        notes["GC"] = NodeMaker(Root()).MakeAlias(notes["C"], notes["G"], nullptr);
        notes["that(x)"] = Make("that(x)", notes["G"]);
        notes["destination"] = Make("destination", notes["G"]);
    }

    Node* MakeAdornment(std::string_view name, Node* parent)
    {
        // Placed after the youngest son, so the adornment is the last child at that moment. In M
        // it is made before M1 and therefore comes first.
        return NodeMaker(Root()).MakeAdornment(name, parent, parent->YoungestSon());
    }

    // The label of a note of the tree, "none" for none.
    std::string Label(const Node* note) const
    {
        // Compares pointers, not names, so a namesake cannot pass for the expected note. A note
        // made later and not entered in the map shows as "other".
        for (const auto& [label, known] : notes)
            if (known == note)
                return label;
        return note ? "other" : "none";
    }

    std::string Labels(const NodeVector& found) const
    {
        std::string text;
        for (size_t i = 0; i < found.size(); ++i)
            text += (i ? " " : "") + Label(found[static_cast<int32_t>(i)]);
        return text;
    }

    std::map<std::string, Node*> notes;
};

// Trimming applies to the two ends of the whole text, not to the parts of a call: "parent ( X )"
// keeps the space in "parent " and both spaces around X. The argument runs to the last closing
// parenthesis, so nextSibling(child(A)) yields child(A) whole.
TEST_F(HTPathTest, ParseSplitsDesignatorCallsAndKeepsExpressionsWhole)
{
    struct Case {
        const char* text;
        const char* path;
        const char* argument;
        const char* trimmed;
    };
    const Case cases[] = {
        {"parent(/A/B)", "parent", "/A/B", "parent(/A/B)"},
        {" nextSibling(child(A)) \n", "nextSibling", "child(A)", "nextSibling(child(A))"},
        {"parent ( X )", "parent ", " X ", "parent ( X )"},
        {"descendants()", "descendants", "", "descendants()"},
        // Not a designator, no closing parenthesis at the end, nothing before it, absolute.
        {"Foo(bar)", "Foo(bar)", "", "Foo(bar)"},
        {"parent(x) y", "parent(x) y", "", "parent(x) y"},
        {"(x)", "(x)", "", "(x)"},
        {"/parent(x)", "/parent(x)", "", "/parent(x)"},
        {"Parent(x)", "Parent(x)", "", "Parent(x)"},
        // Expressions are kept as given.
        {"$Name(parent)", "$Name(parent)", "", "$Name(parent)"},
        {"child[2]", "child[2]", "", "child[2]"},
        {"  /A/B \n", "/A/B", "", "/A/B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const HTPath address(c.text);
        EXPECT_EQ(address.Path(), c.path);
        EXPECT_EQ(address.Argument(), c.argument);
        EXPECT_EQ(address.Text(), c.trimmed);
    }
}

// Being an expression and having a child index are separate answers. "child [1]" is an expression
// because of its brackets, but the space before them means it has no index; "child[$Count[1]]"
// reaches to the last bracket and gives $Count[1].
TEST_F(HTPathTest, ExpressionsAndIndexedChildrenAreRecognised)
{
    struct Case {
        const char* text;
        bool expression;
        const char* index;
    };
    const Case cases[] = {
        {"$Name", true, ""},
        {"\"A\"", true, ""},
        {"'A'", true, ""},
        {"a]b[", true, ""},
        {"find($Name==1)", true, ""},
        {"compositeFor(x)", true, ""},
        {"compositeWithName(x)", true, ""},
        {"Find(x)", false, ""},
        {"A/B", false, ""},
        {"", false, ""},
        {"child[2]", true, "2"},
        {"child[ -1 ]", true, "-1"},
        {"child[$Count[1]]", true, "$Count[1]"},
        {"child[]", true, ""},
        {"child[   ]", true, ""},
        {"child [1]", true, ""},
        {"children[1]", true, ""},
    };
    // IsExpression judges the text it is handed, not the address's own text, so one empty address
    // serves the whole table. It is still asked of an object because CanBeExpression can switch
    // the answer off, as shown below.
    const HTPath address("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(address.IsExpression(c.text), c.expression);
        EXPECT_EQ(HTPath::ChildIndex(c.text), c.index);
    }
    HTPath plain("");
    plain.CanBeExpression(false);
    EXPECT_FALSE(plain.IsExpression("$Name"));
    EXPECT_TRUE(HTPath::IsDesignator("previousSiblingItem"));
    EXPECT_FALSE(HTPath::IsDesignator("prevSiblingItem"));
    EXPECT_FALSE(HTPath::IsDesignator(".."));
}

// The context matters as much as the address: X from D is the child Xd, but from the root, which
// has no child X, it is the first X found anywhere, Xa.
TEST_F(HTPathTest, GetResolvesPathsDesignatorsAndNames)
{
    struct Case {
        const char* context;
        const char* address;
        const char* expected;
    };
    // Some answers are easy to get wrong. "B//C" stops at the empty step and answers B.
    // grandparent from B would be the root and answers none, though parent from A does answer the
    // root. previous from D is Pa, the last note inside A, and randomChild of the childless E is E
    // itself. In lastChild(parent(/K/K1)) the inner call gives K, whose last child is K2.
    const Case cases[] = {
        // Slash walks.
        {"E", "/A", "A"},
        {"E", "/A/B/C", "C"},
        {"root", "A", "A"},
        {"A", "B/C", "C"},
        {"A", "../D/E", "E"},
        {"A", "./B", "B"},
        {"A", "B//C", "B"},
        {"E", "  /A/B \n", "B"},
        {"K", "/D/Café", "Café"},
        {"K", "/ D / Café ", "Café"},
        {"E", "/G/C", "GC"},
        // An absolute path that does not resolve is never looked up by name.
        {"E", "/C", "none"},
        {"E", "/A/Missing", "none"},
        // Designators.
        {"B", "..", "A"},
        {"A", "parent", "root"},
        {"root", "parent", "none"},
        {"C", "grandparent", "A"},
        {"B", "grandparent", "none"},
        {"A", "grandparent", "none"},
        {"A", "child", "B"},
        {"M", "child", "Pm"},
        {"E", "child", "none"},
        {"A", "lastChild", "Pa"},
        {"K", "lastchild", "K2"},
        {"K0", "nextSibling", "K1"},
        {"K2", "nextsibling", "none"},
        {"K2", "prevSibling", "K1"},
        {"K1", "prevsibling", "K0"},
        {"K1", "previousSibling", "K0"},
        {"K1", "previoussibling", "K0"},
        {"K0", "nextSiblingItem", "K1"},
        {"K1", "prevSiblingItem", "K0"},
        {"K1", "previousSiblingItem", "K0"},
        {"K2", "firstSibling", "K0"},
        {"K0", "firstsibling", "K0"},
        {"root", "firstSibling", "none"},
        {"K0", "lastSibling", "K2"},
        {"K0", "lastsibling", "K2"},
        {"root", "lastSibling", "none"},
        {"D", "previous", "Pa"},
        {"Pa", "next", "D"},
        {"C", "nextItem", "Xa"},
        {"A", "previousItem", "root"},
        {"E", "this", "E"},
        {"C", ".", "C"},
        {"E", "cover", "A"},
        {"GC", "original", "C"},
        {"C", "original", "C"},
        {"E", "randomChild", "E"},
        // Designator calls: the argument becomes the context; one that names nothing
        // leaves the context as it was.
        {"E", "parent(/A/B)", "A"},
        {"E", "nextSibling(child(/K))", "K1"},
        {"B", "parent(Missing)", "A"},
        {"root", "lastChild(parent(/K/K1))", "K2"},
        // Indexed children with a plain index.
        {"K", "child[1]", "K1"},
        {"K", "child[-1]", "K2"},
        {"K", "child[7]", "none"},
        {"K", "child[99999999999999999999999]", "none"},
        // The fallbacks, in order: a child of that name, the whole text of a call, a
        // name anywhere, an encoded identifier, a leading number.
        {"D", "X", "Xd"},
        {"root", "X", "Xa"},
        {"E", "C", "C"},
        {"E", "that(x)", "that(x)"},
        {"E", "destination", "destination"},
        {"E", "agent", "none"},
        {"E", "Missing", "none"},
    };
    // The at call throws for a label missing from the tree, so a mistyped context cannot pass as a
    // null note.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.context) + " " + c.address);
        EXPECT_EQ(Label(HTPath(c.address).Get(notes.at(c.context))), c.expected);
    }
}

// An identifier is accepted in decimal, with text after the digits ignored, or as Base64 after
// "vyl:". In Base64 the digit A is zero, so the prefix AAAA leaves the value as it was, while
// twelve slashes put 72 one bits in front of it and make it too large.
TEST_F(HTPathTest, IdentifiersNameTheirNotesAndLargeNumbersNameNothing)
{
    const uint32_t number = notes["E"]->GetFablemarshID();
    // Equal to E's number in the low 32 bits, with the next bit set, so cutting it down to 32 bits
    // would wrongly give E.
    const uint64_t wrapped = (uint64_t{1} << 32) + number;
    struct Case {
        std::string address;
        const char* expected;
    };
    const Case cases[] = {
        {std::to_string(number), "E"},
        {std::to_string(number) + "abc", "E"},
        {"vyl:" + Base64::Encode(uint64_t{number}), "E"},
        {"vyl:AAAA" + Base64::Encode(uint64_t{number}), "E"},
        // Past 32 bits the low bits would name E: they must not.
        {std::to_string(wrapped), "none"},
        {"vyl:" + Base64::Encode(wrapped), "none"},
        {"vyl:" + std::string(12, '/') + Base64::Encode(uint64_t{number}), "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(Label(HTPath(c.address).Get(notes["K0"])), c.expected);
    }
}

// Even an absolute path needs a context note, because it is through that note that the document is
// reached.
TEST_F(HTPathTest, GetAnswersNoneWithoutAContext)
{
    MatchList matches;
    EXPECT_EQ(HTPath("/A").Get(nullptr), nullptr);
    EXPECT_EQ(HTPath::Get(nullptr, "A", matches), nullptr);
    EXPECT_TRUE(HTPath::All(nullptr, "A", matches).empty());
}

// A bound variable wins over a lookup by its own name, and its value is then resolved as an
// address. Get follows a single path, while All also splits a value that is a list.
TEST_F(HTPathTest, AVariableOfTheAddressesNameHoldsTheAddress)
{
    MatchList matches;
    matches.Bind("target", "/D/E", MatchList::kUntyped);
    EXPECT_EQ(HTPath::Get(notes["A"], "target", matches), notes["E"]);
    matches.Bind("group", "/K/K0;/K/K2", MatchList::kUntyped);
    EXPECT_EQ(Labels(HTPath::All(notes["A"], "group", matches)), "K0 K2");
}

// With nothing bound, that(x) ends up as a plain name and finds the note called so. Once the
// action context is set, the same kind of word answers from it, so the unset case has to be
// checked first.
TEST_F(HTPathTest, TheActionContextDesignatorsFallThroughWhenUnset)
{
    MatchList matches;
    EXPECT_EQ(Label(HTPath("that(x)").Get(notes["E"], matches)), "that(x)");
    matches.CurrentThat(notes["K1"]);
    matches.CurrentAgent(notes["K2"]);
    matches.CurrentAdornment(notes["Pm"]);
    matches.CurrentContext().CurrentExport(notes["B"]);
    EXPECT_EQ(Label(HTPath("that").Get(notes["E"], matches)), "K1");
    EXPECT_EQ(Label(HTPath("agent").Get(notes["E"], matches)), "K2");
    EXPECT_EQ(Label(HTPath("adornment").Get(notes["E"], matches)), "Pm");
    EXPECT_EQ(Label(HTPath("current").Get(notes["E"], matches)), "B");
}

TEST_F(HTPathTest, SourceAndDestinationFollowTheCurrentLinkWhileItIsInTheDocument)
{
    MatchList matches;
    // Without a current link both words fall back to names. The tree has a note named destination
    // but none named source, hence the different answers.
    EXPECT_EQ(Label(HTPath("destination").Get(notes["E"], matches)), "destination");
    EXPECT_EQ(Label(HTPath("source").Get(notes["E"], matches)), "none");

    Link* link = NodeLinks(notes["K0"]).CreateLink(notes["K0"], notes["M1"]);
    ASSERT_NE(link, nullptr);
    matches.CurrentLink(link);
    EXPECT_EQ(Label(HTPath("destination").Get(notes["E"], matches)), "M1");
    EXPECT_EQ(Label(HTPath("source").Get(notes["E"], matches)), "K0");

    // A link of another document is no link of this one: none, not a name lookup.
    Hypertext other;
    Node* from = Node::Create("from", other.Root(), nullptr, 0, 0);
    Node* to = Node::Create("to", other.Root(), from, 0, 0);
    matches.CurrentLink(NodeLinks(from).CreateLink(from, to));
    ASSERT_NE(matches.CurrentLink(), nullptr);
    // Here a link is set but belongs to another document. The answer is none although a note named
    // destination exists, which tells this case from having no link.
    EXPECT_EQ(Label(HTPath("destination").Get(notes["E"], matches)), "none");
}

// With three children and 3000 draws about 1000 are expected for each, with a standard deviation
// near 26. The bound of 800 lies more than seven deviations below that, so an even draw
// practically does not fail.
TEST_F(HTPathTest, ARandomChildIsEveryChildAboutEquallyOften)
{
    std::map<std::string, int> drawn;
    const HTPath address("randomChild");
    for (int i = 0; i < 3000; ++i)
        ++drawn[Label(address.Get(notes["K"]))];
    // A draw that answered none or K itself would appear as a fourth label.
    ASSERT_EQ(drawn.size(), 3u);
    for (const char* name : {"K0", "K1", "K2"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(drawn[name], 800);
    }
}

// Indices from 0 count from the first child and negative ones from the last, so with three
// children -1 is K2 and -3 is K0, while 3 and -4 fall just outside. Numbers out of range do not
// wrap round.
TEST_F(HTPathTest, IndexedChildrenStopAtTheEndOfTheChildren)
{
    const HTPath address("");
    struct Case {
        int64_t index;
        const char* expected;
    };
    const Case cases[] = {
        {0, "K0"},
        {1, "K1"},
        {2, "K2"},
        {3, "none"},
        {-1, "K2"},
        {-2, "K1"},
        {-3, "K0"},
        {-4, "none"},
        // These return at once rather than stepping a quintillion times.
        {std::numeric_limits<int64_t>::max(), "none"},
        {std::numeric_limits<int64_t>::min(), "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Label(address.Child(notes["K"], c.index)), c.expected);
    }
    EXPECT_EQ(address.Child(notes["E"], 0), nullptr);
    EXPECT_EQ(address.Child(nullptr, 0), nullptr);
}

// All keeps duplicates and the order of the list, and drops items that are blank or name nothing:
// "/A;;Missing;/K/K0" gives A and K0.
TEST_F(HTPathTest, AllGathersGroupsListsAndSingleNotes)
{
    // Makes K's children K0, K1, K2 and HC, which is why child[-1] is HC here and K2 in the other
    // tests.
    notes["HC"] = NodeMaker(Root()).MakeAlias(notes["K1"], notes["K"], notes["K2"]);
    struct Case {
        const char* context;
        const char* address;
        const char* expected;
    };
    // From A, both child and children give B and Xa without the adornment Pa, but descendants
    // includes Pa. ancestors starts with the nearest and leaves out the root, and siblings
    // includes the context note. In G the alias GC stays in descendants because its original C is
    // not listed there.
    const Case cases[] = {
        {"E", "/A;/D;/A", "A D A"},
        {"E", "/A;;Missing;/K/K0", "A K0"},
        {"A", "child", "B Xa"},
        {"A", "children", "B Xa"},
        {"M", "adornments", "Pm"},
        {"GC", "children", ""},
        {"A", "descendants", "B C Xa Pa"},
        // The alias of K1 inside K is left out: its original is already listed.
        {"K", "descendants", "K0 K1 K2"},
        {"G", "descendent", "GC that(x) destination"},
        {"C", "ancestors", "B A"},
        {"K1", "siblings", "K0 K1 K2 HC"},
        {"root", "siblings", ""},
        {"K", "child[-1]", "HC"},
        {"K", "child[9]", ""},
        {"E", "children(/K)", "K0 K1 K2 HC"},
        {"E", "children(Missing)", ""},
        {"E", "'/D/E'", "E"},
        {"E", "/A/B", "B"},
        {"E", "/A/Missing", ""},
        // The argument names nothing, so nothing is looked up (Get finds the note).
        {"E", "that(x)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.context) + " " + c.address);
        MatchList matches;
        EXPECT_EQ(Labels(HTPath(c.address).All(notes.at(c.context), matches)), c.expected);
    }
    MatchList matches;
    // Get does not take the first note of a list; a list address names no single note.
    EXPECT_EQ(Label(HTPath("/A;/D").Get(notes["E"], matches)), "none");
}

TEST_F(HTPathTest, AllAndSelectionWalkTheWholeDocument)
{
    notes["M1"]->Select();
    // K0 joins M1 in the selection. It is selected second but listed first, so the result follows
    // the document and not the order of selecting.
    notes["K0"]->Select(true);
    MatchList matches;
    EXPECT_EQ(Labels(HTPath("selection").All(notes["E"], matches)), "K0 M1");
    const NodeVector all = HTPath("all").All(notes["E"], matches);
    // The root is left out of the answer, hence one less than the count of notes.
    EXPECT_EQ(all.size(), static_cast<size_t>(NoteCount() - 1));
    EXPECT_EQ(all.First(), notes["A"]);
    EXPECT_FALSE(all.HasNode(Root()));
}

// The chain starts with E and adds 6000 notes below it. From D that makes 6000 plus Xd, E and
// Café. Above the last note are 5999 deep notes, E and D, which is 6001, the root again not
// counted.
TEST_F(HTPathTest, DescendantsOfADeepTreeAreGatheredWithoutRecursion)
{
    constexpr size_t kDepth = 6000;
    std::vector<Node*> chain{notes["E"]};
    {
        // Gathers the reports of the 6000 new notes in one batch, which ends with this block,
        // before anything is counted.
        const StChanges scope(document.get());
        for (size_t i = 0; i < kDepth; ++i)
            chain.push_back(Make("deep", chain.back()));
    }
    // Xd, E, Café and the chain below E.
    EXPECT_EQ(HTPath::ChooseDescendants(notes["D"]).size(), kDepth + 3);
    EXPECT_EQ(HTPath::ChooseAncestors(chain.back()).size(), kDepth + 1);
}

TEST_F(HTPathTest, ExportModePassesOverNotesThatAreNotExported)
{
    // K1 is not exported; K2 has a child that is not exported either.
    notes["K1"]->SetBoolean("HTMLDontExport", true);
    // Not entered in the map, so the plain next of K2 shows as "other", whereas the export walk
    // passes over it to M.
    Node* hidden = Make("hiddenChild", notes["K2"]);
    hidden->SetBoolean("HTMLDontExport", true);
    struct Case {
        const char* context;
        const char* address;
        const char* exported;
        const char* plain;
    };
    const Case cases[] = {
        {"K0", "nextSibling", "K2", "K1"},
        {"K2", "prevSibling", "K0", "K1"},
        {"K0", "nextSiblingItem", "K1", "K1"},
        // Next passes over the note's own descendants only; Previous never passes over.
        {"K2", "next", "M", "other"},
        {"K0", "next", "none", "K1"},
        {"K2", "previous", "none", "K1"},
        {"K1", "previous", "K0", "K0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.context) + " " + c.address);
        EXPECT_EQ(Label(HTExportPath(c.address).Get(notes.at(c.context))), c.exported);
        EXPECT_EQ(Label(HTPath(c.address).Get(notes.at(c.context))), c.plain);
    }
    // Export indices count exported children alone. Without K1 the children are K0 and K2, so 1
    // gives K2 and -2 gives K0.
    EXPECT_EQ(Label(HTExportPath("").Child(notes["K"], 1)), "K2");
    EXPECT_EQ(Label(HTExportPath("").Child(notes["K"], -2)), "K0");
}

// Nesting has a limit, and going past it yields no note instead of running out of stack. Ten
// levels must still resolve, and 100000 calls or 200 nested lists must not.
TEST_F(HTPathTest, DeeplyNestedAddressesNameNothing)
{
    // For "this" and a depth of 2 this builds this(this(inner)). The closing parentheses are added
    // in one go, so the text is balanced.
    const auto nested = [](const std::string& call, int depth, const std::string& inner) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += call + "(";
        text += inner;
        text += std::string(static_cast<size_t>(depth), ')');
        return text;
    };
    MatchList matches;
    EXPECT_EQ(Label(HTPath(nested("this", 10, "/K/K1")).Get(notes["E"], matches)), "K1");
    EXPECT_EQ(Labels(HTPath(nested("this", 10, "/K/K1")).All(notes["E"], matches)), "K1");
    const std::string deep = nested("this", 100000, "/K/K1");
    EXPECT_EQ(HTPath(deep).Get(notes["E"], matches), nullptr);
    EXPECT_TRUE(HTPath(deep).All(notes["E"], matches).empty());
    std::string lists = "/K/K0";
    for (int i = 0; i < 200; ++i)
        lists = "[" + lists + ";/K/K1]";
    EXPECT_TRUE(HTPath(lists).All(notes["E"], matches).empty());
    // A shallow list still gathers, and nothing of the failed walk lingers.
    EXPECT_EQ(Labels(HTPath("[/K/K0;/K/K1]").All(notes["E"], matches)), "K0 K1");
}

TEST_F(HTPathTest, CreateAnswersAnExistingNoteAndMakesNothing)
{
    const int64_t before = NoteCount();
    MatchList matches;
    EXPECT_EQ(HTPath("/A/B/C").Create(notes["E"]), notes["C"]);
    // A plain name some note already bears answers that note, not a new child.
    EXPECT_EQ(HTPath("C").Create(notes["E"]), notes["C"]);
    // B is a plain note, not an agent. A path that already resolves is answered as it is, whatever
    // kind was asked for.
    EXPECT_EQ(HTPath("/A/B").CreateAgent(notes["E"], matches), notes["B"]);
    EXPECT_EQ(NoteCount(), before);
}

// A and the adornment band exist, so N1 and N2 are made. N1 goes between X and band: new notes
// follow the last child that is not an adornment, which keeps the adornments at the end.
TEST_F(HTPathTest, CreateMakesEveryMissingStepAfterTheLastNoteThatIsNoAdornment)
{
    const int64_t before = NoteCount();
    Node* made = HTPath("/A/N1/N2").Create(notes["E"]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "N2");
    Node* middle = made->Father();
    EXPECT_EQ(middle->Name(), "N1");
    EXPECT_EQ(middle->Father(), notes["A"]);
    EXPECT_EQ(middle->ElderBrother(), notes["Xa"]);
    EXPECT_EQ(middle->Brother(), notes["Pa"]);
    EXPECT_EQ(NoteCount(), before + 2);
    // Resolving the same path again must find the note just made and not a second one.
    EXPECT_EQ(HTPath("/A/N1/N2").Get(notes["root"]), made);

    Node* relative = HTPath("New/Deeper").Create(notes["D"]);
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(relative->Father()->Father(), notes["D"]);

    // An empty address has no step to name, yet Create still makes one child in the context note.
    // The agent, adornment and alias variants answer null for it, as a later test shows.
    Node* unnamed = HTPath("").Create(notes["M"]);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->Father(), notes["M"]);
}

// M already has a child named mark, but it is an adornment. Create passes over it and makes an
// ordinary note beside it with the same name, so a name match alone is not enough to reuse a
// child.
TEST_F(HTPathTest, AnAdornmentDoesNotCountAsTheNoteToCreate)
{
    Node* made = HTPath("mark").Create(notes["M"]);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, notes["Pm"]);
    EXPECT_FALSE(made->IsAdornment());
    EXPECT_EQ(made->Father(), notes["M"]);
    EXPECT_EQ(made->Name(), "mark");
}

TEST_F(HTPathTest, AgentsAdornmentsAndAliasesAreMadeAlongThePath)
{
    MatchList matches;
    Node* agent = HTPath("/Agents/Watch").CreateAgent(notes["E"], matches);
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->IsAgent());
    // Steps made on the way take the requested kind too, so the container Agents is an agent just
    // like Watch.
    EXPECT_TRUE(agent->Father()->IsAgent());
    EXPECT_EQ(agent->Father()->Name(), "Agents");

    Node* adornment = HTPath("/K/Band").CreateAdornment(notes["E"], matches);
    ASSERT_NE(adornment, nullptr);
    EXPECT_TRUE(adornment->IsAdornment());
    EXPECT_EQ(adornment->Name(), "Band");
    // Unlike an ordinary new note, an adornment goes to the very end of the children.
    EXPECT_EQ(notes["K"]->YoungestSon(), adornment);

    Node* alias = HTPath("/G/Elsewhere").CreateAlias(notes["E"], matches);
    ASSERT_NE(alias, nullptr);
    EXPECT_TRUE(alias->IsAlias());
    EXPECT_EQ(alias->GetOriginal(), notes["E"]);
    // The path decides where the alias goes, but its name comes from the context note it stands
    // for, so "Elsewhere" does not appear as a name.
    EXPECT_EQ(alias->Name(), "E");
    EXPECT_EQ(alias->Father(), notes["G"]);

    EXPECT_EQ(HTPath("").CreateAgent(notes["E"], matches), nullptr);
    EXPECT_EQ(HTPath("").CreateAdornment(notes["E"], matches), nullptr);
    EXPECT_EQ(HTPath("").CreateAlias(notes["E"], matches), nullptr);
    // The root cannot be the original of an alias, even though the path itself could be made.
    EXPECT_EQ(HTPath("/G/Root alias").CreateAlias(Root(), matches), nullptr);
}

TEST_F(HTPathTest, DeleteAnswersWhetherTheAddressNamedANote)
{
    const int64_t before = NoteCount();
    EXPECT_FALSE(HTPath("/K/Missing").Delete(notes["E"]));
    EXPECT_EQ(NoteCount(), before);

    // K0 is protected, so Delete leaves it in place and still answers true: the result says that
    // the address named a note, not that the note went away.
    notes["K0"]->SetBoolean("DoNotDelete", true);
    EXPECT_TRUE(HTPath("/K/K0").Delete(notes["E"]));
    EXPECT_FALSE(notes["K0"]->IsHidden());

    EXPECT_TRUE(HTPath("/K/K1").Delete(notes["E"]));
    // Deleting hides the note and does not destroy it, so the pointer can still be read here,
    // while addresses no longer lead to it.
    EXPECT_TRUE(notes["K1"]->IsHidden());
    EXPECT_EQ(HTPath("/K/K1").Get(notes["E"]), nullptr);
}

// A compiler whose every action renames the note it runs for, as a container's OnAdd
// may do to a note made inside it.
class RenamingCompiler : public ActionCompiler {
public:
    std::unique_ptr<Action> Compile(std::string_view) override { return std::make_unique<Renaming>(); }
    std::unique_ptr<AAValue> Parse(std::string_view, bool) override { return nullptr; }

private:
    class Renaming : public Action {
    public:
        // Changes the name as a side effect of the note being added, so a walk that looked for the
        // step by name afterwards would not find it.
        void Apply(Node* node, MatchList&) override { node->SetName(node->Name() + " renamed"); }
        bool IsValid(const Node*, MatchList&) override { return true; }
    };
};

TEST_F(HTPathTest, ANoteRenamedAsItIsMadeKeepsThePathsNameAndTheWalkGoesOn)
{
    // Declared before the scope object that installs it, so it is destroyed after the installation
    // has ended.
    RenamingCompiler compiler;
    const ScopedActionCompiler installed(compiler);
    // The compiler ignores this text; setting it is what gives K an action to run when Made is
    // added.
    notes["K"]->Set("OnAdd", "rename");
    Node* made = HTPath("/K/Made/Deeper").Create(notes["E"]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Deeper");
    ASSERT_NE(made->Father(), nullptr);
    EXPECT_EQ(made->Father()->Name(), "Made");
    EXPECT_EQ(made->Father()->Father(), notes["K"]);
    EXPECT_EQ(HTPath("/K/Made/Deeper").Get(notes["E"]), made);
}

// Steps answered by the note index's child table must be the ones a walk of the children
// gives, whatever changed since the table was last rebuilt.
class HTPathChildTableTest : public NoteTreeTest {
protected:
    // One check of the index against the tree. The change may be empty, and then the step is
    // resolved with a table that is up to date.
    struct Case {
        const char* what;
        // Fills the container; the table is rebuilt after it.
        std::function<void(Node* container)> fill;
        // Changes the tree after the rebuild; the step is resolved after it.
        std::function<void(Node* container)> change;
        const char* step;
    };

    // The null elder brother puts the new note before the existing children, where it must win
    // over a namesake already in the table.
    Node* MakeFirst(std::string_view name, Node* parent) { return Node::Create(name, parent, nullptr, 0, 0); }

    // The first child bearing the name, found by reading every child's name.
    static Node* Walked(const Node* container, std::string_view name)
    {
        for (Node* child = container->Son(); child; child = child->Brother())
            if (child->Name() == name)
                return child;
        return nullptr;
    }

    // Fills a container, rebuilds the table, changes the tree, then resolves the step twice: once
    // with whatever the change left of the table and once after another rebuild. The number gives
    // each container its own name, so the path to it is unambiguous.
    void Check(const Case& c, int number)
    {
        SCOPED_TRACE(c.what);
        const std::string name = "Case" + std::to_string(number);
        Node* container = Make(name);
        c.fill(container);
        document->GetIndex()->UpdateIfNeeded();
        // Proves that the table is current before the change. If it were already out of date, the
        // lookup after the change would test less than intended.
        ASSERT_FALSE(document->GetIndex()->NeedsUpdate());
        if (c.change)
            c.change(container);
        // The expected note is worked out by walking the children after the change, so the table
        // of cases needs no answers and a null result is checked like any other.
        Node* expected = Walked(container, c.step);
        EXPECT_EQ(HTPath("/" + name + "/" + c.step).Get(Root()), expected);
        document->GetIndex()->UpdateIfNeeded();
        EXPECT_EQ(HTPath("/" + name + "/" + c.step).Get(Root()), expected);
    }
};

TEST_F(HTPathChildTableTest, StepsFindTheFirstChildOfTheNameAsAWalkDoes)
{
    // Holds the originals of the aliases and serves as source or target of moves, so notes with
    // the same name also exist outside the container being checked.
    Node* elsewhere = Make("Elsewhere");
    Node* far = Make("Same", elsewhere);
    const Case cases[] = {
        {"duplicate names among siblings",
            [&](Node* container) {
                Make("Other", container);
                Make("Same", container);
                Make("Same", container);
            },
            nullptr, "Same"},
        {"the first of two renamed away",
            [&](Node* container) {
                Make("Same", container);
                Make("Same", container);
            },
            [](Node* container) { container->Son()->SetName("Renamed"); }, "Same"},
        {"a later sibling renamed to the name",
            [&](Node* container) {
                Make("Same", container);
                Make("Before", container);
            },
            [&](Node* container) {
                // The note must be fetched under its old name before it is renamed. Moving it to
                // the front then makes it the first Same, ahead of the one the rebuild had
                // recorded.
                Node* before = Walked(container, "Before");
                before->SetName("Same");
                NodePosition(before).DoMoveTo(container, static_cast<Node*>(nullptr));
            },
            "Same"},
        {"a note of the name moved in first",
            [&](Node* container) { Make("Same", container); },
            [&](Node* container) { NodePosition(far).DoMoveTo(container, static_cast<Node*>(nullptr)); }, "Same"},
        {"the only note of the name moved out",
            [&](Node* container) { Make("Gone", container); },
            [&](Node* container) { NodePosition(Walked(container, "Gone")).DoMoveTo(elsewhere, far); }, "Gone"},
        {"the first of two destroyed",
            [&](Node* container) {
                Make("Same", container);
                Make("Same", container);
            },
            [](Node* container) { delete container->Son(); }, "Same"},
        {"the first of two hidden",
            [&](Node* container) {
                Make("Same", container);
                Make("Same", container);
            },
            [](Node* container) { container->Son()->Hide(); }, "Same"},
        {"a hidden note destroyed",
            [&](Node* container) {
                // The hidden note is destroyed after the rebuild, so the index must hold no
                // pointer to it when the step is resolved.
                Make("Same", container)->Hide();
                Make("Same", container);
            },
            [](Node* container) { delete container->Son(); }, "Same"},
        {"an alias before its namesake",
            [&](Node* container) {
                Node* original = Make("Original", elsewhere);
                NodeMaker(Root()).MakeAlias(original, container, nullptr);
                Make("Original", container);
            },
            nullptr, "Original"},
        {"an alias made first after the rebuild",
            [&](Node* container) { Make("Far", container); },
            [&](Node* container) {
                // Made after the rebuild, so neither the original nor its alias was there when the
                // table was built, and the alias now stands before the child already recorded as
                // Far.
                Node* original = Make("Far", elsewhere);
                NodeMaker(Root()).MakeAlias(original, container, nullptr);
            },
            "Far"},
        {"an alias renamed through its original",
            [&](Node* container) {
                // The alias has no rename of its own. Changing the original's name changes the
                // alias's too, so the step's answer in this container shifts through an edit made
                // in another one.
                Node* original = Make("Before", elsewhere);
                Make("Same", container);
                NodeMaker(Root()).MakeAlias(original, container, nullptr);
            },
            [&](Node* container) { Walked(container, "Before")->GetOriginal()->SetName("Same"); }, "Same"},
        {"a note made first after the rebuild",
            [&](Node* container) { Make("Same", container); },
            [&](Node* container) { MakeFirst("Same", container); }, "Same"},
        {"no child of the name",
            [&](Node* container) { Make("Same", container); },
            nullptr, "Missing"},
    };
    int number = 0;
    for (const Case& c : cases)
        Check(c, number++);
}

} // namespace
