/*
 * Checks the attributes whose values come from a note's place in the tree, its kind, its text or
 * its prototype instead of plain storage. Most are read in two ways: Get answers a Value kept in a
 * slot, whose predecessor goes to the document's recycling pool, while typed reads such as
 * GetString compute the result directly. Writing such an attribute acts on the note: it moves it,
 * renames it, replaces its text or changes its prototype. The fixture supplies a document with an
 * empty tree, and Make adds notes to it.
 */
#include "model/attributes/TreeAttributes.h"

#include "graphics/styledtext/RTFWriter.h"
#include "graphics/styledtext/StyledText.h"

#include "model/attributes/Props.h"
#include "model/attributes/Value.h"
#include "model/attributes/ValueRecyclingPool.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeText.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/model/attributes/TestNoteKinds.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Type = AttributeType::Type;

// A document that records the notes it is told were renamed.
class RenameRecordingHypertext : public Hypertext {
public:
    // Passes the call on after recording it, so the document still does its normal work on a
    // rename.
    void Renamed(Node* node) override
    {
        renamed.push_back(node);
        Hypertext::Renamed(node);
    }

    std::vector<Node*> renamed;
};

class TreeAttributesTest : public ::testing::Test {
protected:
    TreeAttributesTest() : object(new FakeVylDocument()), document(new RenameRecordingHypertext())
    {
        Props& props = *document->AttributeStorage();
        props.CreateBasicAttribute("Status", "User", true, Type::kString);
        // Differs from Status only in that it cannot be inherited, which lets a test tell the two
        // apart in LocalAttributes.
        props.CreateBasicAttribute("TestPrivate", "User", true, Type::kString)->CanInherit(false);
        document->SetDocument(object);
    }

    // Work that a test left on the main queue runs while the document still exists. Destroying the
    // document can queue more, so the queue is run again before the fixture's other members go.
    ~TreeAttributesTest() override
    {
        platform::MainQueue::RunPending();
        document.reset();
        platform::MainQueue::RunPending();
    }

    // A note made as the last child of the parent (the root when none).
    template <class Kind = Node> Node* Make(std::string_view name, Node* parent = nullptr)
    {
        Node* container = parent ? parent : document->Root();
        // The parent's youngest son is passed as the sibling to follow, so notes line up in the
        // order they are made. Tests of order and of SiblingOrder rely on this.
        auto* note = new Kind(name, container, container->YoungestSon(), 0, 0);
        note->Initialize();
        return note;
    }

    Attribute* Definition(std::string_view name) const
    {
        return document->AttributeStorage()->GetAttribute(name);
    }
    // Tests compare this with an earlier count, not with a fixed size, since setup may already
    // have filled the pool.
    size_t Pending() const { return document->ValuePool()->PoolSize(); }

    // Declared before document and so destroyed after it, which keeps the object alive while the
    // document is torn down.
    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<RenameRecordingHypertext> document;
};

// Splits a list joined with semicolons into a set, so comparisons ignore order and repeats.
// "a;b;a" gives a and b, and empty text gives an empty set.
std::set<std::string> Items(const std::string& joined)
{
    std::set<std::string> items;
    std::istringstream in(joined);
    for (std::string item; std::getline(in, item, ';');)
        items.insert(item);
    return items;
}

