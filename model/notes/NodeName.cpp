/*
 * Reads and sets a note's name, derives names from its text or from another name, and finds
 * children by name. MakeName and MakeNameForDuplicate just return a proposal; the caller must pass
 * it to SetName for the note to change. Calls that go to the note itself are guarded by Valid, and
 * an invalid note gives an empty string, null or no action, except that it counts as untitled.
 */
#include "model/notes/NodeName.h"

#include "foundation/scan/Fixer.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeActions.h"
#include "model/notes/NodeText.h"

namespace {

constexpr size_t kLongestName = 512;
constexpr std::string_view kEllipsis = "\u2026";

// Plain ASCII comparisons do not depend on the locale, and no byte of a multi-byte UTF-8 character
// can match them.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Adds one to a number written in decimal, of any length.
std::string AddOne(std::string_view digits)
{
    // Leading zeros are dropped, so "007" becomes "8"; a string of zeros is reduced to one "0" and
    // becomes "1".
    const size_t first = digits.find_first_not_of('0');
    std::string number(first == std::string_view::npos ? std::string_view("0") : digits.substr(first));
    // Works from the last digit, turning each 9 into 0 and carrying on: "129" becomes "130".
    // Working on text means no integer type can overflow.
    for (size_t i = number.size(); i-- > 0;) {
        if (number[i] != '9') {
            ++number[i];
            return number;
        }
        number[i] = '0';
    }
    // Reached when every digit was a 9: "99" has become "00" and gets a leading 1 to make "100".
    return "1" + number;
}

// The words of the text, one space between them, as many as fit in the longest name.
std::string WholeWords(std::string_view text)
{
    std::string name;
    size_t at = 0;
    while (at < text.size() && name.size() <= kLongestName - 1) {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        size_t end = at;
        while (end < text.size() && !IsSpace(text[end]))
            ++end;
        // No word was found, so just trailing white space was left.
        if (end == at)
            break;
        const std::string_view word = text.substr(at, end - at);
        at = end;
        if (name.size() + word.size() > kLongestName)
            break;
        if (!name.empty())
            name += ' ';
        name += word;
    }
    return name + std::string(kEllipsis);
}

} // namespace

std::string NodeName::Name() const { return Valid() ? note_->Name() : std::string(); }

std::string NodeName::DisplayName() const { return Valid() ? note_->DisplayName() : std::string(); }

std::string NodeName::DefaultName() const { return Valid() ? note_->DefaultName() : std::string(); }

std::string NodeName::DocumentName() const
{
    Node* root = GetRoot();
    return root && root->IsValid() ? root->Name() : std::string();
}

void NodeName::SetName(std::string_view name) const
{
    if (Valid())
        note_->SetName(name);
}

std::string NodeName::MakeName() const
{
    std::string text = Fixer::Trim(NodeText(note_).GetText());
    const size_t cut = text.find_first_of("\r\n\t.");
    // The name ends at the first line break, tab or period. The period is kept and the others are
    // dropped: "Buy milk. Then rest" gives "Buy milk.".
    if (cut != std::string::npos)
        text.resize(text[cut] == '.' ? cut + 1 : cut);
    if (text.size() < kLongestName)
        return text;
    return WholeWords(text);
}

std::string NodeName::Increment(std::string_view name)
{
    if (name.empty())
        return {};
    size_t split = name.size();
    // Finds where the trailing digits begin, so "Note 9" splits into "Note " and "9" and becomes
    // "Note 10". The first character is never counted as part of the number, so "7" becomes "7 1".
    while (split > 1 && IsDigit(name[split - 1]))
        --split;
    if (split == name.size())
        return std::string(name) + " 1";
    return std::string(name.substr(0, split)) + AddOne(name.substr(split));
}

std::string NodeName::MakeNameForDuplicate(std::string_view name) const
{
    if (IsSeparator())
        return std::string(name);
    const bool endsInDigit = !name.empty() && IsDigit(name.back());
    const bool allDigits = name.find_first_not_of("0123456789") == std::string_view::npos;
    // A name made of digits alone is more likely a year or a code than a counter, so "1984"
    // becomes "1984 copy" and not the next number.
    if (endsInDigit && !allDigits)
        return Increment(name);
    // Repeated duplication goes from "Plan" to "Plan copy", then "Plan copy 1"; that ends in a
    // digit, so the branch above makes the next one "Plan copy 2".
    if (name.ends_with(" copy"))
        return std::string(name) + " 1";
    if (name.empty())
        return "copy";
    return std::string(name) + " copy";
}

std::string NodeName::HoverTitle() const
{
    if (Invalid() || GetBoolean("DisplayExpressionDisabled"))
        return {};
    // The expression is evaluated afresh on each call, with this note as its subject.
    return Fixer::Trim(NodeActions(note_).EvaluateFor("HoverExpression", note_));
}

Node* NodeName::FindChildNamed(std::string_view name) const { return Valid() ? ChildNamed(name) : nullptr; }

// The argument is ignored; the document is just told which note was renamed.
void NodeName::Renamed(std::string_view) const
{
    if (Invalid())
        return;
    HypertextFacade(note_).Renamed(note_);
}

bool NodeName::IsUntitled() const
{
    if (Invalid())
        return true;
    const std::string name = Name();
    // A note deliberately given the default name cannot be told from an unnamed one and counts as
    // untitled too.
    return name.empty() || name == DefaultName();
}
