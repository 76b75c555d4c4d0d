#include "MCP/MCPModel.h"

#include "foundation/files/VersionResource.h"

// The application keeps no list of open documents yet, so no document is ever
// chosen and every request that needs one is refused.

VylDocument* MCPModel::currentDocument() const { return nullptr; }

bool MCPModel::setCurrentDocument(std::string_view name)
{
    requestedDocumentName_ = std::string(name);
    return false;
}

std::vector<std::string> MCPModel::availableDocuments() const { return {}; }

Hypertext* MCPModel::currentHypertext() const { return nullptr; }

Node* MCPModel::currentRoot() const { return nullptr; }

bool MCPModel::allowingMCP() const { return false; }

void MCPModel::setAllowingMCP(bool) {}

std::string MCPModel::version() const { return VersionResource(0).shortVersion; }
