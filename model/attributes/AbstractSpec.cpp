/*
 * Applies a described value to a note so that the note stores it only where it differs from what
 * it would inherit. The SetIfNotInherited forms compare the wanted value with the matching
 * Inherited helper, which reads the spec's own prototype member rather than the note's prototype,
 * so a maker can write the values first and call SetPrototype last. A differing value is stored;
 * an equal one leads to a removal, and only if the note currently reads something else. The Adapt
 * methods go the other way and copy a prototype's value into the caller's variable.
 */
#include "model/attributes/AbstractSpec.h"

#include "model/attributes/NodeDefaults.h"
#include "model/attributes/NodeInheritance.h"
#include "model/attributes/PDialog.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"

#include <cctype>
#include <charconv>

namespace {

// A signed decimal integer read from the start of the text, leading blanks skipped; a
// text that does not start with a number gives 0.
int64_t LeadingInteger(std::string_view text)
{
    const size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos)
        return 0;
    text.remove_prefix(start);
    // from_chars accepts a minus sign but no plus, so a plus is dropped when a digit follows:
    // "+12" gives 12, while "+-5" keeps its plus and gives 0.
    if (text.size() > 1 && text.front() == '+' && std::isdigit(static_cast<unsigned char>(text[1])))
        text.remove_prefix(1);
    // from_chars leaves the number untouched on failure, so this 0 is also the answer for digits
    // beyond 64 bits. Text after the digits is ignored: "12pt" gives 12.
    int64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

bool InDocument(const Node* note) { return note && note->GetHypertext(); }

} // namespace

void AbstractSpec::SetIfNotInherited(Node* note, std::string_view name, std::string_view text) const
{
    NodeFacade facade(note);
    if (text != InheritedText(note, name)) {
        facade.Set(name, text);
        return;
    }
    // With "red" both wanted and inherited, a note reading "blue" loses its own value, and one
    // already reading "red" is not touched.
    if (facade.GetString(name) != text)
        facade.Remove(name);
}

void AbstractSpec::SetIfNotInherited(Node* note, std::string_view name, bool flag) const
{
    NodeFacade facade(note);
    if (flag != InheritedFlag(note, name)) {
        facade.SetBoolean(name, flag);
        return;
    }
    if (facade.GetBoolean(name) != flag)
        facade.Remove(name);
}

// The note's present value is read as a double, so that a stored 2.5 is not mistaken for a wanted
// 2 and is removed when 2 is also the inherited number.
void AbstractSpec::SetIfNotInheritedInt(Node* note, std::string_view name, int64_t number) const
{
    NodeFacade facade(note);
    if (number != InheritedInteger(note, name)) {
        facade.SetLong(name, number);
        return;
    }
    // A NaN compares unequal, so it is removed too.
    if (!(facade.GetDouble(name) == static_cast<double>(number)))
        facade.Remove(name);
}

bool AbstractSpec::ToBoolean(std::string_view text) const
{
    return !(text.empty() || text == "false" || text == "False");
}

bool AbstractSpec::HasImmediate(const Node* note, std::string_view name) const
{
    return note && NodeDefaults(note).HasImmediate(name);
}

void AbstractSpec::AdaptToPrototype(
    PDialog*, const Node* prototype, std::string_view name, std::string& text, int) const
{
    if (prototype)
        text = NodeFacade(prototype).GetString(name);
}

void AbstractSpec::AdaptToPrototype(
    PDialog*, const Node* prototype, std::string_view name, bool& flag, int) const
{
    if (prototype)
        flag = NodeFacade(prototype).GetBoolean(name);
}

void AbstractSpec::AdaptPopupToPrototype(
    PDialog* dialog, const Node* prototype, std::string_view name, std::string& text, int item) const
{
    if (!prototype)
        return;
    const int choice = NodeFacade(prototype).GetBoolean(name) ? 1 : 0;
    // The length is given explicitly so that choice 0 yields a one-character string holding a NUL,
    // not an empty one.
    text = std::string(1, static_cast<char>(choice));
    if (dialog)
        dialog->ShowPopupChoice(item, choice);
}

Node* AbstractSpec::Root(Hypertext* document) const { return HypertextFacade(document).Root(); }

void AbstractSpec::SetPrototype(Node* note, Node* prototype)
{
    if (note)
        NodeFacade(note).SetPrototype(prototype, true);
}

void AbstractSpec::SetTextsIfNotInherited(Node* note, std::initializer_list<TextField> fields) const
{
    // Each field passes through the virtual single write, so a subclass overriding that also
    // changes the batch.
    for (const auto& [name, text] : fields)
        SetIfNotInherited(note, name, text);
}

void AbstractSpec::SetFlagsIfNotInherited(Node* note, std::initializer_list<FlagField> fields) const
{
    for (const auto& [name, flag] : fields)
        SetIfNotInherited(note, name, flag);
}

std::string AbstractSpec::InheritedText(const Node* note, std::string_view name) const
{
    if (prototype)
        return NodeFacade(prototype).GetString(name);
    return NodeInheritance(note).GetDefaultValueOf(name);
}

bool AbstractSpec::InheritedFlag(const Node* note, std::string_view name) const
{
    if (prototype)
        return NodeFacade(prototype).GetBoolean(name);
    return InDocument(note) && NodeDefaults(note).GetDefaultAsBoolean(name);
}

int64_t AbstractSpec::InheritedInteger(const Node* note, std::string_view name) const
{
    if (prototype)
        return NodeFacade(prototype).GetLong(name);
    return InDocument(note) ? LeadingInteger(NodeInheritance(note).GetDefaultValueOf(name)) : 0;
}
