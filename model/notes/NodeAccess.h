#pragma once

#include "model/notes/NodeFacade.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <string_view>

class VylFunctionLibrary;

// The small questions views, commands and the action language ask about a note before
// they act on it: may it be edited, is it a template or a smart or geographic
// adornment, where does it stand in outline order, how many notes lie below it.
class NodeAccess : public NodeFacade {
public:
    explicit NodeAccess(const Node* note) : NodeFacade(note) {}
    ~NodeAccess() override = default;

    // The note's own library of user functions; none, and nothing set, for the null note.
    virtual boost::shared_ptr<VylFunctionLibrary> LocalLibrary() const;
    virtual void LocalLibrary(boost::shared_ptr<VylFunctionLibrary> library);
    virtual bool NeedsGeographicUpdate() const;
    virtual void NeedsGeographicUpdate(bool flag);

    // An adornment placed at a geographic position / one that gathers notes by query.
    virtual bool IsGeographicAdornment() const;
    virtual bool IsSmartAdornment() const;
    virtual int32_t ChildCount() const;
    virtual int32_t DescendantCount() const;
    virtual bool HasChildren() const;
    // The text under which the attribute browser groups the note: dates in the note's
    // "DisplayedAttributesDateFormat", other values as text.
    virtual std::string GetAttributeBrowserString(std::string_view name) const;
    // A child of the root.
    virtual bool IsTopLevel() const;
    virtual bool IsTemplate() const;
    // True for the null note, and whenever the document cannot be edited.
    virtual bool ReadOnly() const;
    // -1 for the null note.
    virtual int64_t OutlineOrder() const;
    virtual bool HasSubtitle() const;
    virtual bool CanBeAliased() const;
    virtual bool IsClosing() const;
};
