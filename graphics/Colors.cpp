#include "graphics/Colors.h"

#include "foundation/scan/ClassicTextStream.h"

#include <algorithm>
#include <mutex>

namespace {

// The words of a colour expression rewritten with single blanks between them,
// so that the tail from any word on is one substring.
class ExpressionWords {
public:
    explicit ExpressionWords(std::string_view expression)
    {
        ClassicTextStream scanner(expression);
        for (std::string word; scanner.ReadWord(word);) {
            if (!joined.empty())
                joined += ' ';
            starts.push_back(joined.size());
            joined += word;
        }
    }

    size_t Count() const { return starts.size(); }
    std::string_view Word(size_t i) const
    {
        const size_t end = i + 1 < Count() ? starts[i + 1] - 1 : joined.size();
        return std::string_view(joined).substr(starts[i], end - starts[i]);
    }
    // Word i and every word after it.
    std::string_view From(size_t i) const { return std::string_view(joined).substr(starts[i]); }

private:
    std::string joined;
    std::vector<size_t> starts;
};

// The document table's own modifier arithmetic; it differs on purpose from
// the one colour schemes use (PColor::Modify).
PColor ApplyModifier(std::string_view word, const PColor& base)
{
    double h, s, v;
    base.ToHSV(h, s, v);
    const auto lighten = [&](double k) { return PColor::HSV(h, s / k, 100 - (100 - v) / k); };
    if (word == "dark")
        return PColor::HSV(h, s, v / 1.5);
    if (word == "darker")
        return PColor::HSV(h, s, v / 2.5);
    if (word == "darkest")
        return PColor::HSV(h, s, v / 3.5);
    if (word == "light")
        return lighten(2);
    if (word == "lighter")
        return lighten(3);
    if (word == "lightest")
        return lighten(4);
    if (word == "muted")
        return PColor::HSV(h, s * 0.25, v);
    if (word == "warmer")
        return PColor::HSV(h - 10, s, v); // HSV brings the hue back into one turn
    if (word == "cooler")
        return PColor::HSV(h + 10, s, v);
    if (word == "pale")
        return PColor::HSV(h, std::min(s, 10.0), v < 90 ? 90 : (v + 100) / 2);
    return base;
}

} // namespace

PColor Colorful::TranslateColor(std::string_view) const { return PColor::Black(); }

// A whole expression that names a record is that record. Otherwise the
// expression is a colour text when it starts with "#" or is a single word;
// else its first word modifies the resolution of the words after it. The
// words are resolved from the front to the first tail that is a record or a
// colour text, then the modifiers are applied back to the front, so a long
// expression needs no deep recursion.
PColor Colors::TranslateColor(std::string_view expression) const
{
    std::shared_lock guard(lock);
    if (const ColorRecord* record = Find(expression))
        return record->color;
    const ExpressionWords words(expression);
    if (expression.starts_with('#') || words.Count() < 2)
        return PColor(expression);

    size_t base = 1;
    PColor color;
    for (;; ++base) {
        const std::string_view tail = words.From(base);
        if (const ColorRecord* record = Find(tail)) {
            color = record->color;
            break;
        }
        if (tail.starts_with('#') || base + 1 == words.Count()) {
            color = PColor(tail);
            break;
        }
    }
    for (size_t i = base; i-- > 0;)
        color = ApplyModifier(words.Word(i), color);
    return color;
}

const ColorRecord* Colors::Find(std::string_view name) const
{
    auto record = table.find(name);
    return record == table.end() ? nullptr : &record->second;
}

void Colors::Add(const std::string& name, const PColor& color, bool hidden)
{
    std::unique_lock guard(lock);
    table[name] = {color, hidden};
}

void Colors::Add(const ColorEntry& entry)
{
    auto [found, color] = PColor::FromRGBAString(entry.color);
    Add(entry.name, found ? color : PColor::BadColor(), entry.hidden);
}

bool Colors::Has(std::string_view name) const
{
    std::shared_lock guard(lock);
    return Find(name) != nullptr;
}

bool Colors::Delete(std::string_view name)
{
    std::unique_lock guard(lock);
    auto record = table.find(name);
    if (record == table.end())
        return false;
    table.erase(record);
    return true;
}

bool Colors::IsHidden(std::string_view name) const
{
    std::shared_lock guard(lock);
    const ColorRecord* record = Find(name);
    return !record || record->hidden;
}

void Colors::SetIsHidden(std::string_view name, bool hidden)
{
    std::unique_lock guard(lock);
    if (auto record = table.find(name); record != table.end())
        record->second.hidden = hidden;
}

Colors::Table Colors::Records() const
{
    std::shared_lock guard(lock);
    return table;
}

std::vector<ColorEntry> Colors::Entries() const
{
    std::shared_lock guard(lock);
    std::vector<ColorEntry> entries;
    entries.reserve(table.size());
    for (const auto& [name, record] : table) {
        const PColor& color = record.color;
        entries.push_back({name, color.alpha < 1 ? color.ToRGBAString() : color.AsString(), record.hidden});
    }
    return entries;
}

Colors& Colors::NoColors()
{
    static ::NoColors table;
    return table;
}

void NoColors::Add(const std::string&, const PColor&, bool) {}

bool NoColors::Delete(std::string_view) { return false; }
