#include "model/notes/SelectionPolicy.h"

#include "model/links/ChangeFacade.h"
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
    list.Add(notes[5]);
    list.Add(notes[7]);
    Selection()->SetSelection(list, false);
    EXPECT_EQ(ChangeFacade(&hypertext).AccumulatingChanges(), 0);
    Deliver();
    EXPECT_EQ(view.layouts, 1);
    EXPECT_EQ(Selection()->SelectionCount(), static_cast<int64_t>(notes.size()) - 2);
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Selection()->IsSelected(notes[i]), i != 5 && i != 7);
    }
}

TEST_F(SelectionAtScaleTest, ReplacingOrExtendingALongSelection)
{
    struct Case {
        const char* name;
        bool extend;
        size_t from, to; // the notes selected by the second call
        size_t selectedFrom, selectedTo;
    };
    const Case cases[] = {
        {"replaced", false, 100, 120, 100, 120},
        {"extended by the rest", true, 60, 120, 0, 120},
        {"extended by its own tail", true, 40, 60, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Selection()->SetSelection(Of(0, 60), false);
        Selection()->SetSelection(Of(c.from, c.to), c.extend);
        EXPECT_EQ(Selection()->SelectionCount(), static_cast<int64_t>(c.selectedTo - c.selectedFrom));
        for (size_t i = 0; i < notes.size(); ++i) {
            ASSERT_EQ(Selection()->IsSelected(notes[i]), i >= c.selectedFrom && i < c.selectedTo) << i;
        }
        Selection()->Deselect(notes[c.selectedFrom]);
        EXPECT_FALSE(Selection()->IsSelected(notes[c.selectedFrom]));
    }
}

} // namespace
