#pragma once

class Hypertext;
class Node;

// A change scope: while one is open anywhere for a document, delivery waits; when the last
// one closes, the views receive the whole batch at once. Made on the stack.
class StChanges {
public:
    explicit StChanges(Hypertext* hypertext);
    // The note's document; a null note opens nothing.
    explicit StChanges(const Node* node);
    virtual ~StChanges();
    StChanges(const StChanges&) = delete;
    StChanges& operator=(const StChanges&) = delete;

    // Lets the scope end without touching the document.
    virtual void Forget();

private:
    Hypertext* hypertext_;
    // Closing undoes only what opening did: a scope whose opening was dropped (no document
    // object yet, or the document closed) leaves the count alone when it closes.
    bool counted_;
};

// A scope that switches change recording off for the document while it is open.
class StIgnoreChanges {
public:
    explicit StIgnoreChanges(Hypertext* hypertext);
    explicit StIgnoreChanges(const Node* node);
    ~StIgnoreChanges();
    StIgnoreChanges(const StIgnoreChanges&) = delete;
    StIgnoreChanges& operator=(const StIgnoreChanges&) = delete;

private:
    Hypertext* const hypertext_;
    const bool counted_;
};
