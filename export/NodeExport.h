#pragma once

#include <string>

class Node;

// The aspect of a note that export reads: whether the note takes part in an export and
// has a file of its own, its place in the tree written as a path of names, which the
// attributes that name containers and aliases show, and the extension of its HTML file.
class NodeExport {
public:
    explicit NodeExport(const Node* note) : note_(note) {}

    // Whether the note takes part in an export at all: an adornment only with a poster,
    // a separator only with text or with children that are exported.
    bool IsExportable() const;
    // Whether the note's own file is written: not the root, exportable, not "HTMLDontExport".
    bool CanBeExported() const;
    // Whether it is written in an export of the document: every ancestor below the root
    // exports its children.
    bool WillBeExported() const;

    // "/" followed by the name of each note from the top level down to this one, each
    // followed by "/": "/" for the root, "/A/B/" for B inside the top-level note A.
    // Empty without a note.
    std::string PathName() const;
    // "HTMLExportExtension" with a "." put in front when it lacks one; empty stays empty.
    std::string GetHTMLExtension() const;

private:
    // At least one child is not an adornment; for an alias, a child of its original.
    bool HasExportableChildren() const;

    const Node* note_;
};
