/*
 * Checks which notes count as exportable, can be exported and will be exported, and how a note's
 * path name is built. The fixture joins a Hypertext to a fake document, and the tests add notes
 * and adornments under its root and set their attributes. Each row of a table then wraps one node
 * in a NodeExport and compares its answers.
 */
#include "export/NodeExport.h"

#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodeMaker.h"
#include "model/notes/NodeText.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace {

class NodeExportTest : public ::testing::Test {
protected:
    NodeExportTest() { document->SetDocument(object); }
    // The queue is run first while the notes still exist, then again after the reset for work
    // queued during teardown. Without the second run, such work would stay pending into the next
    // test.
    ~NodeExportTest() override
    {
        platform::MainQueue::RunPending();
        document.reset();
        platform::MainQueue::RunPending();
    }

    // A null parent means the document root, which lets a test create a top-level note from its
    // name alone.
    Node* Make(std::string_view name, Node* parent = nullptr) const
    {
        Node* container = parent ? parent : document->Root();
        return Node::Create(name, container, container->YoungestSon(), 0, 0);
    }

    // Declared before the document so that it is constructed first and destroyed last. It is
    // therefore still held here while the destructor resets the document and runs the queue.
    boost::shared_ptr<FakeVylDocument> object{new FakeVylDocument()};
    std::unique_ptr<Hypertext> document{new Hypertext()};
};

TEST_F(NodeExportTest, WhichNotesAreExported)
{
    Node* plain = Make("Plain");
    Node* skipped = Make("Skipped");
    skipped->SetBoolean("HTMLDontExport", true);
    Node* poster = NodeMaker(document.get()).MakeAdornment("Poster", document->Root(), nullptr);
    NodeFacade(poster).SetString("PosterURL", "https://example.org/");
    Node* bare = NodeMaker(document.get()).MakeAdornment("Bare", document->Root(), nullptr);
    Node* emptySeparator = Make("Rule");
    emptySeparator->SetBoolean("Separator", true);
    Node* parentSeparator = Make("Section");
    parentSeparator->SetBoolean("Separator", true);
    Make("Inside", parentSeparator);
    // Pairs with the separator above: an ordinary child makes a separator exportable, but an
    // adornment inside it does not.
    Node* adornedSeparator = Make("Adorned");
    adornedSeparator->SetBoolean("Separator", true);
    NodeMaker(document.get()).MakeAdornment("Decoration", adornedSeparator, nullptr);
    Node* textSeparator = Make("Said");
    textSeparator->SetBoolean("Separator", true);
    NodeText(textSeparator).SetText("words");
    // Only the top note of this chain turns off exporting children. Deep's direct parent leaves
    // the setting alone, so the expected false for Deep shows that a check of the immediate parent
    // is not enough and higher ancestors count too.
    Node* closed = Make("Closed");
    closed->SetBoolean("HTMLExportChildren", false);
    Node* open = Make("Open", closed);
    Node* deep = Make("Deep", open);

    // The three answers narrow from left to right: in these rows a note that will be exported can
    // be, and one that can be is exportable. The root stops at the first answer, and Open at the
    // second because of its container.
    struct Case {
        const char* what;
        const Node* note;
        bool exportable;
        bool canBe;
        bool willBe;
    };
    const Case cases[] = {
        {"no note", nullptr, false, false, false},
        {"the root", document->Root(), true, false, false},
        {"a plain note", plain, true, true, true},
        {"HTMLDontExport", skipped, true, false, false},
        {"an adornment with a poster", poster, true, true, true},
        {"an adornment without one", bare, false, false, false},
        {"an empty separator", emptySeparator, false, false, false},
        {"a separator with a child", parentSeparator, true, true, true},
        {"a separator with only an adornment", adornedSeparator, false, false, false},
        {"a separator with text", textSeparator, true, true, true},
        {"a container that keeps its children", closed, true, true, true},
        {"its child", open, true, true, false},
        {"its grandchild, under a parent that exports children", deep, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row passes a null note, so constructing the aspect and asking all three
        // questions must work without a node and answer false.
        const NodeExport aspect(c.note);
        EXPECT_EQ(aspect.IsExportable(), c.exportable);
        EXPECT_EQ(aspect.CanBeExported(), c.canBe);
        EXPECT_EQ(aspect.WillBeExported(), c.willBe);
    }
}

TEST_F(NodeExportTest, PathNameEndsEveryNameWithASlash)
{
    Node* projects = Node::Create("Projects", document->Root(), nullptr, 0, 0);
    Node* plan = Node::Create("Plan", projects, nullptr, 0, 0);
    Node* unnamed = Node::Create("", plan, nullptr, 0, 0);
    struct Case {
        const Node* note;
        const char* expected;
    };
    // The root contributes only "/", and each note below it adds its name and a slash. An empty
    // name still adds its slash, hence "/Projects/Plan//", and a null note gives an empty string,
    // which keeps it distinct from the root.
    const Case cases[] = {
        {document->Root(), "/"},
        {projects, "/Projects/"},
        {plan, "/Projects/Plan/"},
        {unnamed, "/Projects/Plan//"},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NodeExport(c.note).PathName(), c.expected);
    }
}

} // namespace
