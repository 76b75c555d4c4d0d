/*
 * Checks how a note and the index of notes store things: parts made only on first use, copies,
 * teardown of a derived kind, and lookups by number and creator. The notes come from the fixture's
 * document, which owns them, apart from the copies, which the test holds itself. The index test
 * fills an index of its own, separate from the one the document keeps.
 */
#include "tests/model/notes/NotesFixture.h"

#include "model/links/NodeIndex.h"
#include "model/notes/Content.h"
#include "model/notes/NodeText.h"
#include "model/notes/NodeVector.h"
#include "model/notes/VylNode.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using NoteStorageTest = NotesTest;

TEST_F(NoteStorageTest, RarelyUsedPartsAnswerEmptyUntilFirstUse)
{
    Node* note = Make("plain");
    Node* other = Make("other");
    EXPECT_EQ(note->GetContent(), nullptr);
    EXPECT_EQ(NodeText(note).GetText(), "");
    EXPECT_TRUE(note->Aliases().empty());
    EXPECT_EQ(note->GetPrototypeRequest(), "");
    EXPECT_TRUE(note->OldAdornments().empty());
    EXPECT_EQ(note->OutputWorkingString(), "");
    // Taking away an alias that was never added, and clearing a prototype that was never set, must
    // be harmless on a note that has made no parts.
    note->DeletingAlias(other);
    note->WillHavePrototype(nullptr);
    EXPECT_EQ(note->GetPrototype(), nullptr);

    NodeText(note).SetText("words");
    note->OutputWorkingString("prepared");
    note->RequestPrototype("pTask");
    note->AddAlias(other);
    NodeVector adornments;
    adornments.Add(other);
    note->SetOldAdornments(adornments);
    ASSERT_NE(note->GetContent(), nullptr);
    EXPECT_EQ(NodeText(note).GetText(), "words");
    EXPECT_EQ(note->OutputWorkingString(), "prepared");
    EXPECT_EQ(note->Box()->GetNode(), note);
    EXPECT_EQ(note->GetPrototypeRequest(), "pTask");
    EXPECT_EQ(note->Aliases().size(), 1u);
    EXPECT_EQ(note->OldAdornments().size(), 1u);

    // A copy takes what the source has made and makes nothing it has not.
    std::unique_ptr<Node> copy(note->Clone(false));
    // The other note was only used as an alias and an adornment, which gives it no content of its
    // own, so its copy must have none either.
    std::unique_ptr<Node> plainCopy(other->Clone(false));
    EXPECT_EQ(NodeText(copy.get()).GetText(), "words");
    EXPECT_EQ(copy->OldAdornments().size(), 1u);
    EXPECT_EQ(plainCopy->GetContent(), nullptr);
    note->DeletingAlias(other);
    EXPECT_TRUE(note->Aliases().empty());
}

// A kind of note whose own hiding and selection record what the note's destruction asks
// of them.
class RecordingNote : public Node {
public:
    RecordingNote(Node* parent, std::vector<std::string>& calls)
        : Node("kind", parent, nullptr, 0, 0), calls_(calls)
    {
    }
    // The teardown runs from the derived destructor because virtual calls made in the base
    // destructor would reach only the base versions, and the list of calls would then stay without
    // entries.
    ~RecordingNote() override { TearDown(); }

    void Hide() override
    {
        calls_.push_back("Hide");
        Node::Hide();
    }
    bool IsSelected() const override
    {
        calls_.push_back("IsSelected");
        return Node::IsSelected();
    }

private:
    std::vector<std::string>& calls_;
};

TEST_F(NoteStorageTest, DestroyingAKindRunsItsOwnOverrides)
{
    std::vector<std::string> calls;
    Node* parent = Make("parent");
    // The result is not kept: the parent passed to the constructor takes the note into its tree
    // and deletes it with itself.
    new RecordingNote(parent, calls);
    const int64_t before = document->CellCount();
    delete parent;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "Hide");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "IsSelected"), calls.end());
    // Two fewer: the parent and the recording note under it.
    EXPECT_EQ(document->CellCount(), before - 2);
}

// Numbers shared by several creators, and runs of numbers that crowd one part of a small
// table, removed in between: every note left is still found, every removed one is not.
TEST_F(NoteStorageTest, IndexFindsEveryNoteThroughSharedNumbersAndRemovals)
{
    struct Case {
        uint32_t number;
        const char* creator;
        bool removed;
    };
    // Three creators share 4000, while 4000, 4064, 4128 and 4192 lie 64 apart and 4008 to 4010
    // follow one another. Four of the twelve rows are removed later, among them the middle one of
    // the three that share a number.
    const Case cases[] = {
        {4000, "ada", false},
        {4000, "grace", true},
        {4000, "alan", false},
        {4001, "ada", true},
        {4002, "ada", false},
        {4008, "ada", false},
        {4064, "ada", true},
        {4128, "ada", false},
        {4192, "ada", false},
        {4009, "ada", true},
        {4010, "ada", false},
        {20000, "ada", false},
    };
    NodeIndex index;
    std::vector<Node*> notes;
    for (const Case& c : cases) {
        Node* note = Make("indexed");
        // The identity is given before the note is added, because the index finds notes by number
        // and creator.
        note->SetID(c.number, c.creator);
        index.Add(note);
        notes.push_back(note);
    }
    // Enough more notes to make the table grow between the removals.
    for (int i = 0; i < 100; ++i)
        index.Add(Make("filler"));
    for (size_t i = 0; i < notes.size(); ++i) {
        if (cases[i].removed)
            index.Remove(notes[i]);
    }
    // The 100 fillers and the eight of twelve rows that are not marked as removed.
    EXPECT_EQ(index.count(), 100 + 8);
    for (size_t i = 0; i < notes.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(c.number) + " " + c.creator);
        EXPECT_EQ(index.Find(c.number, c.creator), c.removed ? nullptr : notes[i]);
    }
    // Whatever its creator: the first in byte order.
    EXPECT_EQ(index.Find(4000), notes[0]);
    EXPECT_EQ(index.Find(4001), nullptr);
    const NodeVector all = index.Nodes();
    EXPECT_EQ(all.size(), 108u);
    // The list is expected by number and then creator: 4000 of ada, then 4000 of alan, since the
    // one of grace is gone. The fillers were made after 20000 was given out, so their numbers are
    // higher and they come later.
    EXPECT_EQ(all.at(0), notes[0]);
    EXPECT_EQ(all.at(1), notes[2]);
}

} // namespace
