#include "export/NodeExport.h"

#include "model/notes/Node.h"

#include <vector>

std::string NodeExport::PathName() const
{
    if (!note_)
        return {};
    // Names are gathered from the note up and written from the top down.
    std::vector<const Node*> steps;
    for (const Node* step = note_; step && !step->IsRoot(); step = step->Father())
        steps.push_back(step);
    std::string path = "/";
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        path += (*step)->Name();
        path += '/';
    }
    return path;
}

std::string NodeExport::GetHTMLExtension() const
{
    std::string extension = note_ ? note_->GetString("HTMLExportExtension") : std::string();
    if (extension.empty() || extension.front() == '.')
        return extension;
    return "." + extension;
}
