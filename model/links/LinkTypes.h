#pragma once

#include "model/links/LinkType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>

class Hypertext;
class QComboBox;
class SMenu;
class XMLItem;
class XMLWriter;

// The document's table of link types by name, in byte order of the names.
// Links look their looks up here while agents read on other threads, so the
// table has a lock of its own and every answer is a copy; Visit lets a reader
// take one field without copying a whole type.
class LinkTypes {
public:
    using Map = std::map<std::string, LinkType, std::less<>>;

    // Iterates a copy of the table taken when the walk begins, so a walk
    // never overlaps a change.
    class const_iterator {
    public:
        struct Sentinel {};
        explicit const_iterator(std::shared_ptr<const Map> snapshot)
            : snapshot_(std::move(snapshot)), at_(snapshot_->begin())
        {
        }
        const Map::value_type& operator*() const { return *at_; }
        const Map::value_type* operator->() const { return &*at_; }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator==(Sentinel) const { return at_ == snapshot_->end(); }

    private:
        std::shared_ptr<const Map> snapshot_;
        Map::const_iterator at_;
    };

    LinkTypes() = default;
    virtual ~LinkTypes();
    LinkTypes(const LinkTypes&) = delete;
    LinkTypes& operator=(const LinkTypes&) = delete;

    // Each Add stores the type under its name, replacing every field of a
    // type already there; a null element adds nothing.
    virtual void Add(const XMLItem* element);
    virtual void Add(const LinkType& type);
    virtual void Add(std::string_view name, std::string_view label, PColor color,
        std::string_view colorString, bool visible, bool showLabel, LinkStyle style);
    // Fills a pop-up button, or a menu, with every type name in order and
    // selects the current one (the first item when no type has that name).
    // Defined with the link menus, which are the only code that sees Qt; not
    // virtual, so the core's table links without them. The popup needs a
    // parent widget: the SMenu wrapped around it frees a parentless one.
    void BuildMenu(QComboBox* popup, std::string_view current) const;
    void BuildMenu(SMenu* menu, std::string_view current) const;
    // Empty for a name the table does not hold.
    virtual std::string GetLabel(std::string_view name) const;
    // The first type in name order labelled exactly so; else Get of the text as a name.
    virtual LinkType GetForLabel(std::string_view label, bool create);
    // The stored type, or the default one for the name (stored too when create is set).
    virtual LinkType Get(std::string_view name, bool create);
    virtual bool Has(std::string_view name) const;
    // Required types too.
    virtual void Delete(std::string_view name);
    // Keeps the required types and those some link of the document bears.
    virtual void DeleteAllUnused(Hypertext* document);
    // Keeps the required types only.
    virtual void Reset();
    // The type takes the new name as name and label. False, and nothing
    // changes, when no type has the old name or another type holds the new one.
    virtual bool Rename(std::string_view oldName, std::string_view newName);
    virtual uint32_t size() const;
    // The "linkTypes" element.
    virtual void ToXML(XMLWriter& writer) const;
    virtual const_iterator begin() const;
    virtual const_iterator::Sentinel end() const { return {}; }

    // Calls fn with the stored type of that name, or with the default type for
    // the name, under the table's read lock; fn must not call back into the
    // table and should answer a value, not a reference into the type.
    template <typename Fn> decltype(auto) Visit(std::string_view name, Fn&& fn) const
    {
        std::shared_lock lock(mutex_);
        const auto found = types_.find(name);
        if (found != types_.end())
            return std::forward<Fn>(fn)(static_cast<const LinkType&>(found->second));
        return std::forward<Fn>(fn)(static_cast<const LinkType&>(LinkType::ForName(name)));
    }

private:
    // A copy of the whole table.
    Map Snapshot() const;

    mutable std::shared_mutex mutex_;
    Map types_;
};
