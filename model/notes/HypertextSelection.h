#pragma once

#include "model/notes/HypertextFacade.h"
#include "model/notes/NodeVector.h"

#include <cstdint>

class SelectionPolicy;

// The document's selection as the rest of the system sees it: the selected notes, the
// only selected note, the anchor of an extended selection and the two direction flags,
// all passed through to the document's selection policy. It moves nothing itself.
// Without a usable document every read answers its default and writes do nothing.
class HypertextSelection : public HypertextFacade {
public:
    using HypertextFacade::HypertextFacade;

    virtual SelectionPolicy* Policy() const;
    NodeVector SelectedNodes() const override;
    Node* SelectedNode() const override;
    // The selected note when it is the only one and not hidden.
    virtual Node* OnlySelectedNode() const;
    virtual Node* AnchorNode() const;
    virtual void SetAnchorNode(Node* note) const;
    virtual int64_t SelectionCount() const;
    virtual bool empty() const;
    virtual bool IsSelectingUp() const;
    virtual bool IsSelectingDown() const;
    virtual void IsSelectingUp(bool flag) const;
    virtual void IsSelectingDown(bool flag) const;
    // Replaces the selection by the notes.
    virtual void Select(const NodeVector& notes) const;
    virtual void Clear() const;
};
