/*
 * Gives each test a fresh document with two notes, makes links by filling a record and letting it
 * create the link, and takes the document down between two runs of the main queue.
 */
#include "tests/model/links/LinkFixture.h"

#include "foundation/xml/XMLWriter.h"
#include "platform/dispatch/MainQueue.h"

LinkFixture::LinkFixture() : object(new IdentifiedDocument()), document(new Hypertext())
{
    document->SetDocument(object);
    a = Make("a");
    b = Make("b");
}

LinkFixture::~LinkFixture()
{
    // Work already queued runs while the document still exists, unless the test has reset it, when
    // the reset below does nothing. The second run takes up what the teardown itself queues.
    platform::MainQueue::RunPending();
    document.reset();
    platform::MainQueue::RunPending();
}

Node* LinkFixture::Make(std::string_view name)
{
    Node* root = document->Root();
    return Node::Create(name, root, root->YoungestSon(), 0, 0);
}

Link* LinkFixture::Create(LinkRecord record) { return record.CreateLink(); }

Link* LinkFixture::Create(std::string_view name)
{
    LinkRecord record(a, b);
    record.name = name;
    return Create(record);
}

void LinkFixture::AddType(const LinkType& type) { document->GetLinkTypes()->Add(type); }

std::string LinkFixture::Written(const Link& link)
{
    XMLWriter writer;
    link.ToXML(writer);
    return writer.Result();
}
