/*
 * Gives each test a document bound to a fake document object, and makes its links by filling a
 * record and letting that create them.
 */
#include "tests/model/links/StoreFixture.h"

#include "model/links/LinkRecord.h"
#include "platform/dispatch/MainQueue.h"

StoreTest::StoreTest() : object(new FakeVylDocument()), document(new Hypertext())
{
    document->SetDocument(object);
}

StoreTest::~StoreTest()
{
    platform::MainQueue::RunPending();
    document.reset();
    platform::MainQueue::RunPending();
    // Work run after the document is gone may queue more, which this second run takes.
    platform::MainQueue::RunPending();
}

Node* StoreTest::Make(std::string_view name, Node* parent)
{
    Node* container = parent ? parent : document->Root();
    return Node::Create(name, container, container->YoungestSon(), 0, 0);
}

Link* StoreTest::Connect(Node* source, Node* destination, std::string_view type, int32_t start, int32_t length,
    std::string_view url)
{
    LinkRecord record(source, destination);
    record.name = type;
    record.sourceStart = start;
    record.sourceLength = length;
    record.url = url;
    return record.CreateLink();
}

// The pointers are copied, not the links.
std::vector<Link*> Of(const LinkBundle& links) { return std::vector<Link*>(links.begin(), links.end()); }
