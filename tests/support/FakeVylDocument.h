#pragma once

#include "model/links/Changeable.h"
#include "model/notes/VylDocument.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The document object as model tests see it: holds the registered views and records
// what the model tells it. The closing and edited marks are atomic because the change
// queue's thread sets and reads them.
class FakeVylDocument : public VylDocument {
public:
    std::string UUID() const override { return "fake"; }
    bool IsClosing() const override { return closing.load(); }
    void OpenAsUntitled() override {}
    void SetModified(bool flag) override { modified.store(flag); }
    void UpdateChangeCount(int32_t) override { modified.store(true); }
    boost::shared_ptr<platform::OperationQueue> AgentQueue() const override { return {}; }
    boost::shared_ptr<platform::SerialQueue> WorkQueue() const override { return {}; }
    void UpdateAgent(Node* agent) override { agentUpdates.push_back(agent); }
    void UpdateRule(Node* note) override { ruleUpdates.push_back(note); }
    void AddView(Changeable* view) override { views.Add(view); }
    // A view that leaves stops listening first, as a closing window's view does.
    void RemoveView(Changeable* view) override
    {
        if (view != nullptr)
            view->IgnoreChanges(true);
        views.Remove(view);
    }
    ChangeableList Changeables() const override { return views; }
    bool IsValid(const Changeable* view) const override { return views.Has(view); }
    void ExecuteForView(Changeable* view, const std::function<void(Changeable*)>& block) override
    {
        if (views.Has(view))
            block(view);
    }
    void WillHide(Node* note) override { hidden.push_back(note); }
    void WillShow(Node* note) override { shown.push_back(note); }
    void WillWrite() override { ++writes; }
    void DidWrite() override { ++writes; }

    std::atomic<bool> closing{false};
    std::atomic<bool> modified{false};
    int writes = 0;
    std::vector<Node*> agentUpdates;
    std::vector<Node*> ruleUpdates;
    std::vector<Node*> hidden;
    std::vector<Node*> shown;
    ChangeableList views;
};
