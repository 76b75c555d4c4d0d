#pragma once

#include "model/notes/TreeComparator.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Attribute;
class Node;
class NodeVector;
class Transformer;
class VylSerial;

// Orders notes by the values of one or two attributes, each key with its own direction
// and transform: the order behind every sort of notes by attribute (a container's
// children, the notes on an adornment, the attribute browser's lists). Notes without a
// value come first in ascending order. Two different notes are never equal: a tie of
// both keys goes by note identity, so a sort gives one order whatever its starting order.
class AttributeValueComparator : public TreeComparison {
public:
    // "com.morvanda.vylanthor.AttributeValueComparator": every comparison in the
    // program reads and compares its values here, one at a time.
    static VylSerial& WorkQueue();

    // Either attribute may be none or the null attribute; that key is then skipped.
    // Transform names are those Transformer::Create knows; any other orders as "normal".
    AttributeValueComparator(const Attribute* primaryAttribute, const Attribute* secondaryAttribute,
        bool reversePrimary, bool reverseSecondary, std::string_view primaryTransform,
        std::string_view secondaryTransform);
    // Makes transformers of its own, so it outlives its source safely.
    AttributeValueComparator(const AttributeValueComparator& other);
    AttributeValueComparator& operator=(const AttributeValueComparator&) = delete;
    ~AttributeValueComparator() override;

    // True when a sorts before b; an absent entry sorts before every note. The tree
    // elements are notes.
    bool operator()(const Tree* a, const Tree* b) const override;
    virtual bool operator()(const Node* a, const Node* b) const;

    // Sorts the notes in this order. Each note's keys are read once, all in one turn of
    // the work queue, and the sort runs over that snapshot: it takes no lock per
    // comparison, and a value changed meanwhile cannot make the order inconsistent.
    // Notes whose keys tie keep their order only if their identities tie too.
    void Sort(std::vector<Node*>& notes) const;
    void Sort(NodeVector& notes) const;

private:
    // One key: which attribute, which way, through which transform.
    struct KeyOrder {
        KeyOrder(const Attribute* attribute, bool reverse, std::string_view transform);
        bool Usable() const;

        const Attribute* attribute;
        bool reverse;
        std::string transform;
        std::unique_ptr<Transformer> transformer;
    };
    // One note's value for one key, held for the length of a comparison or a sort.
    class Key;
    struct Entry;

    // The order number of the two notes' keys: negative, 0 or positive.
    int Order(const Node* a, const Node* b) const;
    // With the key's direction, and without.
    static int Compare(const Key& a, const Key& b, const KeyOrder& order);
    static int Compare(const Key& a, const Key& b, const Transformer& transformer);
    static int CompareTexts(const Key& a, const Key& b, const Transformer& transformer);
    std::vector<Entry> ReadEntries(const std::vector<Node*>& notes) const;
    bool Before(const Entry& a, const Entry& b) const;

    KeyOrder primary_;
    KeyOrder secondary_;
};
