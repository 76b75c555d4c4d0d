/*
 * Reads notes through NodeAccess and checks its answers for a null note, adornments, ordinary
 * notes and the root. The kind of note matters as much as its attributes: a query or a position
 * makes an adornment smart or geographic, but means nothing of the sort on an ordinary note. The
 * fixture's document holds the notes, and a small subclass of Node supplies the adornments.
 */
#include "model/notes/NodeAccess.h"

#include "model/notes/Node.h"
#include "tests/model/notes/NotesFixture.h"

#include <gtest/gtest.h>

namespace {

// Stands for the adornment kind of note, which lies behind notes on a map.
class TestAdornment : public Node {
public:
    using Node::Node;
    bool IsAdornment() const override { return true; }
};

class NodeAccessTest : public NotesTest {
protected:
    // The new adornment goes under the root, so the document's tree owns it and the caller must
    // not delete it.
    Node* Adornment(double longitude, double latitude, std::string_view query)
    {
        Node* adornment = new TestAdornment("adornment", document->Root(), nullptr, 0, 0);
        adornment->SetDouble("Longitude", longitude);
        adornment->SetDouble("Latitude", latitude);
        adornment->Set("AgentQuery", query);
        return adornment;
    }
};

TEST_F(NodeAccessTest, TheNullNoteAnswersTheSafeDefaults)
{
    // With no note the answers lean towards refusing: it is read-only and cannot be aliased. The
    // outline order is -1, since 0 is not used to say that there is none.
    const NodeAccess none(nullptr);
    EXPECT_TRUE(none.ReadOnly());
    EXPECT_EQ(none.OutlineOrder(), -1);
    EXPECT_FALSE(none.IsTemplate());
    EXPECT_FALSE(none.IsSmartAdornment());
    EXPECT_FALSE(none.IsGeographicAdornment());
    EXPECT_FALSE(none.IsTopLevel());
    EXPECT_FALSE(none.CanBeAliased());
    EXPECT_EQ(none.LocalLibrary(), nullptr);
    EXPECT_EQ(none.GetAttributeBrowserString("Name"), "");
}

TEST_F(NodeAccessTest, AdornmentsAreGeographicByPositionAndSmartByQuery)
{
    struct Case {
        double longitude;
        double latitude;
        const char* query;
        bool geographic;
        bool smart;
    };
    // One coordinate other than zero is enough for a position, so 0, 12 and -3.5, 0 are both
    // geographic. 0, 0 counts as having none. The query is judged separately, and the last case
    // has both.
    const Case cases[] = {
        {0, 12, "", true, false},
        {0, 0, "", false, false},
        {-3.5, 0, "$Name==\"x\"", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.longitude << "," << c.latitude << " " << c.query);
        const NodeAccess access(Adornment(c.longitude, c.latitude, c.query));
        EXPECT_EQ(access.IsGeographicAdornment(), c.geographic);
        EXPECT_EQ(access.IsSmartAdornment(), c.smart);
    }

    // An ordinary note with a query and a position is neither.
    Node* note = Make("note");
    // These are the same attributes that made the adornments smart and geographic, so the false
    // answers below come from the kind of note.
    note->Set("AgentQuery", "$Name==\"x\"");
    note->SetDouble("Latitude", 12);
    EXPECT_FALSE(NodeAccess(note).IsSmartAdornment());
    EXPECT_FALSE(NodeAccess(note).IsGeographicAdornment());
}

TEST_F(NodeAccessTest, OnlyChildrenOfTheRootAreTopLevel)
{
    Node* top = Make("top");
    Node* child = Make("child", top);
    EXPECT_TRUE(NodeAccess(top).IsTopLevel());
    EXPECT_FALSE(NodeAccess(child).IsTopLevel());
    // The root is not top level itself; a note has to be directly under it.
    EXPECT_FALSE(NodeAccess(document->Root()).IsTopLevel());
    EXPECT_EQ(NodeAccess(top).ChildCount(), 1);
    // Descendants are counted at any depth but without the note itself: top and child make 2,
    // while ChildCount stops at the first level.
    EXPECT_EQ(NodeAccess(document->Root()).DescendantCount(), 2);
}

TEST_F(NodeAccessTest, TemplatesSubtitlesAndBrowserTexts)
{
    Node* note = Make("note");
    // Both answers are checked before the attributes are set, so the later true answers must come
    // from the writes in between.
    EXPECT_FALSE(NodeAccess(note).IsTemplate());
    EXPECT_FALSE(NodeAccess(note).HasSubtitle());
    note->SetBoolean("IsTemplate", true);
    note->Set("Subtitle", "a subtitle");
    EXPECT_TRUE(NodeAccess(note).IsTemplate());
    EXPECT_TRUE(NodeAccess(note).HasSubtitle());
    EXPECT_EQ(NodeAccess(note).GetAttributeBrowserString("Subtitle"), "a subtitle");
}

} // namespace
