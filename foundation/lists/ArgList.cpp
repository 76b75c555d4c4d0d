/*
 * Keeps an ordered list of strings that is filled from text and can be searched, edited and
 * written back. Text that Set and Add take in is trimmed and run through an ArgListParser, and
 * AppendTokens stores the resulting items under the two flags fixed at construction. Edits by
 * index check the range first, while removal by text goes by exact equality. Writing back is
 * either a plain join or the stored form, which is meant to be read again by Set.
 */
#include "foundation/lists/ArgList.h"

#include "foundation/lists/ArgListParser.h"
#include "foundation/lists/StoredForm.h"
#include "foundation/scan/Fixer.h"
#include "foundation/scan/ListParser.h"
#include "foundation/time/STime.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>

namespace {

// Secondary strength: "a" and "A" match, "é" and "e" do not. The C locale's
// collation orders by code point, case included, so without a chosen language
// the root collation serves. Comparing is a const operation, safe from several threads.
const icu::Collator* CaseInsensitiveCollator()
{
    // Built once, on the first comparison, and kept for the life of the process, so a later change
    // of the default locale has no effect here.
    static const std::unique_ptr<icu::Collator> collator = [] {
        icu::Locale locale = icu::Locale::getDefault();
        if (std::string_view(locale.getVariant()) == "POSIX")
            locale = icu::Locale::getRoot();
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status))
            return std::unique_ptr<icu::Collator>();
        // The strength is set before the collator is published through the static, since
        // afterwards it is shared and must stay unchanged.
        made->setStrength(icu::Collator::SECONDARY);
        return made;
    }();
    return collator.get();
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    const icu::Collator* collator = CaseInsensitiveCollator();
    // Without a collator the comparison falls back to exact bytes, so "A" and "a" then differ.
    if (collator == nullptr)
        return a == b;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result
        = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    // A comparison that fails counts as no match.
    return U_SUCCESS(status) && result == UCOL_EQUAL;
}

bool ValidIndex(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

} // namespace

// Empty text skips the splitter, so the list starts with no items even when empty ones are
// allowed.
ArgList::ArgList(std::string_view text, char separator, bool allowEmpty) : ArgList(allowEmpty, Comments::On)
{
    if (!text.empty())
        Set(text, separator);
}

ArgList::ArgList(bool allowEmpty) : ArgList(allowEmpty, Comments::On) {}

ArgList::ArgList(bool allowEmpty, Comments comments)
    : allowEmpty_(allowEmpty), allowComments_(comments == Comments::On)
{
}

void ArgList::Set(std::string_view text, char separator)
{
    // The old items go before the text is read, so the text must not be a view into one of them.
    list_.clear();
    const std::string trimmed = Fixer::Trim(text);
    if (!ListParser::IsBracketList(trimmed)) {
        AddTrimmed(trimmed, separator);
        return;
    }
    // The reader strips the outer brackets, and the inside goes through the ordinary Add. With ","
    // as separator, "[a; b]" still becomes "a" and "b".
    ListParser reader(trimmed);
    Add(reader.Token(), ';');
}

void ArgList::Add(std::string_view text, char separator) { AddTrimmed(Fixer::Trim(text), separator); }

void ArgList::AddTrimmed(std::string_view text, char separator)
{
    ArgListParser parser(text, separator);
    AppendTokens(parser);
}

void ArgList::AppendTokens(ArgListParser& parser)
{
    // The flag must reach the parser before the first Token call, because comments are dealt with
    // while an item is being read.
    parser.AllowComments(allowComments_);
    while (parser.good()) {
        std::string item = parser.Token();
        // Tokens arrive trimmed, so an item made of blanks alone counts as empty here.
        if (allowEmpty_ || !item.empty())
            list_.push_back(std::move(item));
    }
}

void ArgList::Insert(int index, std::string item)
{
    // An index equal to the size is accepted and appends; on a list of two items, 2 is valid and 3
    // is ignored.
    if (index < 0 || static_cast<size_t>(index) > list_.size())
        return;
    list_.insert(list_.begin() + index, std::move(item));
}

bool ArgList::Set(int index, std::string item)
{
    if (!ValidIndex(index, list_.size()))
        return false;
    list_[static_cast<size_t>(index)] = std::move(item);
    return true;
}

void ArgList::Remove(std::string_view item) { std::erase(list_, item); }

void ArgList::RemoveOne(std::string_view item)
{
    const int index = IndexOf(item);
    if (index >= 0)
        Remove(index);
}

void ArgList::Remove(int index)
{
    if (ValidIndex(index, list_.size()))
        list_.erase(list_.begin() + index);
}

void ArgList::Toggle(std::string_view item)
{
    // The search takes the text as one whole item, while the addition splits it: "a;b" on an empty
    // list adds "a" and "b".
    if (Has(item))
        RemoveOne(item);
    else
        Add(item, ';');
}

int ArgList::IndexOf(std::string_view item) const
{
    const auto found = std::find(list_.begin(), list_.end(), item);
    return found == list_.end() ? -1 : static_cast<int>(found - list_.begin());
}

int ArgList::IndexOfCaseInsensitive(std::string_view item) const
{
    // A linear search with one collation per item, so it costs clearly more than IndexOf, which
    // compares bytes.
    const auto found = std::find_if(list_.begin(), list_.end(),
        [item](const std::string& candidate) { return SameIgnoringCase(candidate, item); });
    return found == list_.end() ? -1 : static_cast<int>(found - list_.begin());
}

std::string ArgList::at(int index) const
{
    return ValidIndex(index, list_.size()) ? list_[static_cast<size_t>(index)] : std::string();
}

void ArgList::Apply(const std::function<void(const std::string&)>& block) const
{
    // The block receives references into the list and must not add or remove items while the loop
    // runs.
    for (const std::string& item : list_)
        block(item);
}

std::string ArgList::ToString(std::string_view separator) const
{
    std::string out;
    for (size_t i = 0; i < list_.size(); ++i) {
        if (i > 0)
            out += separator;
        out += list_[i];
    }
    return out;
}

std::string ArgList::ToStoredString(char separator) const
{
    // Reading a list checks first whether the whole text is one bracketed
    // list; a text that looks like one is wrapped so that it reads as itself.
    std::string text = StoredForm::Join(list_, separator);
    if (ListParser::IsBracketList(text))
        return StoredForm::AsBracketList(text);
    return text;
}

bool ArgList::IsNumeric() const
{
    return std::all_of(list_.begin(), list_.end(), [](const std::string& item) { return IsNumeric(item); });
}

bool ArgList::IsDate() const
{
    return std::all_of(list_.begin(), list_.end(), [](const std::string& item) { return IsDate(item); });
}

bool ArgList::IsNumeric(std::string_view text)
{
    // Checks the characters only and converts nothing. "-1.5" passes, "1.5.2" fails at the second
    // point and "1-2" at the inner minus. No digit is required, so "-" and "." pass as well.
    const std::string trimmed = Fixer::Trim(text);
    bool seenPoint = false;
    for (size_t i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (c >= '0' && c <= '9')
            continue;
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c == '-' && i == 0)
            continue;
        return false;
    }
    return true;
}

bool ArgList::IsDate(std::string_view text)
{
    const std::string trimmed = Fixer::Trim(text);
    if (trimmed == "0" || trimmed == "never")
        return true;
    // Text without a colon is turned down before any date parsing, so a plain number such as
    // "2024" is not a date, although "0" is.
    if (trimmed.find(':') == std::string::npos)
        return false;
    return STime::For(trimmed).SecondsSince1970() != 0;
}
