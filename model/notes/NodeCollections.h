#pragma once

#include "model/notes/NodeFacade.h"

// Lists of the notes related to one note: its ancestors, children, descendants,
// siblings and adornments, every note of its document, the selected notes. Each answers
// a new list of notes it does not own; an alias is listed as itself.
class NodeCollections : public NodeFacade {
public:
    using NodeFacade::NodeFacade;

    // Every note below the document's root, in document order.
    virtual NodeVector All() const;
    // The parent first, up to and including the root.
    virtual NodeVector Ancestors() const;
    // The children of the note's original that are adornments.
    virtual NodeVector Adornments() const;
    // Every note below the note, in preorder.
    virtual NodeVector Descendants() const;
    // The note's own children (an alias's own, not its original's).
    NodeVector Children() const override;
    // The parent's children that are not adornments, the note included.
    virtual NodeVector Siblings() const;
    virtual NodeVector YoungerSiblings() const;
    virtual NodeVector ThisAndYoungerSiblings() const;
    virtual NodeVector GetSelectedCells() const;

private:
    // The siblings from first on that are not adornments.
    static NodeVector SiblingsFrom(const Node* first);
    // The notes below top in preorder, read under the tree lock.
    static NodeVector Below(const Node* top);
};
