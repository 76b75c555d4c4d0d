#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>

class Changeable;
class ChangeableList;
class Node;
class VylErrorManager;
class VylUndoManager;

namespace platform {
class OperationQueue;
class SerialQueue;
} // namespace platform

// The document object as the model sees it: the application's open document that owns
// a Hypertext, keeps its change-aware views, its queues of agent work and its edited
// mark. The interface side implements it; a document built in memory has none, and
// tests bind a small fake.
class VylDocument {
public:
    // The kinds of UpdateChangeCount; the model marks its document edited with kChangeDone.
    static constexpr int32_t kChangeDone = 0;
    static constexpr int32_t kChangeUndone = 1;
    static constexpr int32_t kChangeCleared = 2;

    virtual ~VylDocument() = default;

    // Identity and lifecycle.
    virtual std::string UUID() const = 0;
    // True from the moment the document starts to close.
    virtual bool IsClosing() const = 0;
    // Forgets the document's file and takes a new identity.
    virtual void OpenAsUntitled() = 0;

    // The edited mark.
    virtual void SetModified(bool modified) = 0;
    virtual void UpdateChangeCount(int32_t kind) = 0;

    // Agent work: the document's agent operation queue, and the process-wide serial
    // queue of agent work; each is empty while the document is closing.
    virtual boost::shared_ptr<platform::OperationQueue> AgentQueue() const = 0;
    virtual boost::shared_ptr<platform::SerialQueue> WorkQueue() const = 0;
    // Schedule the update of one agent or one note's rule.
    virtual void UpdateAgent(Node* agent) = 0;
    virtual void UpdateRule(Node* node) = 0;

    // The change-aware views, not owned; null and duplicates are ignored.
    virtual void AddView(Changeable* view) = 0;
    // Tells the view to ignore changes before it leaves the list.
    virtual void RemoveView(Changeable* view) = 0;
    // A copy of the list of views.
    virtual ChangeableList Changeables() const = 0;
    virtual bool IsValid(const Changeable* view) const = 0;
    // Calls the block at once with the view when the view is registered.
    virtual void ExecuteForView(Changeable* view, const std::function<void(Changeable*)>& block) = 0;

    // Notices from the model.
    virtual void WillHide(Node*) {}
    virtual void WillShow(Node*) {}
    virtual void WillWrite() {}
    virtual void DidWrite() {}
    virtual void StampsHaveChanged() {}

    // Services the document object owns; none unless the document provides them.
    virtual VylErrorManager* Errors() const { return nullptr; }
    virtual VylUndoManager* UndoManager() const { return nullptr; }
};
