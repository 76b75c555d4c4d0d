#pragma once

// What the edited-flag updates need of a document: the edited marks that its
// windows show in their close buttons. The document implements it; it is
// touched only on the main queue.
class DocumentWindowMarks {
public:
    virtual ~DocumentWindowMarks() = default;

    virtual bool hasFirstWindow() const = 0;
    // The first window's edited mark; only asked when there is a first window.
    virtual bool firstWindowEdited() const = 0;
    virtual void setFirstWindowEdited(bool edited) = 0;
    // Clears the edited mark of every window of the document.
    virtual void markAllWindowsClean() = 0;
};
