/*
 * Finds values a note inherits along its prototype chain and changes which prototype it has. The
 * relation is a link running from the prototype to its instance, so SetPrototype deletes the old
 * link, creates the new one and then passes on text and size where the note has none of its own.
 * Chains are walked with a Visited set, because loops must end a walk instead of trapping it.
 * CanBePrototype uses the same walk to refuse a prototype that would close a loop.
 */
#include "model/attributes/NodeInheritance.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/NodeDefaults.h"
#include "model/attributes/Value.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/notes/Content.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeVector.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// The notes a walk along a prototype chain has met. Chains are short, so the first
// few live in place and a read allocates nothing.
class Visited {
public:
    // False when the note was met before.
    bool Add(const Node* note)
    {
        // The first 8 notes are found here, so the set below need only hold the ninth distinct
        // note and later ones.
        for (size_t i = 0; i < count_; ++i)
            if (near_[i] == note)
                return false;
        if (count_ < near_.size()) {
            near_[count_++] = note;
            return true;
        }
        // Only a chain longer than near_ holds makes the set: a short one hashes nothing.
        if (!far_)
            far_.emplace();
        // second is false when the set already held the note.
        return far_->insert(note).second;
    }

private:
    // Only the first count_ are set.
    std::array<const Node*, 8> near_;
    size_t count_ = 0;
    std::optional<std::unordered_set<const Node*>> far_;
};

// NaN counts as different even from NaN, so an unreadable size is taken as changed and
// SetPrototype leaves it alone.
bool Differs(double a, double b) { return std::isnan(a) || std::isnan(b) || a != b; }

std::string TextOf(const Node* note)
{
    const Content* content = note->GetContent();
    return content ? content->GetText() : std::string();
}

} // namespace

// Callers may hold a const note, but SetPrototype changes it through this pointer.
NodeInheritance::NodeInheritance(const Node* note) : note_(const_cast<Node*>(note)) {}

Node* NodeInheritance::GetPrototype() const { return note_ ? note_->CachedPrototypeNode() : nullptr; }

const Value* NodeInheritance::InheritFromPrototype(const Attribute* attribute) const
{
    if (!note_ || !attribute || !attribute->IsValid() || !attribute->CanInherit())
        return nullptr;
    Visited visited;
    // Entering the note first means a chain that leads back to it ends without a value.
    visited.Add(note_);
    const Node* previous = note_;
    // The nearest prototype with a value of its own wins. A note that is its own prototype ends
    // the loop through the previous test; longer loops, such as A to B to C to B, end at the
    // second B.
    for (Node* candidate = previous->GetPrototype(); candidate && candidate != previous;
         candidate = candidate->GetPrototype()) {
        if (!visited.Add(candidate))
            return nullptr;
        if (const Value* own = candidate->DoGetImmediate(attribute))
            return own;
        previous = candidate;
    }
    return nullptr;
}

const Value* NodeInheritance::InheritFromPrototype(std::string_view name) const
{
    return InheritFromPrototype(AttributeInfo(note_).GetAttribute(name));
}

bool NodeInheritance::CanBePrototype() const { return note_ && note_->GetBoolean("IsPrototype"); }

bool NodeInheritance::CanBePrototype(const Node* candidate) const
{
    // No candidate means clearing the prototype, which is allowed.
    if (!candidate)
        return true;
    if (candidate == note_)
        return false;
    Visited visited;
    visited.Add(candidate);
    for (const Node* step = candidate->GetPrototype(); step && step->IsValid(); step = step->GetPrototype()) {
        // With A as the note, a candidate B whose chain reaches A is refused, as the new link
        // would close a circle. A chain that already loops is refused too.
        if (step == note_ || step == step->GetPrototype() || !visited.Add(step))
            return false;
    }
    return true;
}

void NodeInheritance::SetPrototype(Node* prototype, bool) const
{
    if (!note_ || !note_->GetHypertext())
        return;
    // Read before the link is removed, because the text test below compares with the old
    // prototype.
    Node* previous = GetPrototype();
    // Returns before the change notice as well, so an unchanged or refused prototype announces
    // nothing.
    if (prototype == previous || !CanBePrototype(prototype))
        return;
    RemovePrototype();
    if (prototype)
        NodeLinks(note_).CreatePrototypeLink(prototype);
    if (prototype) {
        // A note without a text store has empty text; it gets a store only for text to take.
        const std::string offered = TextOf(prototype);
        const bool takeText = TextOf(note_) == (previous ? TextOf(previous) : std::string());
        if (takeText && (note_->GetContent() || !offered.empty()))
            note_->EnsureContent().SetText(offered);
        // Width and height go together: a note with only its width changed keeps its height too.
        if (!HasChangedSize()) {
            note_->Set("Width", prototype->CreateClonedValue("Width"));
            note_->Set("Height", prototype->CreateClonedValue("Height"));
        }
    }
    note_->ChangedAttribute("Prototype");
}

void NodeInheritance::RemovePrototype() const
{
    Node* prototype = GetPrototype();
    if (!prototype)
        return;
    // Links are gathered first and deleted afterwards, so the collection is not altered while
    // Apply walks it. They are sought on the prototype's side, hidden ones included, and other
    // instances' links stay.
    std::vector<Link*> ours;
    NodeLinks(prototype).OutboundLinksIncludeHidden().Apply([this, &ours](Link* link) {
        if (link->IsPrototype() && link->DestNode() == note_)
            ours.push_back(link);
    });
    NodeLinks(prototype).DeleteLinks(LinkBundle(std::move(ours)));
}

std::string NodeInheritance::GetDefaultValueOf(std::string_view name) const
{
    return AttributeInfo(note_).GetDefaultValueOf(name);
}

int64_t NodeInheritance::InstanceCount() const
{
    Hypertext* document = note_ ? note_->GetHypertext() : nullptr;
    if (!document)
        return 0;
    const NodeVector notes = document->TreeSnapshot();
    int64_t count = 0;
    // Counts direct instances only, not instances of instances, and looks at each note of the
    // snapshot, so the cost grows with the document.
    for (size_t i = 0; i < notes.size(); ++i)
        count += notes.at(static_cast<int32_t>(i))->GetPrototype() == note_ ? 1 : 0;
    return count;
}

bool NodeInheritance::HasChangedSize() const
{
    if (!note_)
        return false;
    const NodeDefaults defaults(note_);
    // One differing dimension is enough. The comparison is exact, without a tolerance.
    return Differs(note_->GetDouble("Width"), defaults.GetDefaultAsDouble("Width"))
        || Differs(note_->GetDouble("Height"), defaults.GetDefaultAsDouble("Height"));
}
