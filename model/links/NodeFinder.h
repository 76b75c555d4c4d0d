#pragma once

#include "model/notes/NodeFacade.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Hypertext;
class Link;
class NodeIndex;

// The note facade through which the system finds a document's notes: by identifier,
// by name, by prototype name, and the candidates of name completion and quick links.
// Made where needed over one note of the document; a finder over a missing note finds
// nothing.
class NodeFinder : public NodeFacade {
public:
    explicit NodeFinder(const Node* note) : NodeFacade(note) {}
    // A finder over the document's root; over no note without a document.
    explicit NodeFinder(const Hypertext* document);

    // The note whose identifier has the number's low 32 bits.
    virtual Node* Find(uint64_t number) const;
    virtual Node* Find(uint64_t number, std::string_view creator) const;
    // The note of that name as the document's index chooses it: the first in document
    // order, among every note while the index's name table is stale.
    virtual Node* FindNodeNamed(std::string_view name) const;
    // The prototype of that name. A prototype is found only while some note that could
    // be indexed by name (not an alias, not hidden, not the root, not untitled) bears
    // the name.
    virtual Node* FindPrototypeNamed(std::string_view name) const;
    // Whether the note is one of the document's indexed notes.
    virtual bool HasNode(const Node* note) const;
    // Whether the link is in the document's link store.
    virtual bool HasLink(const Link* link) const;
    virtual std::string DefaultPathname() const;
    virtual void NewlyCreated(Node* note) const;

    // Completion candidates. Every list leaves out the root, adornments and aliases and
    // keeps duplicate names. Names of the notes below this one that begin with the
    // prefix, letter case ignored, in the user's order ignoring case; an empty prefix
    // matches nothing.
    virtual std::vector<std::string> NamesBeginningWith(std::string_view prefix) const;
    virtual std::vector<std::string> NamesOfChildren() const;
    // Sorted by name.
    virtual NodeVector QuicklinkChildren() const;
    // The notes with children, however deep.
    virtual NodeVector QuicklinkContainers() const;
    // Letter case and accents ignored; an empty prefix matches nothing.
    virtual NodeVector NodesBeginningWith(std::string_view prefix) const;
    // Letter case and accents ignored; an empty text keeps every note.
    virtual NodeVector NodesContaining(std::string_view text) const;

    // Set, name lookups first look for a template of the name; the answer is the same.
    virtual bool OnlyTemplate() const { return onlyTemplate_; }
    virtual void OnlyTemplate(bool flag) { onlyTemplate_ = flag; }
    virtual NodeIndex* Index() const;

private:
    bool onlyTemplate_ = false;
};
