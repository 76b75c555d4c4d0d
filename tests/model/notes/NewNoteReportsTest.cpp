#include "model/attributes/Attribute.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "tests/model/links/ChangeFixture.h"

#include <cstdint>

namespace {

class NewNoteReportsTest : public ChangeFixture {
protected:
    NewNoteReportsTest() { Settle(); }

    // The facets the views were asked about for the note, over every delivery so far, and
    // in how many deliveries it appeared.
    struct Seen {
        uint64_t facets = 0;
        int questions = 0;
    };
    Seen SeenFor(const Node* note) const
    {
        Seen seen;
        for (const CountingView::Question& question : view.layoutQuestions) {
            if (question.node == note) {
                seen.facets |= question.facets;
                ++seen.questions;
            }
        }
        return seen;
    }
};

// A new note's first writes inside a scope reach the views as the same facets as when
// each write is delivered on its own, once, and its container's report is unchanged.
TEST_F(NewNoteReportsTest, ANoteMadeInAScopeReportsWhatOneMadeAloneReports)
{
    Node* alone = MakeNote("alone");
    Deliver();
    const Seen aloneSeen = SeenFor(alone);
    const Seen rootAlone = SeenFor(hypertext.Root());
    ASSERT_NE(aloneSeen.facets & ChangeFacet::kNote, 0u);
    view.Reset();

    Node* held = nullptr;
    {
        StChanges scope(&hypertext);
        held = MakeNote("held");
        // Written after the note is made: reported as any write is.
        held->Set("Subtitle", "later");
    }
    Deliver();
    const Seen heldSeen = SeenFor(held);
    EXPECT_EQ(heldSeen.questions, 1);
    EXPECT_EQ(view.layouts, 1);
    const uint64_t subtitle = hypertext.Root()->GetAttribute("Subtitle")->GetChangeFacets();
    EXPECT_EQ(heldSeen.facets, aloneSeen.facets | subtitle);
    EXPECT_EQ(SeenFor(hypertext.Root()).facets, rootAlone.facets);
}

} // namespace
