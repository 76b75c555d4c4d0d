#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

class Link;
class Node;

// The part of an evaluation's environment that comes from outside the action: the notes
// the designators name, the link being followed, the current path and word, the notes
// being dragged and whether the document's actions are inhibited. Each document owns one;
// evaluations copy it into their own MatchList.
class ActionContext {
public:
    ActionContext() = default;
    // Member by member; the dragging list is copied on the shared queue.
    ActionContext(const ActionContext& other);
    ActionContext& operator=(const ActionContext& other);
    virtual ~ActionContext() = default;

    virtual Node* CurrentAgent() const { return currentAgent_; }
    virtual void CurrentAgent(Node* note) { currentAgent_ = note; }
    virtual Node* CurrentThat() const { return currentThat_; }
    virtual void CurrentThat(Node* note) { currentThat_ = note; }
    virtual Node* CurrentFunction() const { return currentFunction_; }
    virtual void CurrentFunction(Node* note) { currentFunction_ = note; }
    virtual Node* CurrentAdornment() const { return currentAdornment_; }
    virtual void CurrentAdornment(Node* note) { currentAdornment_ = note; }
    virtual Node* CurrentExport() const { return currentExport_; }
    virtual void CurrentExport(Node* note) { currentExport_ = note; }
    // The notes being dragged, read and replaced on the shared queue.
    virtual std::vector<Node*> IsDragging() const;
    virtual void IsDragging(const std::vector<Node*>& notes);
    // Whether the note is among them, without copying the list.
    virtual bool IsDraggingNote(const Node* note) const;
    virtual bool Inhibited() const { return isInhibited_.load(); }
    virtual void Inhibited(bool inhibited) { isInhibited_.store(inhibited); }
    virtual Link* CurrentLink() const { return currentLink_; }
    virtual void CurrentLink(Link* link) { currentLink_ = link; }
    virtual std::string CurrentPath() const { return currentPath_; }
    virtual void CurrentPath(std::string_view path) { currentPath_ = path; }
    virtual std::string CurrentWord() const { return currentWord_; }
    virtual void CurrentWord(std::string_view word) { currentWord_ = word; }

private:
    Node* currentAgent_ = nullptr;
    Node* currentThat_ = nullptr;
    Node* currentAdornment_ = nullptr;
    Node* currentExport_ = nullptr;
    Node* currentFunction_ = nullptr;
    Link* currentLink_ = nullptr;
    std::string currentPath_;
    // The document switches it while its queues read it.
    std::atomic<bool> isInhibited_{false};
    std::vector<Node*> isDragging_;
    std::string currentWord_;
};
