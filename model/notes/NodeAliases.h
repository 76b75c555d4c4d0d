#pragma once

#include "model/notes/NodeFacade.h"
#include "model/notes/NodeVector.h"

#include <mutex>

class Node;

// The aliases of one note, made for that note and destroyed with it: the visible aliases
// and those hidden together with the note, so that showing the note again shows them
// too. One made on the stack for any note reaches the forwarding switch; its lists are
// empty. Aliases may be made on any thread, so every list access takes the one lock and
// every getter answers a copy.
class NodeAliases : public NodeFacade {
public:
    explicit NodeAliases(Node* node) : NodeFacade(node) {}
    NodeAliases(const NodeAliases&) = delete;
    NodeAliases& operator=(const NodeAliases&) = delete;
    // Frees the aliases still hidden and tells the visible ones that their original is gone.
    ~NodeAliases() override;

    // Each alias is kept once, in the order added.
    void Add(Node* alias);
    void RemoveAlias(Node* alias);
    // True moves the alias to the hidden list, false back to the visible one.
    void Hiding(Node* alias, bool hiding);
    // Forgets the alias in both lists; an alias calls it while it is freed.
    void Deleting(Node* alias);
    NodeVector Aliases() const;
    NodeVector HiddenAliases() const;
    // Hide(flag) on every visible alias, in outline order.
    void HideTheAliases(bool hide);
    // Shows every alias that was hidden with the note, in the order hidden.
    void ShowTheHiddenAliases();

    // Whether writes to the note, an alias, go to its original.
    bool CanForward() const;
    void CanForward(bool flag);
    // The source's own values that cannot be inherited, onto the note; only while the
    // note keeps its writes itself.
    void CopyAttributesFrom(const Node* source);

private:
    mutable std::mutex lock_;
    NodeVector aliases_;
    // Owned here: a hidden alias is out of the tree and would otherwise never be freed.
    NodeVector hidden_;
};