TEST_F(TreeAttributesTest, PathAndContainerNameTheNotesPlace)
{
    Node* a = Make("A");
    Node* b = Make("B", a);
    Node* c = Make("C", b);
    struct Case {
        const Node* note;
        const char* path;
        const char* container;
    };
    // The root's path is "/" but it has no container, so that text is empty. A top-level note has
    // "/" as its container, and deeper ones have their parent's path without a slash at the end.
    const Case cases[] = {
        {document->Root(), "/", ""},
        {a, "/A", "/"},
        {b, "/A/B", "/A"},
        {c, "/A/B/C", "/A/B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.note->GetString("Path"), c.path);
        EXPECT_EQ(c.note->Get("Path")->AsString(), c.path);
        EXPECT_EQ(c.note->GetString("Container"), c.container);
        EXPECT_EQ(c.note->Get("Container")->AsString(), c.container);
    }
    // Asked without a note, the definition still answers a value, here with empty text.
    EXPECT_EQ(Definition("Path")->ValueFor(nullptr)->AsString(), "");
}

TEST_F(TreeAttributesTest, AnUnchangedPathKeepsTheSlotsValue)
{
    Node* a = Make("A");
    const Value* first = a->Get("Path");
    const size_t pending = Pending();
    // The same pointer means that no new value was made, so nothing was retired to the pool
    // either.
    EXPECT_EQ(a->Get("Path"), first);
    EXPECT_EQ(Pending(), pending);
    a->SetName("Renamed");
    // Counted again after the rename, because SetName may add to the pool itself. The difference
    // of one below is then due to the read alone.
    const size_t beforeChange = Pending();
    EXPECT_EQ(a->Get("Path")->AsString(), "/Renamed");
    EXPECT_EQ(Pending(), beforeChange + 1);
}

// Both notes are read through the same slot, so reading b's text replaces the value made for a.
// The earlier value is not deleted at once but waits in the pool.
TEST_F(TreeAttributesTest, TextReadsHandTheEarlierValueToTheRecyclingPool)
{
    Node* a = Make("A");
    Node* b = Make("B");
    NodeText(a).SetText("alpha");
    NodeText(b).SetText("beta");
    const Value* first = a->Get("Text");
    EXPECT_EQ(first->AsString(), "alpha");
    const size_t pending = Pending();
    const Value* second = b->Get("Text");
    // The first value is still held by the pool, so its address cannot have been reused for the
    // second and comparing the pointers is meaningful.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->AsString(), "beta");
    EXPECT_EQ(Pending(), pending + 1);
    // Typed reads compute on the stack: the slot and the pool are left alone.
    EXPECT_EQ(a->GetString("Text"), "alpha");
    // Text that is not a number reads as 0.
    EXPECT_EQ(a->GetLong("Text"), 0);
    EXPECT_EQ(Pending(), pending + 1);
}

TEST_F(TreeAttributesTest, TextWritesReplaceAndRemovalEmptiesThePlainText)
{
    Node* a = Make("A");
    a->Set("Text", "first line");
    EXPECT_EQ(NodeText(a).GetText(), "first line");
    EXPECT_EQ(a->GetString("Text"), "first line");
    a->Remove("Text");
    EXPECT_EQ(NodeText(a).GetText(), "");
}

// Writing the characters a rich text already shows must not uncover the plain text kept
// from before it.
TEST_F(TreeAttributesTest, WritingTheCharactersOfTheRichTextKeepsThem)
{
    Node* a = Make("A");
    NodeText text(a);
    text.SetText("older plain text");
    text.SetRTF(RTFWriter::Write(StyledText("rich words", CharacterStyle())));
    // Checked first because the write below must find the rich text in force; otherwise the older
    // plain text would be what it replaces.
    ASSERT_EQ(text.GetText(), "rich words");
    a->Set("Text", "rich words");
    EXPECT_EQ(text.GetText(), "rich words");
    EXPECT_EQ(a->GetString("Text"), "rich words");
}

TEST_F(TreeAttributesTest, WritingPrototypeFindsTheNoteByName)
{
    struct Case {
        const char* written;
        const char* expected;
    };
    // Each case starts from a note whose prototype is "Task".
    const Case cases[] = {
        {"", ""},
        {"Task", "Task"},
        {"Plain", "Plain"},
        {"Person", "Person"},
        {"Nobody", "Task"},
    };
    Node* task = Make("Task");
    task->SetBoolean("IsPrototype", true);
    // An ordinary note with the same name comes first on purpose, so that taking the first match
    // would pick the wrong one.
    Make("Person");
    Node* person = Make("Person");
    person->SetBoolean("IsPrototype", true);
    Node* plain = Make("Plain");
    Node* note = Make("Note");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // Puts the starting prototype back, since the previous case changed it. This is what makes
        // "Nobody" show Task: an unknown name leaves the prototype alone, while empty text clears
        // it.
        note->SetPrototype(task, true);
        note->Set("Prototype", c.written);
        EXPECT_EQ(note->GetString("Prototype"), c.expected);
        EXPECT_EQ(note->Get("Prototype")->AsString(), c.expected);
    }
    note->Set("Prototype", "Person");
    // The prototype of that name wins over an ordinary note that comes first.
    EXPECT_EQ(note->GetPrototype(), person);
    // A note not marked as a prototype is accepted when no marked note has the name.
    note->Set("Prototype", "Plain");
    EXPECT_EQ(note->GetPrototype(), plain);
    note->Remove("Prototype");
    EXPECT_EQ(note->GetPrototype(), nullptr);
}

