/*
 * Gives each test a fresh document bound to a fake document object, and helpers to add notes and
 * count them.
 */
#include "tests/model/links/NoteTreeFixture.h"

#include "platform/dispatch/MainQueue.h"

NoteTreeTest::NoteTreeTest() : object(new FakeVylDocument()), document(new Hypertext())
{
    document->SetDocument(object);
}

NoteTreeTest::~NoteTreeTest()
{
    // Pending main-queue work runs while the document still exists; the second run takes anything
    // its destruction queued.
    platform::MainQueue::RunPending();
    document.reset();
    platform::MainQueue::RunPending();
}

Node* NoteTreeTest::Make(std::string_view name, Node* parent)
{
    Node* container = parent ? parent : document->Root();
    return Node::Create(name, container, container->YoungestSon(), 0, 0);
}

int64_t NoteTreeTest::NoteCount() const
{
    int64_t count = 0;
    for (Node* note = Root(); note; note = note->Next())
        ++count;
    return count;
}
