/*
 * Drives the selection with lists of up to 122 entries and checks which notes end up selected, how
 * often the view is laid out and what the history records. The rule behind the expected values is
 * that a list is taken in order and a note that is already selected is toggled off, whether it was
 * selected earlier in the same list or before an extending call. Without extending, the old
 * selection is dropped first.
 */
#include "model/notes/SelectionPolicy.h"

#include "model/links/ChangeFacade.h"
#include "model/notes/History.h"
#include "model/notes/Hypertext.h"
#include "model/notes/NodeVector.h"
#include "tests/model/links/ChangeFixture.h"

#include <vector>

namespace {

// A document with enough notes that the selection outgrows a short list.
class SelectionAtScaleTest : public ChangeFixture {
protected:
    SelectionAtScaleTest()
    {
        for (int i = 0; i < 120; ++i)
            notes.push_back(MakeNote("n"));
        Settle();
    }

    // The range excludes its end, so 10 to 14 gives four notes.
    NodeVector Of(size_t from, size_t to) const
    {
        NodeVector list;
        for (size_t i = from; i < to; ++i)
            list.Add(notes[i]);
        return list;
    }

    SelectionPolicy* Selection() { return hypertext.Selection(); }

    std::vector<Node*> notes;
};

TEST_F(SelectionAtScaleTest, SelectingALongListDeliversOnceAndRepeatsToggle)
{
    NodeVector list = Of(0, notes.size());
    // Notes 5 and 7 are now listed twice, so their second mention deselects them: 122 entries
    // leave 118 selected.
    list.Add(notes[5]);
    list.Add(notes[7]);
    Selection()->SetSelection(list, false);
    // Checks that the call has closed whatever change scopes it opened, before the changes are
    // delivered.
    EXPECT_EQ(ChangeFacade(&hypertext).AccumulatingChanges(), 0);
    Deliver();
    EXPECT_EQ(view.layouts, 1);
    EXPECT_EQ(Selection()->SelectionCount(), static_cast<int64_t>(notes.size()) - 2);
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Selection()->IsSelected(notes[i]), i != 5 && i != 7);
    }
}

// Each note the call newly selects is visited once, in the order given; a note met again
// is deselected and its second mention visits nothing.
TEST_F(SelectionAtScaleTest, SelectingAListVisitsEachNewNoteInOrder)
{
    History* history = hypertext.GetHistory();
    ASSERT_NE(history, nullptr);
    history->Reset();
    NodeVector list = Of(10, 14);
    list.Add(notes[11]);
    list.Add(notes[20]);
    Selection()->SetSelection(list, false);
    // Note 11 is in the history though it ends up deselected, because its first mention selected
    // it. Its second mention adds no entry, which leaves five.
    EXPECT_EQ(history->GetHistoryList(), (std::vector<Node*>{notes[10], notes[11], notes[12], notes[13], notes[20]}));
    EXPECT_EQ(Selection()->GetSelectedCells(), [&] {
        NodeVector expected = Of(10, 14);
        expected.Remove(notes[11]);
        expected.Add(notes[20]);
        return expected;
    }());
    // Extending with a selected note deselects it and leaves the history alone.
    Selection()->SetSelection(Of(12, 13), true);
    EXPECT_FALSE(Selection()->IsSelected(notes[12]));
    EXPECT_EQ(history->GetHistoryList().size(), 5u);
    Selection()->ClearSelection();
    for (Node* note : notes)
        ASSERT_FALSE(Selection()->IsSelected(note));
}

TEST_F(SelectionAtScaleTest, ReplacingOrExtendingALongSelection)
{
    struct Case {
        const char* name;
        bool extend;
        size_t from, to; // the notes selected by the second call
        size_t selectedFrom, selectedTo;
    };
    // Every row starts with notes 0 to 59 selected. Replacing leaves the 20 new ones, extending by
    // 60 to 119 gives all 120, and extending by 40 to 59, which are already selected, toggles them
    // off and leaves 40.
    const Case cases[] = {
        {"replaced", false, 100, 120, 100, 120},
        {"extended by the rest", true, 60, 120, 0, 120},
        {"extended by its own tail", true, 40, 60, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Not extending here also clears what the row before left selected.
        Selection()->SetSelection(Of(0, 60), false);
        Selection()->SetSelection(Of(c.from, c.to), c.extend);
        EXPECT_EQ(Selection()->SelectionCount(), static_cast<int64_t>(c.selectedTo - c.selectedFrom));
        for (size_t i = 0; i < notes.size(); ++i) {
            ASSERT_EQ(Selection()->IsSelected(notes[i]), i >= c.selectedFrom && i < c.selectedTo) << i;
        }
        // Single removal must still work after the bulk changes, so the first note left is taken
        // out by itself.
        Selection()->Deselect(notes[c.selectedFrom]);
        EXPECT_FALSE(Selection()->IsSelected(notes[c.selectedFrom]));
    }
}

} // namespace
