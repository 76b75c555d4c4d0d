#pragma once

#include "model/notes/Node.h"

// A note that stands for another note, its original, elsewhere in the tree: it has its
// own place, map position, size and identity, and shows everything else of the original.
// Writes of inheritable attributes go to the original; intrinsic ones stay on the alias.
class AliasNode : public Node {
public:
    // An alias of the note's original right after the note, half a map unit to its right;
    // null, with nothing made, for a hidden note, one that cannot be aliased or the root.
    static AliasNode* CreateFor(Node* note);
    // An alias of the note's original under the parent, after the elder, at (x, y).
    static AliasNode* CreateFor(Node* note, Node* parent, Node* after, double x, double y, bool initialize);

    ~AliasNode() override;

    Node* Clone(bool cloneLinks) const override;
    Content* GetContent() override;
    const Content* GetContent() const override;
    Content& EnsureContent() override;
    using Node::Hide;
    void Hide(bool hide) override;
    const Value* DoGet(const Attribute* attribute) const override;
    void DoSet(Attribute* attribute, OwnedValue&& value) override;
    Node* GetPrototype() const override;
    void SetPrototype(Node* prototype, bool copyChildren) override;
    // An alias runs no network update and no adornment actions of its own.
    bool Do(bool) override { return false; }
    bool IsAlias() const override { return true; }
    bool IsAliasFor(const Node* note) const override { return note && note == original_; }
    void CanForward(bool flag) override { forwarding_ = flag; }
    bool CanForward() const override { return forwarding_; }
    bool CanBeAliased() const override { return true; }
    uint32_t GetAliasID() const override;
    Node* GetOriginal() override;
    const Node* GetOriginal() const override;
    bool AcceptsDrop() const override { return false; }
    bool CanReceiveChildren() const override { return false; }
    // Drawn as the note it stands for: an alias of an agent or of a container looks like one.
    virtual std::string GetShape() const;

    // Called by the original as it is freed, so that the alias never reaches it again.
    void ForgetOriginal();

private:
    AliasNode(Node* original, Node* parent, Node* after);

    static bool CanAlias(const Node* note);
    void Build(Node* original, double x, double y);
    bool HiddenOrOriginalHidden() const;

    Node* original_ = nullptr;
    Node* savedParent_ = nullptr;
    Node* savedElder_ = nullptr;
    double savedX_ = 0;
    double savedY_ = 0;
    bool forwarding_ = false;
};
