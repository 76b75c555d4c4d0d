#pragma once

#include "model/attributes/AttributeType.h"
#include "model/links/Changeable.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/VylDocument.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

class Attribute;
class Props;

// The document object as these tests need it: open, never closing.
class FakeVylDocument : public VylDocument {
public:
    std::string UUID() const override { return "attributes"; }
    bool IsClosing() const override { return false; }
    void OpenAsUntitled() override {}
    void SetModified(bool) override {}
    void UpdateChangeCount(int32_t) override {}
    boost::shared_ptr<platform::OperationQueue> AgentQueue() const override { return {}; }
    boost::shared_ptr<platform::SerialQueue> WorkQueue() const override { return {}; }
    void UpdateAgent(Node*) override {}
    void UpdateRule(Node*) override {}
    void AddView(Changeable* view) override { views.Add(view); }
    void RemoveView(Changeable* view) override { views.Remove(view); }
    ChangeableList Changeables() const override { return views; }
    bool IsValid(const Changeable* view) const override { return views.Has(view); }
    void ExecuteForView(Changeable* view, const std::function<void(Changeable*)>& block) override
    {
        if (views.Has(view))
            block(view);
    }

    ChangeableList views;
};

// A document whose registry holds "System" with one category "General" of the
// attributes notes write for themselves plus a few typed ones, and "User".
class AttributesTest : public ::testing::Test {
protected:
    using Type = AttributeType::Type;

    AttributesTest();
    ~AttributesTest() override;

    Props& Registry() const;
    Attribute* Define(std::string_view name, Type type, std::string_view category = "General");
    // A note under the parent (the root when none).
    Node* Make(std::string_view name, Node* parent = nullptr);
    // Links the prototype to the note directly, as a document read from a file does,
    // without the checks SetPrototype makes.
    void LinkPrototype(Node* prototype, Node* note);

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
};
