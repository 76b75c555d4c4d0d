#pragma once

#include "model/notes/NodeFacade.h"

#include <string>
#include <string_view>

// The note aspect for names: a note's name in its several forms, the names the system
// makes for new notes and duplicates, finding a child by name, whether a note is
// untitled, and what follows a rename. Names compare byte for byte, letter case included.
class NodeName : public NodeFacade {
public:
    using NodeFacade::NodeFacade;

    std::string Name() const override;
    std::string NSName() const { return Name(); }
    // The result of the note's display expression, or its name.
    std::string DisplayName() const override;
    // The default value of "Name" for this note.
    virtual std::string DefaultName() const;
    virtual std::string NSDisplayName() const { return DisplayName(); }
    // The root note's name.
    virtual std::string DocumentName() const;
    // Sets the original's name when it differs, and marks the note changed.
    virtual void SetName(std::string_view name) const;
    // A name taken from the note's text: its first line or first sentence, cut to whole
    // words within 512 bytes.
    virtual std::string MakeName() const;
    // "Idea" → "Idea copy" → "Idea copy 1" → "Idea copy 2"; a separator keeps its name.
    virtual std::string MakeNameForDuplicate(std::string_view name) const;
    // The note's hover expression evaluated for it, trimmed; empty while its display
    // expressions are disabled.
    virtual std::string HoverTitle() const;
    // The eldest child of that exact name, or null.
    virtual Node* FindChildNamed(std::string_view name) const;
    // Follows a change of the note's name: the document's name index learns of it.
    // Nothing for a missing or invalid note.
    virtual void Renamed(std::string_view newName) const;
    // True when the name is empty or is the default name.
    virtual bool IsUntitled() const;

    // The name with its trailing number raised by one (any length of digits, leading zeros
    // dropped), or " 1" appended; the first character always stays in the prefix.
    static std::string Increment(std::string_view name);
};
