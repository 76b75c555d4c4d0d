#include "tests/model/notes/NotesFixture.h"

#include "model/attributes/AttributeType.h"
#include "model/attributes/Props.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/NoteAttributes.h"

void DefineNoteAttributes(Hypertext& document)
{
    using Type = AttributeType::Type;
    const AttributeDefinition extras[] = {
        {"Separator", Type::kBoolean},
        {"Lock", Type::kBoolean},
        {"ReadOnly", Type::kBoolean},
        {"Checked", Type::kBoolean},
        {"Path", Type::kString},
        {"Sort", Type::kString},
    };
    Props* props = document.AttributeStorage();
    for (const AttributeDefinition& d : kNoteOwnAttributes)
        props->CreateBasicAttribute(d.name, Props::kRootName, true, d.type);
    for (const AttributeDefinition& d : extras)
        props->CreateBasicAttribute(d.name, Props::kRootName, true, d.type);
}

NotesTest::NotesTest() : object(new FakeVylDocument()), document(new Hypertext())
{
    DefineNoteAttributes(*document);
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
