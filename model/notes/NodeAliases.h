#pragma once

#include "model/notes/NodeVector.h"

#include <mutex>

class Node;

// The aliases of one note, made for that note and destroyed with it: the
// visible aliases and those hidden together with the note, so that showing
// the note again shows them too.
class NodeAliases {
public:
    explicit NodeAliases(Node* node) : node_(node) {}

    void Add(Node* alias);
    // True moves the alias to the hidden list, false back to the visible one.
    void Hiding(Node* alias, bool hiding);
    void Deleting(Node* alias);
    NodeVector Aliases() const;
    // Hide(flag) on every alias, in outline order.
    void HideTheAliases(bool hide);
    // Shows every alias that was hidden with the note.
    void ShowTheHiddenAliases();

private:
    Node* node_;
    mutable std::mutex lock_;
    NodeVector aliases_;
    NodeVector hidden_;
};
