#pragma once

#include "graphics/SRect.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

class Node;

// The object that stands for one note where the interface needs a note as an
// object: a key in tables and sets, an element of the map's quadtree, the note
// as scripting sees it. Every box of one note is equal to every other; the box
// never keeps its note alive. It also keeps and guards its note's prepared output text.
class VylNode {
public:
    static constexpr int64_t kInitialQ = 76;

    static boost::shared_ptr<VylNode> For(Node* node);
    explicit VylNode(Node* node) : node_(node) {}
    VylNode(const VylNode&) = delete;
    VylNode& operator=(const VylNode&) = delete;

    // A new box for the same note, without the scripting name.
    boost::shared_ptr<VylNode> Copy() const { return For(node_); }
    size_t Hash() const { return reinterpret_cast<size_t>(node_); }
    bool IsEqual(const VylNode& other) const { return Hash() == other.Hash(); }
    // The note's map rectangle, what the quadtree indexes.
    SRect Rect() const;
    std::string Name() const;

    Node* GetNode() const { return node_; }
    void SetNode(Node* node) { node_ = node; }
    const std::optional<std::string>& ScriptingName() const { return scriptingName_; }
    void SetScriptingName(std::string name) { scriptingName_ = std::move(name); }
    int64_t Q() const { return q_; }
    void SetQ(int64_t q) { q_ = q; }
    std::mutex& Lock() const { return lock_; }
    // The note's prepared output text, read and written under Lock.
    std::string WorkingString() const;
    void WorkingString(std::string text);

private:
    Node* node_;
    std::optional<std::string> scriptingName_;
    int64_t q_ = kInitialQ;
    mutable std::mutex lock_;
    std::string workingString_;
};
