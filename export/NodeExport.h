#pragma once

#include <string>

class Node;

// The aspect of a note that export reads: for now the note's place in the tree written
// as a path of names, which the attributes that name containers and aliases show, and
// the extension of its HTML file.
class NodeExport {
public:
    explicit NodeExport(const Node* note) : note_(note) {}

    // "/" followed by the name of each note from the top level down to this one, each
    // followed by "/": "/" for the root, "/A/B/" for B inside the top-level note A.
    // Empty without a note.
    std::string PathName() const;
    // "HTMLExportExtension" with a "." put in front when it lacks one; empty stays empty.
    std::string GetHTMLExtension() const;

private:
    const Node* note_;
};
