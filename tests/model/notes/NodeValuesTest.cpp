/*
 * Checks how a Node stores attribute values and what a write sets off: change marks, modification
 * dates and the edited state of the document. Writes are compared with the value already held, so
 * an equal one leaves no mark. Further tests lock a document to see how that affects read-only
 * answers, hiding and destruction, and the last uses a node that has no document at all.
 */
#include "tests/model/notes/NotesFixture.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/attributes/Dictionary.h"
#include "model/attributes/Value.h"
#include "model/links/Change.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/notes/History.h"
#include "model/notes/NodeVector.h"
#include "model/notes/SelectionPolicy.h"

namespace {

// Adds a probe that runs one write and tells whether it was recorded as a change to the note.
class NodeValuesTest : public NotesTest {
protected:
    // Whether the write marked the note changed.
    bool Marks(Node* note, const std::function<void()>& write)
    {
        StChanges scope(document.get());
        // Emptying the list just before the write keeps marks from earlier cases out of the
        // answer.
        document->Changes()->Clear();
        write();
        return document->Changes()->HasChange(note, ChangeFacet::kNote);
    }
};

TEST_F(NodeValuesTest, OnlyADifferentValueMarksAChange)
{
    Node* note = Make("note");
    Attribute* name = AttributeInfo(document.get()).GetAttribute("Name");
    // Ties the attribute to kNote, the facet that Marks asks for.
    name->Changes(ChangeFacet::kNote);
    struct Case {
        const char* what;
        std::function<void()> write;
        bool marks;
    };
    // The order matters, since all cases act on one note and each starts from the value the last
    // one left. "first" is written once and then repeated in two ways without a mark, and the
    // second removal finds nothing left to remove.
    const Case cases[] = {
        {"new value", [&] { note->Set(name, Value::ForString("first")); }, true},
        {"an equal value", [&] { note->Set("Name", Value::ForString("first")); }, false},
        {"the current name", [&] { note->SetName("first"); }, false},
        {"a new name", [&] { note->SetName("second"); }, true},
        {"an unknown name", [&] { note->Set("NoSuchThing", Value::ForString("x")); }, false},
        {"removing", [&] { note->Remove("Name"); }, true},
        {"removing again", [&] { note->Remove("Name"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Marks(note, c.write), c.marks);
    }
    // Writing to an unknown name neither fails nor creates the attribute, so reading it gives an
    // empty string.
    EXPECT_EQ(note->GetString("NoSuchThing"), "");
}

// A toggle reads the effective value, negates it and stores the result on the note itself. Nothing
// is stored at first and the effective value is false, so the first toggle writes true and the
// second false.
TEST_F(NodeValuesTest, ToggleWritesTheNegationOfTheInheritedOrDefaultValue)
{
    Node* note = Make("note");
    Attribute* checked = AttributeInfo(document.get()).GetAttribute("Checked");
    // Null here means the note has no value of its own, which shows that the toggle below starts
    // from an inherited or default one.
    EXPECT_EQ(note->DoGetImmediate(checked), nullptr);
    note->ToggleBoolean("Checked");
    ASSERT_NE(note->DoGetImmediate(checked), nullptr);
    EXPECT_TRUE(note->GetBoolean("Checked"));
    note->ToggleBoolean("Checked");
    EXPECT_FALSE(note->GetBoolean("Checked"));
}

TEST_F(NodeValuesTest, SetDictionaryWritesOnlyDictionaryAttributes)
{
    // Metadata has to be created with the dictionary type before it can take the write below.
    AttributeInfo(document.get())
        .CreateBasicAttribute("Metadata", "User", true, AttributeType::Type::kDictionary);
    Node* note = Make("note");
    Dictionary dictionary;
    dictionary.Set("colour", "red");
    note->SetDictionary("Metadata", dictionary);
    // Name is not a dictionary attribute, so this write must be ignored and the name stays "note".
    note->SetDictionary("Name", dictionary);
    ASSERT_NE(note->GetDictionary("Metadata"), nullptr);
    EXPECT_EQ(note->GetDictionary("Metadata")->Get("colour"), "red");
    EXPECT_EQ(note->Name(), "note");
}

TEST_F(NodeValuesTest, HasBeenModifiedMarksTheDocumentEdited)
{
    Node* note = Make("note");
    // Starting from Never makes any date set by the call visible.
    note->SetTime("Modified", STime::Never());
    note->HasBeenModified();
    EXPECT_FALSE(note->GetDate("Modified").IsNever());
    EXPECT_TRUE(object->modified);
}

// A document that may not be edited.
class LockedHypertext : public Hypertext {
public:
    // Editing is allowed until a test sets the flag, so that notes can first be created and
    // filled.
    bool CanEdit() const override { return !locked; }
    bool locked = false;
};

// A locked document makes its notes read-only whatever their own value says; the ReadOnly
// attribute decides only when the document can be edited.
TEST(NodeEditTest, ReadOnlyFollowsTheDocumentFirst)
{
    LockedHypertext document;
    Node* note = Node::Create("note", document.Root(), nullptr, 0, 0);
    struct Case {
        bool locked;
        bool readOnlyValue;
        bool readOnly;
    };
    const Case cases[]
        = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locked << c.readOnlyValue);
        // The case before may have left the document locked, so it is opened for the write and
        // takes the state of the case afterwards.
        document.locked = false;
        note->SetBoolean("ReadOnly", c.readOnlyValue);
        document.locked = c.locked;
        EXPECT_EQ(note->ReadOnly(), c.readOnly);
    }
    // Nor can such a document's notes be deleted; one that is destroyed
    // still leaves its parent.
    note->Hide();
    // The last case left the document locked, which is why Hide has no effect.
    EXPECT_FALSE(note->IsHidden());
    // The new note is placed after the first one and destroyed at once. Its brother link and the
    // parent's count of children must both forget it.
    delete Node::Create("doomed", document.Root(), note, 0, 0);
    EXPECT_EQ(note->Brother(), nullptr);
    EXPECT_EQ(document.Root()->ChildCount(), 1);
    document.locked = false;
}

// A note destroyed while its document cannot be edited is not hidden first,
// so it must still leave the selection, which would otherwise keep it.
TEST(NodeEditTest, DestroyingANoteOfALockedDocumentLeavesTheSelection)
{
    LockedHypertext document;
    Node* kept = Node::Create("kept", document.Root(), nullptr, 0, 0);
    Node* doomed = Node::Create("doomed", document.Root(), kept, 0, 0);
    kept->Select();
    // Passing true adds to the selection instead of replacing it, so both notes are selected
    // before one is destroyed.
    doomed->Select(true);
    document.GetHistory()->Remember(doomed);
    document.locked = true;
    delete doomed;
    document.locked = false;
    // The selection and the history hold plain pointers, so an entry for the destroyed note would
    // dangle.
    EXPECT_EQ(document.Selection()->GetSelectedCells(), NodeVector(kept));
    EXPECT_EQ(document.GetHistory()->GetHistoryList(), std::vector<Node*>{kept});
    document.Selection()->ClearSelection();
}

// A node made on its own has no document to look attributes up in: the write is dropped, numbers
// read as 0, strings as empty and pointers as null.
TEST(NodeWithoutDocumentTest, AnswersEmptyValues)
{
    Node loose;
    loose.SetDouble("Xpos", 3);
    EXPECT_EQ(loose.GetDouble("Xpos"), 0);
    EXPECT_EQ(loose.GetString("Name"), "");
    EXPECT_EQ(loose.Get("Name"), nullptr);
    EXPECT_EQ(loose.GetHypertext(), nullptr);
    EXPECT_EQ(loose.Root(), nullptr);
}

} // namespace
