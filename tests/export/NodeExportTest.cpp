#include "export/NodeExport.h"

#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace {

class NodeExportTest : public ::testing::Test {
protected:
    NodeExportTest() { document->SetDocument(object); }
    ~NodeExportTest() override
    {
        platform::MainQueue::RunPending();
        document.reset();
        platform::MainQueue::RunPending();
    }

    boost::shared_ptr<FakeVylDocument> object{new FakeVylDocument()};
    std::unique_ptr<Hypertext> document{new Hypertext()};
};

TEST_F(NodeExportTest, PathNameEndsEveryNameWithASlash)
{
    Node* projects = Node::Create("Projects", document->Root(), nullptr, 0, 0);
    Node* plan = Node::Create("Plan", projects, nullptr, 0, 0);
    Node* unnamed = Node::Create("", plan, nullptr, 0, 0);
    struct Case {
        const Node* note;
        const char* expected;
    };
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