TEST_F(TreeAttributesTest, SiblingOrderCountsEverySibling)
{
    Node* container = Make("Box");
    Node* first = Make("First", container);
    Node* adornment = Make<TestAdornment>("Band", container);
    Node* third = Make("Third", container);
    EXPECT_EQ(first->GetLong("SiblingOrder"), 1);
    // Positions start at 1, and an adornment takes one like any other note. Third is therefore 3
    // although only one ordinary note precedes it.
    EXPECT_EQ(adornment->GetLong("SiblingOrder"), 2);
    EXPECT_EQ(third->GetLong("SiblingOrder"), 3);
    EXPECT_EQ(third->Get("SiblingOrder")->AsLong(), 3);
    EXPECT_EQ(container->Get("SiblingOrder")->AsLong(), 1);
}

// Walks from the first son through each brother, so the names come in sibling order; a parent
// without children gives an empty list.
std::vector<std::string> ChildNames(const Node* parent)
{
    std::vector<std::string> names;
    for (const Node* child = parent->Son(); child; child = child->Brother())
        names.push_back(child->Name());
    return names;
}

// The number written is the position the note ends up in, counted from 1. From a b c d e, writing
// 4 to c gives a b d c e. Numbers below 1 mean the front, and those past the last sibling mean the
// end.
TEST_F(TreeAttributesTest, WritingSiblingOrderMovesAmongSiblingsAndKeepsTheMapPlace)
{
    struct Case {
        const char* label;
        int64_t written;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"to the front", 1, {"c", "a", "b", "d", "e"}},
        {"zero: the front", 0, {"c", "a", "b", "d", "e"}},
        {"negative: the front", -4, {"c", "a", "b", "d", "e"}},
        {"one earlier", 2, {"a", "c", "b", "d", "e"}},
        {"its own place", 3, {"a", "b", "c", "d", "e"}},
        {"one later", 4, {"a", "b", "d", "c", "e"}},
        {"the end", 5, {"a", "b", "d", "e", "c"}},
        {"beyond the end", 40, {"a", "b", "d", "e", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a container of its own, so c starts at position 3 whatever the earlier
        // cases did.
        Node* container = Make(c.label);
        Node* moved = nullptr;
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            Node* note = Make(name, container);
            moved = std::string_view(name) == "c" ? note : moved;
        }
        // Set before the move, so the check at the end shows that reordering leaves the map
        // position alone.
        moved->SetDouble("Xpos", 7);
        EXPECT_EQ(moved->GetLong("SiblingOrder"), 3);
        moved->SetLong("SiblingOrder", c.written);
        EXPECT_EQ(ChildNames(container), c.order);
        EXPECT_EQ(moved->GetDouble("Xpos"), 7);
    }
}

