#include "model/attributes/ComputedTextAttributes.h"

#include "app/scripting/VylURLMaker.h"
#include "export/NodeExport.h"
#include "foundation/lists/Base64.h"
#include "model/attributes/StringValue.h"
#include "model/attributes/TransientValue.h"
#include "model/attributes/Value.h"
#include "model/notes/Node.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::string IDText(const Node* note) { return "vyl:" + Base64::Encode(note->GetUnsignedLong("ID")); }

// The renderings in progress on this thread, innermost last.
using Rendering = std::pair<const RenderedTextAttribute*, const Node*>;
thread_local std::vector<Rendering> renderings;

// Marks a rendering as in progress for its scope.
class RenderingInProgress {
public:
    explicit RenderingInProgress(Rendering rendering) { renderings.push_back(rendering); }
    ~RenderingInProgress() { renderings.pop_back(); }
    RenderingInProgress(const RenderingInProgress&) = delete;
    RenderingInProgress& operator=(const RenderingInProgress&) = delete;

    static bool Includes(const Rendering& rendering)
    {
        return std::find(renderings.begin(), renderings.end(), rendering) != renderings.end();
    }
};

} // namespace

const Value* IDStringAttribute::ValueFor(const Node* note) const
{
    if (!note)
        return Value::NullStringValue();
    return Slot().StoreText(note, IDText(note), false);
}

void IDStringAttribute::VisitValueFor(const Node* note, ValueVisitor visit) const
{
    const TransientStringValue text(note ? IDText(note) : std::string());
    visit(text);
}

std::optional<std::string> DisplayNameAttribute::ComputeText(const Node* note) const
{
    if (!note)
        return std::nullopt;
    return note->DisplayName();
}

std::optional<std::string> RenderedTextAttribute::ComputeText(const Node* note) const
{
    // Coming back to its own note answers the empty text, never the slot's value, which
    // may be another note's rendering.
    const Rendering rendering(this, note);
    if (!note || RenderingInProgress::Includes(rendering))
        return std::nullopt;
    const RenderingInProgress inProgress(rendering);
    return Render(note);
}

// Converting styled text to Markdown arrives with export; until then only a text
// written in Markdown already has an answer.
std::string TextMarkdownAttribute::Render(const Node* note) const
{
    if (!note->GetBoolean("HTMLMarkdown"))
        return {};
    return note->GetString("Text");
}

// Converting styled text to HTML arrives with export.
std::string TextHTMLAttribute::Render(const Node*) const { return {}; }

std::optional<std::string> NoteURLAttribute::ComputeText(const Node* note) const
{
    if (!note)
        return std::nullopt;
    const Node* root = note->Root();
    const Node* container = note->Father();
    return VylURLMaker::forNote(root ? root->Name() : std::string(),
        container ? NodeExport(container).PathName() : std::string(), note->GetID().GetID());
}

// Export file names arrive with export; until then the path is empty.
std::optional<std::string> HTMLExportPathAttribute::ComputeText(const Node* note) const
{
    if (!note)
        return std::nullopt;
    return std::string();
}
