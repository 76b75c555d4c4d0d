/*
 * Checks NodeFacade as a guard in front of a note: with a null note or a closing document reads
 * give defaults and writes do nothing, otherwise they reach the note. The later tests follow its
 * walks over children, siblings, adornments and prototypes. Null facades lead to the shared
 * NotANode object and need no document; the other tests use a fixture that registers attributes
 * and colours before a note is made.
 */
#include "tests/model/notes/NotesFixture.h"

#include "app/preferences/Prefs.h"
#include "foundation/time/STime.h"
#include "graphics/PColor.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Dictionary.h"
#include "model/attributes/Value.h"
#include "model/links/Link.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NotANode.h"
#include "tests/support/TestLinks.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Type = AttributeType::Type;

// A note that stands for an adornment among its siblings.
class TestAdornment : public Node {
public:
    using Node::Node;
    // The sole difference from a plain note, so the adornment walks below rest on this answer
    // alone.
    bool IsAdornment() const override { return true; }
};

class NodeFacadeTest : public NotesTest {
protected:
    NodeFacadeTest()
    {
        const AttributeInfo info(document.get());
        info.CreateBasicAttribute("Score", "User", true, Type::kNumber);
        info.CreateBasicAttribute("Count", "User", true, Type::kNumber);
        info.CreateBasicAttribute("Due", "User", true, Type::kDate);
        info.CreateBasicAttribute("Info", "User", true, Type::kDictionary);
        // The default is given by name before the table knows that name, so the colour has to be
        // looked up later. Cool is not the default, so a result shows which of the two was
        // reached.
        info.SetDefault("Color", "warm");
        document->GetColorTable().Add("warm", PColor(100, 200, 300), false);
        document->GetColorTable().Add("cool", PColor(7, 8, 9), false);
    }

    // Links the prototype to the note directly, as a document read from a file does.
    void LinkPrototype(Node* prototype, Node* note)
    {
        MakeLink(prototype, note, Link::kPrototypeType);
    }

    static std::vector<std::string> Names(const NodeVector& notes)
    {
        std::vector<std::string> names;
        for (Node* note : notes)
            names.push_back(NodeFacade(note).Name());
        return names;
    }
};

TEST(NullNoteFacadeTest, AMissingNoteAnswersTheDefaults)
{
    const NodeFacade none(nullptr);
    // Null is replaced by the NotANode object, so comparing the converted pointer with null does
    // not find a missing note; Valid does.
    EXPECT_EQ(static_cast<Node*>(none), NotANode::Get());
    EXPECT_FALSE(none.Valid());
    struct Case {
        const char* getter;
        bool holds;
    };
    // The getters run while the table is built, and the loop merely reports them. Pointers come in
    // two kinds: Root, Father, Son and GetPrototype give null, while GetRoot, GetOriginal and
    // EldestBrother give the NotANode object, so a null check does not suit both.
    const Case cases[] = {
        {"Name", none.Name().empty()},
        {"DisplayName", none.DisplayName().empty()},
        {"GetString", none.GetString("Name").empty()},
        {"GetDouble", none.GetDouble("Xpos") == 0.0},
        {"GetLong", none.GetLong("ID") == 0},
        {"GetUnsignedLong", none.GetUnsignedLong("ID") == 0},
        {"GetBoolean", !none.GetBoolean("Lock")},
        {"GetColor", none.GetColor("Color") == PColor::Black()},
        {"GetDate", none.GetDate("Modified").IsNever()},
        {"Modified", none.Modified().IsNever()},
        {"GetDictionary", none.GetDictionary("Info") == nullptr},
        {"GetValue", none.GetValue(nullptr) == nullptr},
        {"GetHypertext", none.GetHypertext() == nullptr},
        {"GetDocument", none.GetDocument() == nullptr},
        {"GetDocumentID", none.GetDocumentID().empty()},
        {"Root", none.Root() == nullptr},
        {"Sentinel", none.Sentinel() == nullptr},
        {"Son", none.Son() == nullptr},
        {"Father", none.Father() == nullptr},
        {"GetPrototype", none.GetPrototype() == nullptr},
        {"GetRoot", none.GetRoot() == NotANode::Get()},
        {"GetOriginal", none.GetOriginal() == NotANode::Get()},
        {"EldestBrother", none.EldestBrother() == NotANode::Get()},
        {"GetPreferences", none.GetPreferences() == &Prefs::NoPreference()},
        {"IsAgent", !none.IsAgent()},
        {"IsRoot", !none.IsRoot()},
        {"IsHidden", !none.IsHidden()},
        {"IsContainer", !none.IsContainer()},
        {"CanReceiveChildren", !none.CanReceiveChildren()},
        {"NextAdornment", none.NextAdornment() == nullptr},
        {"Children", none.Children().empty()},
        {"Collect", none.Collect([](Node*) { return true; }).empty()},
        {"ChildNamed", none.ChildNamed("x") == nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getter);
        EXPECT_TRUE(c.holds);
    }
    std::vector<Node*> visited;
    // The walk includes the note it starts from, so the callback is called once even here, with
    // the NotANode object.
    none.EnumerateWithSelf([&visited](Node* note) { visited.push_back(note); });
    EXPECT_EQ(visited, std::vector<Node*>{NotANode::Get()});
}

