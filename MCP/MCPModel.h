#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Hypertext;
class Node;
class VylDocument;

// Which open document an MCP method handler works on: the one last requested by
// name, else the front document, else the first. Every handler owns one, so a
// document chosen through "set_document" applies to tool calls only. Nothing but
// the requested name is kept; the open documents are read on every call.
class MCPModel {
public:
    // The chosen open document; none while no document is open.
    VylDocument* currentDocument() const;
    // Records the name, and tells whether an open document has it.
    bool setCurrentDocument(std::string_view name);
    // The names of the open documents that have one, in document-list order.
    std::vector<std::string> availableDocuments() const;
    Hypertext* currentHypertext() const;
    Node* currentRoot() const;
    // Whether the chosen document is valid and lets AI clients use it.
    bool allowingMCP() const;
    void setAllowingMCP(bool allowing);
    // The application's version, as "initialize" announces it.
    std::string version() const;

    const std::optional<std::string>& requestedDocumentName() const { return requestedDocumentName_; }

private:
    std::optional<std::string> requestedDocumentName_;
};
