/*
 * Builds and tears down the document that the attribute tests share, and gives them short ways to
 * define attributes and to make and link notes. Status is defined before the document is handed
 * its FakeVylDocument.
 */
#include "tests/model/attributes/AttributesFixture.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/links/Link.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/TestLinks.h"

#include <memory>

AttributesTest::AttributesTest() : object(new FakeVylDocument()), document(new Hypertext())
{
    Define("Status", Type::kString);
    document->SetDocument(object);
}

AttributesTest::~AttributesTest()
{
    // Tasks already queued run while the document still exists; the second drain takes whatever
    // its destruction queued.
    platform::MainQueue::RunPending();
    document.reset();
    platform::MainQueue::RunPending();
}

Props& AttributesTest::Registry() const { return *document->AttributeStorage(); }

Attribute* AttributesTest::Define(std::string_view name, Type type, std::string_view category)
{
    return Registry().CreateBasicAttribute(name, category, true, type);
}

Node* AttributesTest::Make(std::string_view name, Node* parent)
{
    // No parent means the root, so a note made this way is always in the tree.
    return Node::Create(name, parent ? parent : document->Root(), nullptr, 0, 0);
}

void AttributesTest::LinkPrototype(Node* prototype, Node* note)
{
    MakeLink(prototype, note, Link::kPrototypeType);
}