TEST(NullNoteFacadeTest, WritesToAMissingNoteChangeNothing)
{
    NodeFacade none(nullptr);
    none.Set(nullptr, Value::ForString("freed, not kept"));
    none.SetString("Name", "x");
    none.SetBoolean("Lock", true);
    none.SetDouble("Xpos", 3);
    none.SetLong("ID", 4);
    none.SetTime("Modified", STime());
    none.SetColor("Color", PColor::White());
    none.SetColor("Color", "red");
    none.SetDictionary("Info", Dictionary());
    none.ToggleBoolean("Lock");
    none.Remove("Name");
    none.SetPrototype(nullptr, false);
    none.HasBeenModified();
    // The typed arguments pick the two overloads of Changed, one taking an integer and one an
    // attribute.
    none.Changed(uint64_t{0x1});
    none.Changed(static_cast<const Attribute*>(nullptr));
    EXPECT_TRUE(none.GetString("Name").empty());
    EXPECT_FALSE(none.GetBoolean("Lock"));
    // The NotANode object is shared, so a write that got through would show up for other null
    // facades too.
    EXPECT_EQ(NotANode::Get()->Name(), "not a node");
}

TEST_F(NodeFacadeTest, WritesAndReadsByNameThroughTheNote)
{
    NodeFacade note(Make("note"));
    note.SetString("Name", "renamed");
    note.SetDouble("Score", 2.5);
    note.SetLong("Count", -7);
    note.SetBoolean("Lock", true);
    // Given as b;a and read back as a;b: the order in which a set is written is not kept.
    note.SetSet("Tags", "b;a");
    note.SetColor("Color", "cool");
    const STime due = STime::Never();
    note.SetTime("Due", due);
    Dictionary info;
    info.Set("key", "value");
    note.SetDictionary("Info", info);
    // Score is a number and does not take a dictionary; the 2.5 written before is still there at
    // the later check.
    note.SetDictionary("Score", info);
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[]
        = {{"Name", "renamed"}, {"Score", "2.5"}, {"Count", "-7"}, {"Lock", "true"}, {"Tags", "a;b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(note.GetString(c.name), c.text);
    }
    EXPECT_EQ(note.GetDouble("Score"), 2.5);
    EXPECT_EQ(note.GetLong("Count"), -7);
    EXPECT_TRUE(note.IsLocked());
    EXPECT_EQ(note.GetColor("Color"), PColor(7, 8, 9));
    EXPECT_EQ(note.GetDate("Due"), due);
    ASSERT_NE(note.GetDictionary("Info"), nullptr);
    EXPECT_EQ(*note.GetDictionary("Info"), info);
    EXPECT_EQ(note.GetDouble("Score"), 2.5);
    note.ToggleBoolean("Lock");
    EXPECT_FALSE(note.GetBoolean("Lock"));
    note.Remove("Score");
    EXPECT_EQ(note.GetDouble("Score"), 0.0);
    EXPECT_EQ(note.GetDocument(), object.get());
    EXPECT_EQ(note.GetDocumentID(), "fake");
}

TEST_F(NodeFacadeTest, AClosingDocumentAnswersDefaultsAndIgnoresWrites)
{
    Node* raw = Make("kept");
    NodeFacade note(raw);
    // The facade was made while the document was open, so validity is checked at each use and not
    // once in the constructor.
    document->WillClose();
    EXPECT_FALSE(note.Valid());
    EXPECT_TRUE(note.Name().empty());
    note.SetString("Name", "changed");
    note.Set(AttributeInfo(document.get()).GetAttribute("Name"), Value::ForString("changed"));
    // Read from the note itself, since the facade would answer an empty name whether or not the
    // writes had got through.
    EXPECT_EQ(raw->Name(), "kept");
}

TEST_F(NodeFacadeTest, ChildrenAndDescendantsInTheirOrders)
{
    Node* parent = Make("parent");
    Node* first = Make("first", parent);
    Node* inner = Make("inner", first);
    Node* second = Make("second", parent, first);
    // A sibling of parent, there to catch a walk that runs on past the subtree.
    Make("after");
    const NodeFacade facade(parent);
    EXPECT_EQ(Names(facade.Children()), (std::vector<std::string>{"first", "second"}));
    // Both walks are in preorder, so inner comes between first and second. Collect leaves out the
    // starting note, and EnumerateWithSelf puts it first.
    EXPECT_EQ(Names(facade.Collect([](Node*) { return true; })),
        (std::vector<std::string>{"first", "inner", "second"}));
    NodeVector visited;
    facade.EnumerateWithSelf([&visited](Node* note) { visited.Add(note); });
    EXPECT_EQ(Names(visited), (std::vector<std::string>{"parent", "first", "inner", "second"}));
    visited.clear();
    NodeFacade(inner).EnumerateWithSelf([&visited](Node* note) { visited.Add(note); });
    EXPECT_EQ(Names(visited), std::vector<std::string>{"inner"});
    EXPECT_EQ(facade.ChildNamed("second"), second);
    EXPECT_EQ(facade.ChildNamed("Second"), nullptr);
    EXPECT_TRUE(NodeFacade(inner).IsDescendedFrom(parent));
    // A note counts as descended from itself, so a caller that means a true ancestor has to
    // compare the two first.
    EXPECT_TRUE(NodeFacade(inner).IsDescendedFrom(inner));
    EXPECT_FALSE(NodeFacade(parent).IsDescendedFrom(inner));
    EXPECT_EQ(NodeFacade(second).EldestBrother(), first);
    EXPECT_TRUE(facade.IsContainer());
    EXPECT_FALSE(NodeFacade(second).IsContainer());
}

TEST_F(NodeFacadeTest, YoungestSonNotAdornmentStopsBeforeTheFirstAdornment)
{
    struct Case {
        const char* label;
        std::vector<bool> adornments;
        int answer;
    };
    // The walk stops at the first adornment. With false, false, true the answer is child 1; with
    // true, false, false it is null although two notes follow, so the answer is the last note of
    // all only where adornments stand behind the notes.
    const Case cases[] = {
        {"two notes then an adornment", {false, false, true}, 1},
        {"an adornment first", {true, false, false}, -1},
        {"no adornment", {false, false}, 1},
        {"no children", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Node* container = Make("container");
        std::vector<Node*> children;
        for (bool adornment : c.adornments) {
            Node* after = children.empty() ? nullptr : children.back();
            children.push_back(adornment ? new TestAdornment("a", container, after, 0, 0)
                                         : Node::Create("n", container, after, 0, 0));
        }
        Node* expected = c.answer < 0 ? nullptr : children[static_cast<size_t>(c.answer)];
        EXPECT_EQ(NodeFacade(container).YoungestSonNotAdornment(), expected);
    }
}

TEST_F(NodeFacadeTest, AdornmentsAmongSiblings)
{
    Node* note = Make("note");
    Node* adornment = new TestAdornment("adornment", document->Root(), note, 0, 0);
    Node* last = Make("last", nullptr, adornment);
    // Asked of an adornment, NextAdornment answers that same adornment, so a loop has to step to
    // the next sibling before asking again.
    EXPECT_EQ(NodeFacade(adornment).NextAdornment(), adornment);
    EXPECT_EQ(NodeFacade(note).NextAdornment(), adornment);
    EXPECT_EQ(NodeFacade(last).PreviousAdornment(), adornment);
    // Here the adornment between the two notes is stepped over.
    EXPECT_EQ(NodeFacade(note).NextSiblingNotAdornment(), last);
    EXPECT_EQ(NodeFacade(last).NextSiblingNotAdornment(), nullptr);
}

TEST_F(NodeFacadeTest, NormalColourFollowsThePrototypesThenTheDefault)
{
    Node* prototype = Make("prototype");
    Node* instance = Make("instance");
    LinkPrototype(prototype, instance);
    struct Case {
        const char* label;
        const char* prototypeColor;
        const char* instanceColor;
        PColor expected;
    };
    // The value normal defers to the prototype, and past the last prototype to the default. So
    // cool above normal gives 7, 8, 9, while normal twice gives warm. An empty value does not
    // defer: it is black. The literal's ff becomes 65535, the top of a 16-bit channel.
    const Case cases[] = {
        {"a table name on the prototype", "cool", "normal", PColor(7, 8, 9)},
        {"normal down the chain gives the default", "normal", "normal", PColor(100, 200, 300)},
        {"a literal wins", "cool", "#ff0000", PColor(65535, 0, 0)},
        {"an empty value is black", "cool", "", PColor::Black()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        prototype->Set("Color", c.prototypeColor);
        instance->Set("Color", c.instanceColor);
        EXPECT_EQ(NodeFacade(instance).GetColor("Color"), c.expected);
    }
}

TEST_F(NodeFacadeTest, APrototypeCycleEndsColourAndNameWalks)
{
    Node* a = Make("A");
    Node* b = Make("B");
    Node* self = Make("self");
    LinkPrototype(a, b);
    LinkPrototype(b, a);
    LinkPrototype(self, self);
    for (Node* note : {a, b, self}) {
        SCOPED_TRACE(note->Name());
        note->Set("Color", "normal");
        // By B's turn both A and B say normal: the walk goes from B to A, comes back to B and has
        // to stop there with the default, warm. Self meets its cycle after a single step.
        EXPECT_EQ(NodeFacade(note).GetColor("Color"), PColor(100, 200, 300));
        EXPECT_EQ(NodeFacade(note).DisplayName(), note->Name());
    }
}

} // namespace
