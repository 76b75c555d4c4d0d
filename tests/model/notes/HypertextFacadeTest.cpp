/*
 * Asks a HypertextFacade about a missing document and about a small real one. Without a document
 * the facade gives fixed defaults and runs no callbacks; with one it passes questions and settings
 * on to the document, its preferences, its colour table and its selection. The fixture's document
 * object supplies the closing flag, which the tests switch by hand to see the facade's answers
 * change. Walks over the notes start at the root and go in document order.
 */
#include "tests/model/notes/NotesFixture.h"

#include "app/preferences/Prefs.h"
#include "foundation/time/STime.h"
#include "graphics/Colors.h"
#include "model/attributes/Value.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodeVector.h"
#include "model/notes/NotANode.h"
#include "model/notes/SelectionPolicy.h"

#include <string>
#include <vector>

namespace {

class HypertextFacadeTest : public NotesTest {
protected:
    HypertextFacadeTest()
    {
        // The tree is the root with a and b under it, and inner under a. Passing a as the last
        // argument puts b after it, so document order is root, a, inner, b.
        a = Make("a");
        inner = Make("inner", a);
        b = Make("b", nullptr, a);
    }

    static std::vector<std::string> Names(const NodeVector& notes)
    {
        std::vector<std::string> names;
        for (Node* note : notes)
            names.push_back(NodeFacade(note).Name());
        return names;
    }

    Node* a;
    Node* inner;
    Node* b;
};

TEST(NoDocumentFacadeTest, WithoutADocumentEveryGuardedAnswerIsItsDefault)
{
    // The cast picks the constructor that takes a document. A bare nullptr would fit the one that
    // takes a note just as well and would not compile.
    const HypertextFacade none(static_cast<Hypertext*>(nullptr));
    int visits = 0;
    // Apply has to run before the table is built, because the table stores finished true or false
    // values and reads the visit count at that moment.
    none.Apply([&visits](Node*) { ++visits; });
    struct Case {
        const char* operation;
        bool holds;
    };
    // The defaults are not simply false or null. A missing document counts as closing and as not
    // to be renamed, MyNode gives the NotANode object, and the colour table is the shared NoColors
    // one, compared by address.
    const Case cases[] = {
        {"Valid", !none.Valid()},
        {"Apply", visits == 0},
        {"Root", none.Root() == nullptr},
        {"FirstNode", none.FirstNode() == nullptr},
        {"MyNode", none.MyNode() == NotANode::Get()},
        {"Nodes", none.Nodes().empty()},
        {"CellCount", none.CellCount() == 0},
        {"LinkCount", none.LinkCount() == 0},
        {"IsClosing", none.IsClosing()},
        {"DontRename", none.DontRename()},
        {"GetColorTable", &none.GetColorTable() == &Colors::NoColors()},
        {"TranslateColor", none.TranslateColor("red") == PColor::BadColor()},
        {"LastEdictUpdate", none.LastEdictUpdate().IsNever()},
        {"DocumentName", none.DocumentName().empty()},
        {"GetDocument", none.GetDocument() == nullptr},
        {"DoNode", !none.DoNode(nullptr)},
        {"CanEdit", !none.CanEdit()},
        {"from a missing note", HypertextFacade(static_cast<const Node*>(nullptr)).GetHypertext() == nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_TRUE(c.holds);
    }
    // No expectation follows: the step is there to run the call with no document to hand the value
    // to.
    none.RetireValue(Value::ForString("freed at once"));
}

TEST_F(HypertextFacadeTest, NotesInDocumentOrderFromTheRoot)
{
    const HypertextFacade facade(document.get());
    const std::vector<std::string> all{document->Root()->Name(), "a", "inner", "b"};
    EXPECT_EQ(Names(facade.Nodes()), all);
    std::vector<std::string> applied;
    facade.Apply([&applied](Node* note) { applied.push_back(note->Name()); });
    EXPECT_EQ(applied, all);
    // The count of 4 includes the root, while FirstNode skips it and gives a, the root's first
    // child.
    EXPECT_EQ(facade.Count([](Node*) { return true; }), 4);
    EXPECT_EQ(facade.First([](Node* note) { return note->Name() == "inner"; }), inner);
    EXPECT_EQ(facade.FirstNode(), a);
    EXPECT_EQ(facade.CellCount(), document->CellCount());
    EXPECT_EQ(HypertextFacade(inner).GetHypertext(), document.get());
}

TEST_F(HypertextFacadeTest, ApplyStopsOnceTheDocumentStartsToClose)
{
    std::vector<Node*> visited;
    // The flag is set from inside the callback, in the middle of the walk. The visit to a is
    // finished, but inner and b are not reached, so Apply must look at the flag between notes and
    // not just at the start.
    HypertextFacade(document.get()).Apply([&](Node* note) {
        visited.push_back(note);
        if (note == a)
            object->closing = true;
    });
    EXPECT_EQ(visited, (std::vector<Node*>{document->Root(), a}));
}

TEST_F(HypertextFacadeTest, DocumentAnswersAndSettings)
{
    const HypertextFacade facade(document.get());
    // The document's name is the Name of its root note, so setting it there is enough.
    document->Root()->Set("Name", "My Document");
    EXPECT_EQ(facade.DocumentName(), "My Document");
    EXPECT_EQ(facade.GetDocumentID(), "fake");
    EXPECT_FALSE(facade.IsClosing());
    object->closing = true;
    EXPECT_TRUE(facade.IsClosing());
    object->closing = false;

    document->GetColorTable().Add("shown", PColor(1, 2, 3), false);
    EXPECT_EQ(facade.TranslateColor("shown"), PColor(1, 2, 3));
    EXPECT_FALSE(facade.ColorIsHidden("shown"));
    // A colour the table does not know counts as hidden, so true does not mean that the name
    // exists.
    EXPECT_TRUE(facade.ColorIsHidden("not in the table"));
    facade.SetColorIsHidden("shown", true);
    EXPECT_TRUE(facade.ColorIsHidden("shown"));

    struct Case {
        double stored;
        double linkLabelSize;
    };
    // A stored 12 gives 9, three quarters of it. A stored 2 gives 6.75, which is three quarters of
    // 9 and not of 2, so a size that small is not used as it stands.
    for (const Case c : {Case{2, 6.75}, Case{12, 9}}) {
        SCOPED_TRACE(c.stored);
        document->GetPreferences()->mapLabelSizeNew = c.stored;
        EXPECT_DOUBLE_EQ(facade.LinkLabelSize(), c.linkLabelSize);
    }
    facade.AllowMapZoom(false);
    EXPECT_FALSE(facade.AllowMapZoom());
    facade.SetHiddenTabBar(true);
    EXPECT_TRUE(facade.HiddenTabBar());
    facade.DontRename(true);
    EXPECT_TRUE(facade.DontRename());
    facade.DontRename(false);
    EXPECT_FALSE(facade.DontRename());
}

TEST_F(HypertextFacadeTest, SelectionThroughTheDocument)
{
    // The facade is made before anything is selected and still sees the later selection, so it
    // asks the document at each call and keeps no copy.
    const HypertextFacade facade(document.get());
    EXPECT_EQ(facade.SelectedNode(), nullptr);
    document->Selection()->SetSelection(b, false);
    EXPECT_EQ(facade.SelectedNode(), b);
    EXPECT_EQ(facade.SelectedNodes().GetCount(), 1);
}

} // namespace
