/*
 * Answers lookups by number, name or prototype name through the document's index, and builds
 * completion lists by walking the notes from this one. For a list, the candidates are filtered,
 * their names are compared in folded form where a text is given, and the matches are sorted by
 * name. Note lookups answer null when there is no index to ask. The index is not kept here but
 * fetched from the document at each call.
 */
#include "model/links/NodeFinder.h"

#include "model/attributes/ValueText.h"
#include "model/links/NodeIndex.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeAccess.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <utility>

namespace {

enum class Marks { Kept, Ignored };

// The text as completion compares it: case folded and decomposed, so that composed and
// decomposed accents match; when marks are ignored the combining marks are dropped too,
// so "É" and "e" compare equal.
icu::UnicodeString Folded(std::string_view text, Marks marks)
{
    icu::UnicodeString folded
        = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decompose = icu::Normalizer2::getNFDInstance(status);
    // Without the decomposer the case-folded text still serves, so matching goes on, but composed
    // and decomposed accents may then differ.
    if (U_FAILURE(status))
        return folded;
    icu::UnicodeString decomposed = decompose->normalize(folded, status);
    if (U_FAILURE(status))
        return folded;
    // With marks kept the comparison still goes by code unit: "e" begins "é", which is now "e"
    // plus a mark, but "é" does not begin "e".
    if (marks == Marks::Kept)
        return decomposed;
    icu::UnicodeString bare;
    // Steps by whole code points, since a character above U+FFFF takes two units and must not be
    // judged by halves.
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = decomposed.char32At(i);
        // Only non-spacing marks go; spacing and enclosing ones stay in the text.
        if (u_charType(c) != U_NON_SPACING_MARK)
            bare.append(c);
    }
    return bare;
}

// The notes completion offers: the root, adornments and aliases never.
bool IsCandidate(const Node* note) { return !note->IsRoot() && !note->IsAdornment() && !note->IsAlias(); }

// Whether the note's name begins with (or contains) the folded text.
bool Matches(const Node* note, const icu::UnicodeString& text, Marks marks, bool prefix)
{
    // The name must be folded with the same marks setting as the text, or equal letters could
    // compare unequal.
    const icu::UnicodeString name = Folded(note->Name(), marks);
    return prefix ? name.startsWith(text) : name.indexOf(text) >= 0;
}

// Names in the user's order, letter case ignored; each key is made once.
std::vector<std::string> SortedNames(const NodeVector& notes)
{
    std::vector<std::pair<std::string, std::string>> keyed;
    for (Node* note : notes) {
        std::string name = note->Name();
        std::string key = ValueText::SortKey(name, true);
        keyed.emplace_back(std::move(key), std::move(name));
    }
    // Stable, so names with equal keys, such as "Plan" and "plan", stay in the order the notes
    // came in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    names.reserve(keyed.size());
    for (auto& entry : keyed)
        names.push_back(std::move(entry.second));
    return names;
}

NodeVector SortedByName(NodeVector notes)
{
    notes.SortByName();
    return notes;
}

} // namespace

// A null document leads to a null note, for which Index answers null and the lists stay empty.
NodeFinder::NodeFinder(const Hypertext* document) : NodeFacade(document ? document->Root() : nullptr) {}

NodeIndex* NodeFinder::Index() const
{
    Hypertext* document = Valid() ? GetHypertext() : nullptr;
    return document ? document->GetIndex() : nullptr;
}

Node* NodeFinder::Find(uint64_t number) const
{
    NodeIndex* index = Index();
    // Only the low 32 bits count: 0x100000005 finds the note numbered 5.
    return index ? index->Find(static_cast<uint32_t>(number)) : nullptr;
}

Node* NodeFinder::Find(uint64_t number, std::string_view creator) const
{
    NodeIndex* index = Index();
    return index ? index->Find(static_cast<uint32_t>(number), creator) : nullptr;
}

Node* NodeFinder::FindNodeNamed(std::string_view name) const
{
    NodeIndex* index = Index();
    if (!index)
        return nullptr;
    if (onlyTemplate_)
        index->FindTemplate(name);
    return index->Find(name);
}

Node* NodeFinder::FindPrototypeNamed(std::string_view name) const
{
    NodeIndex* index = Index();
    return index ? index->FindPrototype(name) : nullptr;
}

bool NodeFinder::HasNode(const Node* note) const
{
    NodeIndex* index = Index();
    return index && note && index->Has(note);
}

bool NodeFinder::HasLink(const Link* link) const
{
    const Hypertext* document = GetHypertext();
    return document && document->HasLink(link);
}

std::string NodeFinder::DefaultPathname() const
{
    const Hypertext* document = GetHypertext();
    return document ? document->GetDefaultPathname() : std::string();
}

void NodeFinder::NewlyCreated(Node* note) const
{
    if (Valid())
        GetHypertext()->NewlyCreated(note);
}

std::vector<std::string> NodeFinder::NamesBeginningWith(std::string_view prefix) const
{
    // Every name begins with an empty text, so without this test an empty prefix would list all
    // candidates.
    if (Invalid() || prefix.empty())
        return {};
    const icu::UnicodeString folded = Folded(prefix, Marks::Kept);
    NodeVector found;
    Enumerate([&](Node* note) {
        if (IsCandidate(note) && Matches(note, folded, Marks::Kept, true))
            found.Add(note);
    });
    return SortedNames(found);
}

std::vector<std::string> NodeFinder::NamesOfChildren() const
{
    if (Invalid())
        return {};
    return SortedNames(CollectChildren(IsCandidate));
}

NodeVector NodeFinder::QuicklinkChildren() const
{
    if (Invalid())
        return {};
    return SortedByName(CollectChildren(IsCandidate));
}

NodeVector NodeFinder::QuicklinkContainers() const
{
    if (Invalid())
        return {};
    return SortedByName(Collect([](Node* note) { return IsCandidate(note) && NodeAccess(note).ChildCount() > 0; }));
}

NodeVector NodeFinder::NodesBeginningWith(std::string_view prefix) const
{
    if (Invalid() || prefix.empty())
        return {};
    const icu::UnicodeString folded = Folded(prefix, Marks::Ignored);
    return SortedByName(
        Collect([&folded](Node* note) { return IsCandidate(note) && Matches(note, folded, Marks::Ignored, true); }));
}

NodeVector NodeFinder::NodesContaining(std::string_view text) const
{
    if (Invalid())
        return {};
    const icu::UnicodeString folded = Folded(text, Marks::Ignored);
    NodeVector found;
    Enumerate([&](Node* note) {
        // An empty text is tested apart because ICU's indexOf answers -1 for it, which would drop
        // every note.
        if (IsCandidate(note) && (text.empty() || Matches(note, folded, Marks::Ignored, false)))
            found.Add(note);
    });
    return SortedByName(std::move(found));
}
