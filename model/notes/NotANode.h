/*
 * Lets a chain of calls on a missing note run to its end: Root and GetOriginal lead back to this
 * object, and setters drop their arguments. Code that must tell it from a real note asks IsValid,
 * since the pointer itself is not null. The one thing that can change is hidden_, which everyone
 * holding the instance shares.
 */
#pragma once

#include "model/notes/Node.h"

class LAction;

// The null note: one shared instance stands wherever a note is missing, so
// callers never test for null. It belongs to no document, ignores every
// write and answers empty or neutral values.
class NotANode : public Node {
public:
    // The shared instance, made on first use and never destroyed.
    static NotANode* Get();

    using Node::Get;
    using Node::GetAction;
    using Node::Hide;
    using Node::Set;

    bool IsValid() const override { return false; }
    // Null here means that a NoteHandle made from this note finds nothing.
    Hypertext* GetHypertext() const override { return nullptr; }
    LinkHolder* GetLinkHolder() const override { return nullptr; }
    Node* Root() const override;
    bool IsDestinationOfWebLink() const override { return false; }
    std::string Creator() const override { return {}; }
    uint32_t GetFablemarshID() const override { return 0; }
    bool IsHidden() const override { return hidden_; }
    // Sets only the flag, with none of the work on selection, aliases and tree that Node's hiding
    // does.
    void Hide(bool hide) override { hidden_ = hide; }
    bool IsSelected() const override { return false; }
    void Select() override {}
    void Select(bool) override {}
    std::string Name() const override { return "not a node"; }
    // Empty because Node's version would go on to ChangeFacade with the note's document, and this
    // note has none.
    void Changed(uint64_t) const override {}
    void Changed(const Attribute*) const override {}
    // Code that tests CanEdit goes on into the empty setters; code that tests ReadOnly stops.
    bool CanEdit() const override { return true; }
    bool ReadOnly() const override { return true; }

    void Set(Attribute* attribute, OwnedValue&& value) override;
    void Set(Attribute*, std::string_view) override {}
    void Set(std::string_view name, OwnedValue&& value) override;
    void Set(std::string_view, std::string_view) override {}
    void SetSet(std::string_view, std::string_view) override {}
    void SetTime(std::string_view, const STime&) override {}
    void SetDouble(std::string_view, double) override {}
    void SetColor(std::string_view, const PColor&) override {}
    void SetColor(std::string_view, std::string_view) override {}
    void SetLong(std::string_view, int64_t) override {}
    void SetUnsigned(std::string_view, uint64_t) override {}
    void SetBoolean(std::string_view, bool) override {}
    void ToggleBoolean(std::string_view) override {}
    void SetFile(std::string_view, std::string_view) override {}
    void SetFile(Attribute*, std::string_view) override {}
    void SetFile(Attribute*, const SFile&) override {}
    void SetFileValue(Attribute*, std::string_view) override {}
    void SetPrototype(Node*, bool) override {}
    void DoSet(Attribute* attribute, OwnedValue&& value) override;
    boost::shared_ptr<Action> GetAction(std::string_view name) const override;
    bool Do(bool) override { return false; }
    bool CanLink() const override { return true; }
    Node* GetOriginal() override { return this; }
    const Node* GetOriginal() const override { return this; }

    virtual void ToggleSelection() {}
    virtual NodeVector GetSelectedCells() const;
    virtual void UpdateAgentsNow() {}
    virtual void PostAction(LAction*) {}
    virtual boost::shared_ptr<Action> GetAction(const Attribute* attribute) const;

private:
    // Private, so that Get is the one place that makes an instance.
    NotANode() = default;

    // Separate from the hidden_ that Node's own methods use: DoHideSelf and DoShowSelf do not
    // touch this one.
    bool hidden_ = false;
};
