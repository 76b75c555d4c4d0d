#pragma once

#include "model/notes/HypertextFacade.h"

#include <cstdint>
#include <string_view>

class Node;

// What the document reader runs over a document it has just read: identity and position
// attributes stop inheriting, every ID number becomes unique, and in files of older
// formats the children of containers whose notes overlap stop forming composites.
class HypertextChecker : public HypertextFacade {
public:
    explicit HypertextChecker(Hypertext* document) : HypertextFacade(document) {}

    // True when some container was cleaned up, so the reader opens the document as
    // untitled and its file stays as it was until the user saves.
    virtual bool CheckForAccidentalComposites() const;
    virtual void Check() const;
    // Gives the note a fresh identity; answers its new number.
    virtual uint32_t FixID(Node* note) const;
    virtual void CantInherit(std::string_view name) const;
    // True when the container's children were marked never to form composites.
    virtual bool CleanupAccidentalComposite(Node* container) const;
};
