#pragma once

#include "model/links/Changeable.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/VylDocument.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The document object as a test sees it: records what the model tells it.
class FakeDocument : public VylDocument {
public:
    std::string UUID() const override { return "fake"; }
    bool IsClosing() const override { return closing; }
    void OpenAsUntitled() override {}
    void SetModified(bool flag) override { modified = flag; }
    void UpdateChangeCount(int32_t) override { modified = true; }
    boost::shared_ptr<platform::OperationQueue> AgentQueue() const override { return {}; }
    boost::shared_ptr<platform::SerialQueue> WorkQueue() const override { return {}; }
    void UpdateAgent(Node* agent) override { agentUpdates.push_back(agent); }
    void UpdateRule(Node* node) override { ruleUpdates.push_back(node); }
    void AddView(Changeable* view) override { views.Add(view); }
    void RemoveView(Changeable* view) override { views.Remove(view); }
    ChangeableList Changeables() const override { return views; }
    bool IsValid(const Changeable* view) const override { return views.Has(view); }
    void ExecuteForView(Changeable* view, const std::function<void(Changeable*)>& block) override
    {
        if (views.Has(view))
            block(view);
    }
    void WillHide(Node* node) override { hidden.push_back(node); }
    void WillShow(Node* node) override { shown.push_back(node); }
    void WillWrite() override { ++writes; }
    void DidWrite() override { ++writes; }

    bool closing = false;
    bool modified = false;
    int writes = 0;
    std::vector<Node*> agentUpdates;
    std::vector<Node*> ruleUpdates;
    std::vector<Node*> hidden;
    std::vector<Node*> shown;
    ChangeableList views;
};

// Defines the attributes a note writes for itself (the built-in table is not
// part of the model core yet).
void DefineNoteAttributes(Hypertext& document);

// A document bound to a fake document object, with the note attributes.
class NotesTest : public ::testing::Test {
protected:
    NotesTest();
    ~NotesTest() override;

    // A note made under the parent (the root when none), at (x, y).
    Node* Make(
        std::string_view name, Node* parent = nullptr, Node* after = nullptr, double x = 0, double y = 0);

    boost::shared_ptr<FakeDocument> object;
    std::unique_ptr<Hypertext> document;
};
