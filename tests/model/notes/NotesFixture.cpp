/*
 * Builds and frees the document that the tests share, running pending main queue work both before
 * and after it goes, so none outlives the test.
 */
#include "tests/model/notes/NotesFixture.h"

#include "platform/dispatch/MainQueue.h"

NotesTest::NotesTest() : object(new FakeVylDocument()), document(new Hypertext())
{
    document->SetDocument(object);
}

NotesTest::~NotesTest()
{
    platform::MainQueue::RunPending();
    document.reset();
    platform::MainQueue::RunPending();
}

Node* NotesTest::Make(std::string_view name, Node* parent, Node* after, double x, double y)
{
    return Node::Create(name, parent ? parent : document->Root(), after, x, y);
}
