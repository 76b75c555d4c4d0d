#include "model/notes/NodeText.h"

#include "tests/model/notes/NotesFixture.h"

#include <gtest/gtest.h>

namespace {

using NodeTextTest = NotesTest;

TEST_F(NodeTextTest, StoringTheSameTextChangesNothing)
{
    Node* note = Make("Note");
    NodeText text(note);
    text.SetText("first");
    note->NeedsToBeIndexed(false);

    text.SetText("first");
    EXPECT_FALSE(note->NeedsToBeIndexed());
    text.SetText("second");
    EXPECT_TRUE(note->NeedsToBeIndexed());
    EXPECT_EQ(text.GetText(), "second");
}

TEST_F(NodeTextTest, TheNullNoteReadsDefaultsAndIgnoresWrites)
{
    NodeText none(nullptr);
    none.SetText("lost");
    EXPECT_EQ(none.GetContent(), nullptr);
    EXPECT_EQ(none.GetText(), "");
    EXPECT_EQ(none.TextSize(), 0);
    EXPECT_EQ(none.WordCount(), 0);
    EXPECT_EQ(none.EstimatedNoteSize(), 0);
}

} // namespace
