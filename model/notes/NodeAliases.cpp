/*
 * Keeps a note's aliases in two lists behind one mutex and moves each pointer between them as the
 * alias is hidden, shown or freed. The bulk calls copy a list first and walk the copy unlocked,
 * since Hide on an alias comes back into Hiding, which takes the same non-recursive mutex.
 */
#include "model/notes/NodeAliases.h"

#include "model/attributes/PropertyList.h"
#include "model/notes/AliasNode.h"
#include "model/notes/Node.h"

#include <cassert>
#include <utility>

NodeAliases::~NodeAliases()
{
    NodeVector visible;
    NodeVector hidden;
    {
        // Both lists are emptied under the lock and handled outside it: a freed alias calls
        // Deleting, which locks again and must find nothing left to forget.
        std::lock_guard guard(lock_);
        visible = std::exchange(aliases_, NodeVector());
        hidden = std::exchange(hidden_, NodeVector());
    }
    // The visible aliases live on in the tree, freed later than the note may be.
    for (Node* alias : visible)
        if (auto* kind = dynamic_cast<AliasNode*>(alias))
            kind->ForgetOriginal();
    for (Node* alias : hidden)
        delete alias;
}

void NodeAliases::Add(Node* alias)
{
    std::lock_guard guard(lock_);
    if (!aliases_.HasNode(alias))
        aliases_.Add(alias);
}

void NodeAliases::RemoveAlias(Node* alias)
{
    std::lock_guard guard(lock_);
    aliases_.Remove(alias);
}

void NodeAliases::Hiding(Node* alias, bool hiding)
{
    std::lock_guard guard(lock_);
    if (hiding) {
        aliases_.Remove(alias);
        if (!hidden_.HasNode(alias))
            hidden_.Add(alias);
        return;
    }
    if (!aliases_.HasNode(alias))
        aliases_.Add(alias);
    hidden_.Remove(alias);
}

void NodeAliases::Deleting(Node* alias)
{
    std::lock_guard guard(lock_);
    aliases_.Remove(alias);
    hidden_.Remove(alias);
}

NodeVector NodeAliases::Aliases() const
{
    std::lock_guard guard(lock_);
    return aliases_;
}

NodeVector NodeAliases::HiddenAliases() const
{
    std::lock_guard guard(lock_);
    return hidden_;
}

void NodeAliases::HideTheAliases(bool hide)
{
    if (Invalid())
        return;
    NodeVector aliases = Aliases();
    // Sorts the local copy, so aliases_ itself stays in the order added.
    aliases.SortByOutlineOrder();
    // Hiding an alias calls back into Hiding, so no lock is held here.
    aliases.Apply([hide](Node* alias) { alias->Hide(hide); });
}

void NodeAliases::ShowTheHiddenAliases()
{
    if (Invalid())
        return;
    // The temporary copy lives until Apply returns, so hidden_ can shrink with each alias shown
    // without disturbing the walk.
    HiddenAliases().Apply([](Node* alias) { alias->Hide(false); });
}

bool NodeAliases::CanForward() const { return Valid() && note_->CanForward(); }

void NodeAliases::CanForward(bool flag)
{
    if (Valid())
        note_->CanForward(flag);
}

void NodeAliases::CopyAttributesFrom(const Node* source)
{
    // With asserts compiled out, a forwarding note is left unchanged by the test below.
    assert(!CanForward() && "CanForward()==false");
    if (!source || CanForward())
        return;
    source->Properties()->CopyAttributesTo(note_);
}
