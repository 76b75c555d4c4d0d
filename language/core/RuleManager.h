#pragma once

class Hypertext;
class Node;

// Runs the notes' rules for one document.
class RuleManager {
public:
    explicit RuleManager(Hypertext* document);
    RuleManager(const RuleManager&) = delete;
    RuleManager& operator=(const RuleManager&) = delete;
    virtual ~RuleManager() = default;

    // Runs one note's rule.
    virtual void RunFor(Node* node);
    // Forgets a note that leaves the document.
    virtual void Remove(Node* node);
};
