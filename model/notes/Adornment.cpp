/*
 * Creates and copies adornments, finds the notes lying on one and has them arranged. Constructors
 * and destructor pair JoinedFather with LeavingFather. Cleanup gathers notes through
 * NodesOnAdornment, which asks AdornmentList about each sibling, and passes the unlocked ones to
 * AdornmentValet.
 */
#include "model/notes/Adornment.h"

#include "language/core/MatchList.h"
#include "model/attributes/AdornmentSpec.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/notes/AdornmentList.h"
#include "model/notes/AdornmentValet.h"
#include "model/notes/NodeFacade.h"

#include <memory>

Adornment* Adornment::Create(
    const AdornmentSpec& spec, Node* parent, Node* after, double x, double y, bool initialize)
{
    if (!parent)
        return nullptr;
    // Owned by the parent from the moment it is attached.
    auto* adornment = new Adornment("", parent, after, x, y);
    // Lives until the function returns, so the size, the description, the shape change and
    // Initialize all fall within it.
    const StChanges batch(adornment);
    // The default size is set before the description, so a size that the description sets replaces
    // it.
    adornment->SetDouble("Width", 5.0);
    adornment->SetDouble("Height", 5.0);
    spec.Set(adornment);
    adornment->Changed(ChangeFacet::kShape);
    if (initialize)
        adornment->Initialize();
    return adornment;
}

Adornment::Adornment(std::string_view name, Node* parent, Node* after, double x, double y)
    : Node(name, parent, after, x, y)
{
    JoinedFather();
    SetBoolean("Searchable", false);
}

Adornment::Adornment(const Adornment& source)
    : Node(source, true), picture_(source.picture_), imageKey_(source.imageKey_)
{
    JoinedFather();
    Initialize();
    if (source.Name().empty())
        SetName("");
    SetBoolean("Searchable", false);
}

// LeavingFather runs while the object is still an Adornment; once this body ends, virtual calls
// made by the base destructor no longer reach the overrides of this class.
Adornment::~Adornment() { LeavingFather(); }

Node* Adornment::Clone(bool) const { return new Adornment(*this); }

bool Adornment::IsSticky() const { return GetBoolean("Sticky"); }

void Adornment::PrepareContext(MatchList& matches) { matches.CurrentAdornment(this); }

NodeVector Adornment::NodesOnAdornment() const
{
    const Node* parent = Father();
    if (!parent)
        return NodeVector();
    return NodeFacade(parent).CollectChildren([this](Node* child) {
        // OnAdornment also refuses separators and hidden notes, and a hidden adornment has no
        // notes on it.
        return child != this && !child->IsAdornment() && AdornmentList(child).OnAdornment(this);
    });
}

void Adornment::Cleanup(bool)
{
    // An adornment without a query, or with a negative priority, leaves its notes where they are.
    if (GetString("AgentQuery").empty() || GetLong("AgentPriority") < 0)
        return;
    // A locked note stays where its user put it, whatever adornment it lies on.
    const NodeVector notes
        = NodesOnAdornment().RemoveAdornments().Collect([](Node* note) { return !note->IsLocked(); });
    if (notes.empty())
        return;
    AdornmentValet(this, notes).Do();
}
