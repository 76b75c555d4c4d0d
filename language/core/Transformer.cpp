/*
 * Makes the sort keys for texts and picks the note to compare. Create maps a name to a
 * transformer; the caller then uses Do to choose the note and the call operator to turn its text
 * into a key. Lower-casing goes through ICU, while words are split bytewise on ASCII white space,
 * which is sound in UTF-8 because bytes of multibyte characters never equal ASCII ones.
 */
#include "language/core/Transformer.h"

#include "model/notes/Node.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string LowerCase(std::string_view text)
{
    std::string lowered;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toLower(icu::Locale::getDefault())
        .toUTF8String(lowered);
    return lowered;
}

// Leading white space skipped, then the bytes up to the next white space.
std::string_view FirstWord(std::string_view text)
{
    const auto start = std::find_if_not(text.begin(), text.end(), IsWhite);
    const auto end = std::find_if(start, text.end(), IsWhite);
    return text.substr(static_cast<size_t>(start - text.begin()), static_cast<size_t>(end - start));
}

} // namespace

std::unique_ptr<Transformer> Transformer::Create(std::string_view name)
{
    if (name == "lowercase" || name == "case-insensitive") {
        return std::make_unique<TransformerLowerCase>();
    }
    if (name == "last word") {
        return std::make_unique<TransformerLastWord>();
    }
    if (name == "library sorting") {
        return std::make_unique<TransformerLibrary>();
    }
    if (name == "original note") {
        return std::make_unique<TransformerOriginal>();
    }
    // Any other name, "normal" included, lands here, so the answer is never null.
    return std::make_unique<Transformer>();
}

std::string TransformerLowerCase::operator()(std::string_view text) const { return LowerCase(text); }

std::string TransformerLastWord::operator()(std::string_view text) const
{
    // Searches backwards: "Ada Lovelace " skips the final space, then stops at the space before
    // "Lovelace". Text of white space alone leaves both iterators at rend and gives the empty
    // text.
    const auto end = std::find_if_not(text.rbegin(), text.rend(), IsWhite);
    const auto start = std::find_if(end, text.rend(), IsWhite);
    return std::string(start.base(), end.base());
}

Node* TransformerOriginal::Do(Node* note) const { return note ? note->GetOriginal() : nullptr; }

const Node* TransformerOriginal::Do(const Node* note) const { return note ? note->GetOriginal() : nullptr; }

std::string TransformerLibrary::operator()(std::string_view text) const
{
    // Must stay alive to the end, since the views below point into it.
    const std::string lowered = LowerCase(text);
    const std::string_view all(lowered);
    const std::string_view word = FirstWord(all);
    // Without a leading article the whole lowered text is the key, later lines and leading white
    // space included.
    if (std::find(words_.begin(), words_.end(), word) == words_.end()) {
        return lowered;
    }
    // The pointer difference counts white space before the article too. For "  the old man\nnotes"
    // it is 2 + 3 = 5, leaving " old man\nnotes" and finally the key "old man".
    std::string_view rest = all.substr(static_cast<size_t>(word.data() + word.size() - all.data()));
    rest.remove_prefix(
        static_cast<size_t>(std::find_if_not(rest.begin(), rest.end(), IsWhite) - rest.begin()));
    return std::string(rest.substr(0, rest.find('\n')));
}
