#pragma once

#include "model/notes/NodeFacade.h"

#include <cstdint>
#include <string_view>

class Hypertext;
class NodeIndex;

// The note facade through which the system finds a document's notes: by identifier,
// by name, by prototype name. Made where needed over one note of the document; a finder
// over a missing note finds nothing.
class NodeFinder : public NodeFacade {
public:
    explicit NodeFinder(const Node* note) : NodeFacade(note) {}
    // A finder over the document's root; over no note without a document.
    explicit NodeFinder(const Hypertext* document);

    // The note whose identifier has the number's low 32 bits.
    virtual Node* Find(uint64_t number) const;
    // The note of that name, first in document order; aliases, hidden notes and notes
    // with their default name included.
    virtual Node* FindNodeNamed(std::string_view name) const;
    // The prototype of that name. A prototype is found only while some note that could
    // be indexed by name (not an alias, not hidden, not the root, not untitled) bears
    // the name.
    virtual Node* FindPrototypeNamed(std::string_view name) const;
    virtual NodeIndex* Index() const;
};
