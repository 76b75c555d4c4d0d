#include "tests/model/attributes/AttributesFixture.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/links/Link.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/NoteAttributes.h"

#include <memory>

AttributesTest::AttributesTest() : object(new FakeVylDocument()), document(new Hypertext(true))
{
    Props& props = Registry();
    props.CreateBasicAttribute("System", props.Root(), false, Type::kString);
    props.CreateBasicAttribute("General", "System", false, Type::kString);
    props.CreateBasicAttribute("User", props.Root(), false, Type::kString);
    for (const AttributeDefinition& d : kNoteOwnAttributes)
        Define(d.name, d.type);
    const AttributeDefinition extras[] = {
        {"Color", Type::kColor},
        {"Status", Type::kString},
        {"DisplayedAttributes", Type::kList},
        {"IsPrototype", Type::kBoolean},
        {"MapBackgroundColor", Type::kColor},
    };
    for (const AttributeDefinition& d : extras)
        Define(d.name, d.type);
    props.Sort();
    document->SetDocument(object);
}

AttributesTest::~AttributesTest()
{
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
    return Node::Create(name, parent ? parent : document->Root(), nullptr, 0, 0);
}

void AttributesTest::LinkPrototype(Node* prototype, Node* note)
{
    auto link = std::make_unique<Link>(prototype, note, Link::kPrototypeType);
    Link* added = link.get();
    document->AddLink(link.release());
    document->LinkAdded(added);
}
