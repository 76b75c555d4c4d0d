#pragma once

#include "foundation/time/STime.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class MatchList;
class Node;

// One item of a path list: a note address as read from the list, the note it resolved
// to, and the sort key computed from that note, kept so that a sort computes it once
// however often it compares the item. Filling a cache does not count as changing the item.
class PathListItem {
public:
    explicit PathListItem(std::string path) : path(std::move(path)) {}
    PathListItem(const PathListItem&) = default;
    PathListItem& operator=(const PathListItem&) = default;
    virtual ~PathListItem() = default;

    virtual void CachedDate(const STime& date) const;
    virtual const STime& CachedDate() const { return date_; }
    virtual bool HasCachedDate() const { return hasDate_; }
    virtual void CachedNumber(double number) const;
    virtual double CachedNumber() const { return number_; }
    virtual bool HasCachedNumber() const { return hasNumber_; }
    virtual void CachedString(std::string text) const;
    virtual const std::string& CachedString() const { return string_; }
    virtual bool HasCachedString() const { return hasString_; }

    std::string path;
    // Not owned; null until resolved, and when the path names no note.
    Node* note = nullptr;

private:
    mutable STime date_;
    mutable double number_ = 0;
    mutable std::string string_;
    mutable bool hasDate_ = false;
    mutable bool hasNumber_ = false;
    mutable bool hasString_ = false;
};

// A list of note addresses read from list text, each resolved once against the note a
// sort runs for. The sort operators reorder the items in place and write the list back
// with the addresses as they were read.
class PathList {
public:
    PathList(std::string_view text, char delimiter);
    virtual ~PathList() = default;

    // True when every item has a note, and for an empty list.
    virtual bool IsValid() const;
    // Resolves every item against the context; a second call changes nothing.
    virtual void Resolve(const Node* context, MatchList& matches);
    // The items' paths joined by the delimiter.
    virtual std::string ToString(std::string_view delimiter) const;
    virtual void Apply(const std::function<void(PathListItem&)>& visit);
    bool IsResolved() const { return resolved_; }

    std::vector<PathListItem> items;

private:
    bool resolved_ = false;
};
