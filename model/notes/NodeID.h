#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Hypertext;

// A note's identity: a 32-bit number and the name of whoever made the note. New numbers
// come from one counter for the whole running program, seeded from the clock, so they
// are unique across every open document; numbers read from a file are kept as they are,
// and the counter moves past them so that later notes never take one of them again.
class NodeID {
public:
    static constexpr std::string_view kSystemCreator = "system";
    // An explicit identity made while the counter stands above this sets it back to 0.
    static constexpr uint32_t kCounterLimit = 0xFFFFFFF0u;

    // Number 0 by "system"; the counter is not touched.
    NodeID();
    // Takes both as given and moves the counter past the number.
    NodeID(uint32_t number, std::string_view creator);
    // A fresh number, made by the document's creator ("system" without one).
    explicit NodeID(const Hypertext* document);
    NodeID(const NodeID&) = default;
    NodeID& operator=(const NodeID&) = default;
    virtual ~NodeID() = default;

    virtual uint32_t GetID() const { return number_; }
    virtual std::string GetCreator() const { return *creator_; }
    // The creator without a copy; it lives as long as the program.
    std::string_view CreatorView() const { return *creator_; }
    // Gives the identity the next number of the counter, never below the current second
    // since 1970 plus one.
    virtual void MakeUnique(const Hypertext* document);
    virtual bool Equal(const NodeID& other) const;
    virtual bool Equal(uint32_t number, std::string_view creator) const;
    // -1, 0 or 1: by number, then by creator byte by byte.
    virtual int Compare(const NodeID& other) const;
    virtual bool operator<(const NodeID& other) const { return Compare(other) < 0; }
    bool operator==(const NodeID& other) const { return Equal(other); }
    bool operator!=(const NodeID& other) const { return !Equal(other); }

private:
    // The program keeps one copy of each creator's name: a document's notes share
    // a handful of them.
    static const std::string* Intern(std::string_view creator);

    uint32_t number_ = 0;
    const std::string* creator_;
};
