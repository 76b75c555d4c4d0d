#include "model/notes/NodeAliases.h"

#include "model/notes/Node.h"

void NodeAliases::Add(Node* alias)
{
    std::lock_guard guard(lock_);
    if (!aliases_.HasNode(alias))
        aliases_.Add(alias);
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

void NodeAliases::HideTheAliases(bool hide)
{
    if (node_->Invalid())
        return;
    NodeVector aliases = Aliases();
    aliases.SortByOutlineOrder();
    // Hiding an alias calls back into Hiding, so no lock is held here.
    aliases.Apply([hide](Node* alias) { alias->Hide(hide); });
}

void NodeAliases::ShowTheHiddenAliases()
{
    if (node_->Invalid())
        return;
    NodeVector hidden;
    {
        std::lock_guard guard(lock_);
        hidden = hidden_;
    }
    hidden.Apply([](Node* alias) { alias->Hide(false); });
}