TEST_F(TreeAttributesTest, WritingContainerMovesToTheEndOfThatContainer)
{
    Node* a = Make("A");
    Node* b = Make("B");
    Node* inB = Make("inB", b);
    Node* note = Make("note", a);
    Node* child = Make("child", note);
    struct Case {
        const char* label;
        const char* path;
        std::string container;
    };
    // The cases build on each other: each starts where the one before left the note. The paths
    // "/B/note/child" and "/B/note" name the note's own child and the note itself only because the
    // first case moved it into B.
    const Case cases[] = {
        {"into B, after its last child", "/B", "/B"},
        {"into its own child: nothing", "/B/note/child", "/B"},
        {"into itself: nothing", "/B/note", "/B"},
        {"a missing path is made", "/C/D", "/C/D"},
        {"empty text: the top level", "", "/"},
        {"empty text at the top level: nothing", "", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        note->Set("Container", c.path);
        EXPECT_EQ(note->GetString("Container"), c.container);
        // The child travels with its note in every case, and a refused move into the child must
        // not break the link.
        EXPECT_EQ(child->Father(), note);
    }
    // Brings the note back from the top level. It lands behind inB, which was there before.
    note->Set("Container", "/B");
    EXPECT_EQ(ChildNames(b), (std::vector<std::string>{"inB", "note"}));
    EXPECT_EQ(inB->Father(), b);
    note->Remove("Container");
    EXPECT_EQ(note->Father(), document->Root());
    // Removing the attribute acts like writing empty text: the note goes to the end of the top
    // level.
    EXPECT_EQ(document->Root()->YoungestSon(), note);
}

TEST_F(TreeAttributesTest, KindTestsAnswerTheNotesKindWhateverIsWritten)
{
    Node* plain = Make("Plain");
    Node* agent = Make<TestAgent>("Agent");
    Node* adornment = Make<TestAdornment>("Band");
    struct Case {
        const Node* note;
        const char* attribute;
        bool expected;
    };
    const Case cases[] = {
        {plain, "IsAlias", false},
        {plain, "IsAgent", false},
        {plain, "IsAdornment", false},
        {agent, "IsAgent", true},
        {agent, "IsAdornment", false},
        {adornment, "IsAdornment", true},
        {adornment, "IsAgent", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.note->Name()) + " " + c.attribute);
        // Writes the opposite of the right answer, so a stored value that got through to a read
        // would show. The cast is needed because the table holds the notes as const.
        const_cast<Node*>(c.note)->SetBoolean(c.attribute, !c.expected);
        // The note answers this definition with a value of its own even though the kind is not
        // stored.
        EXPECT_NE(c.note->DoGetImmediate(Definition(c.attribute)), nullptr);
        EXPECT_EQ(c.note->GetBoolean(c.attribute), c.expected);
        EXPECT_EQ(c.note->Get(c.attribute)->AsBoolean(), c.expected);
    }
    EXPECT_FALSE(Definition("IsAgent")->ValueFor(nullptr)->AsBoolean());
}

// Unlike the kind tests above, this attribute keeps what is written to it.
TEST_F(TreeAttributesTest, IsPrototypeStoresTheFlag)
{
    Node* note = Make("Note");
    note->SetBoolean("IsPrototype", true);
    EXPECT_TRUE(note->GetBoolean("IsPrototype"));
    note->SetBoolean("IsPrototype", false);
    EXPECT_FALSE(note->GetBoolean("IsPrototype"));
}

TEST_F(TreeAttributesTest, LocalAttributesListWhatTheNoteSetsItself)
{
    Node* note = Make("Note");
    // Looks for single names instead of comparing the whole list, because a new note may set other
    // attributes itself.
    EXPECT_FALSE(Items(note->GetString("LocalAttributes")).contains("Status"));
    note->Set("Status", "open");
    note->Set("TestPrivate", "kept");
    const std::set<std::string> local = Items(note->GetString("LocalAttributes"));
    EXPECT_TRUE(local.contains("Status"));
    // Not inheritable, so not among what a prototype could pass on.
    EXPECT_FALSE(local.contains("TestPrivate"));
    EXPECT_EQ(Items(note->Get("LocalAttributes")->AsString()), local);
    // A value equal to the default counts as none.
    note->Set("Status", "");
    EXPECT_FALSE(Items(note->GetString("LocalAttributes")).contains("Status"));
}

TEST_F(TreeAttributesTest, RenamingTellsTheDocument)
{
    Node* note = Make("Old");
    // Creating the note may already have reported a name, so the record is emptied before
    // counting.
    document->renamed.clear();
    note->SetName("New");
    EXPECT_EQ(note->Name(), "New");
    ASSERT_EQ(document->renamed.size(), 1u);
    EXPECT_EQ(document->renamed.front(), note);
    // Removing the name restores the default one and counts as a rename, hence the second entry.
    note->Remove("Name");
    EXPECT_EQ(note->Name(), note->DefaultName());
    EXPECT_EQ(document->renamed.size(), 2u);
}

} // namespace
