#pragma once

#include "graphics/PColor.h"

#include <functional>
#include <map>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

class Colors;

// The interface of an owner of named colours: the document is one, and the
// colour table itself is another, so that colour expressions resolve the same
// way with or without a document.
class Colorful {
public:
    virtual ~Colorful() = default;

    virtual Colors& GetColorTable() = 0;
    // The colour an expression names; an owner without a table answers black.
    virtual PColor TranslateColor(std::string_view expression) const;
};

// A named colour of the table and whether it is left out of the ordinary colour menu.
struct ColorRecord {
    PColor color;
    bool hidden = false;
};

// One named colour in its stored form: a "color" element of a document's
// "colors" section, or of a colour configuration or scheme file.
struct ColorEntry {
    std::string name;
    // The colour text: "#rrggbb", or "#rrggbbaa" for a colour that is not opaque.
    std::string color;
    bool hidden = false;
};

// A document's table of named colours ("warm gray", "red"), kept in byte order
// of the names. It resolves colour expressions: a name of the table, a direct
// colour text, or either of them after modifier words such as "darker", which
// may be stacked. The main thread and the document's own queues both read and
// change it, so every operation takes the table's lock.
class Colors : public Colorful {
public:
    using Table = std::map<std::string, ColorRecord, std::less<>>;

    Colors() = default;
    Colors(const Colors&) = delete;
    Colors& operator=(const Colors&) = delete;

    Colors& GetColorTable() override { return *this; }
    PColor TranslateColor(std::string_view expression) const override;

    // Stores the colour under the name, replacing any record of that name.
    virtual void Add(const std::string& name, const PColor& color, bool hidden);
    // Stores a stored entry; a colour text that cannot be read becomes BadColor.
    void Add(const ColorEntry& entry);
    bool Has(std::string_view name) const;
    // Removes the record; false when there was none.
    virtual bool Delete(std::string_view name);
    // The colour the expression resolves to.
    PColor Get(std::string_view expression) const { return TranslateColor(expression); }
    // The record's hidden flag; true when there is no such record.
    bool IsHidden(std::string_view name) const;
    // Sets the hidden flag of an existing record; nothing for a missing name.
    void SetIsHidden(std::string_view name, bool hidden);
    std::string GetColorModifier(std::string_view text) const { return PColor::GetColorModifier(text); }

    // Every record in name order: a copy, so that walking it needs no lock
    // while other threads change the table.
    Table Records() const;
    // Every record in name order in its stored form. Opaque colours are written
    // "#rrggbb"; others "#rrggbbaa", so that their opacity survives a save.
    std::vector<ColorEntry> Entries() const;

    // The one shared empty table used where there is no document.
    static Colors& NoColors();

private:
    // The record of exactly that name, or none; the caller holds the lock.
    const ColorRecord* Find(std::string_view name) const;

    mutable std::shared_mutex lock;
    Table table;
};

// The table of no document: it stays empty, but still resolves direct colour
// texts and modifier words.
class NoColors : public Colors {
public:
    using Colors::Add;
    void Add(const std::string& name, const PColor& color, bool hidden) override;
    bool Delete(std::string_view name) override;
};
