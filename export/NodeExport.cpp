/*
 * Answers export questions about one note from its kind, content and attributes. The checks build
 * on each other: WillBeExported starts from CanBeExported, which starts from IsExportable, which
 * looks at children only for a separator. The path and the extension are worked out apart from
 * these checks.
 */
#include "export/NodeExport.h"

#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodeName.h"
#include "model/notes/NodeText.h"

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

bool NodeExport::IsExportable() const
{
    const NodeFacade note(note_);
    if (note.Invalid())
        return false;
    if (note.IsAdornment())
        return !note.GetString("PosterTemplate").empty() || !note.GetString("PosterURL").empty();
    if (!note.IsSeparator())
        return true;
    // Without such children a separator needs both text and a title of its own.
    return HasExportableChildren() || (NodeText(note_).HasText() && !NodeName(note_).IsUntitled());
}

bool NodeExport::CanBeExported() const
{
    return note_ && !note_->IsRoot() && IsExportable() && !note_->GetBoolean("HTMLDontExport");
}

bool NodeExport::WillBeExported() const
{
    if (!CanBeExported())
        return false;
    // Starts at the father, so the note's own "HTMLExportChildren" has no say.
    for (const Node* ancestor = note_->Father(); ancestor && !ancestor->IsRoot(); ancestor = ancestor->Father()) {
        if (!ancestor->GetBoolean("HTMLExportChildren"))
            return false;
    }
    return true;
}

bool NodeExport::HasExportableChildren() const
{
    // Looks one level down and ignores "HTMLDontExport", so a child that sets it still counts.
    return NodeFacade(note_).AnyChild([](Node* child) { return !child->IsAdornment(); });
}
