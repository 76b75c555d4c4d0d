/*
 * Resolves the text of a note address against a context note, to one note (Get), to several (All)
 * or to a note made where none exists (Create and its kin). Parse splits a designator call such as
 * "parent(x)" into path_ and argument_, and the argument is resolved first to become the context.
 * The rest is then tried as designator, path, name and identifier, and a text that looks like an
 * expression may be evaluated, its value being read as addresses again. Because resolutions nest
 * in this way, Get and Choose each open a StNesting that bounds the depth.
 */
#include "model/links/HTPath.h"

#include "export/NodeExport.h"
#include "foundation/lists/ArgList.h"
#include "foundation/lists/Base64.h"
#include "foundation/scan/Fixer.h"
#include "foundation/unicode/Utf16.h"
#include "language/core/ActionResult.h"
#include "language/core/MatchList.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/StringValue.h"
#include "model/links/Link.h"
#include "model/links/NodeFinder.h"
#include "model/links/NodeIndex.h"
#include "model/links/NodeLinks.h"
#include "model/links/PathSteps.h"
#include "model/notes/AdornmentList.h"
#include "model/notes/Hypertext.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeActions.h"
#include "model/notes/NodeDeleter.h"
#include "model/notes/NodeMaker.h"

#include <charconv>
#include <limits>
#include <mutex>
#include <random>
#include <unordered_set>

namespace {

// What a designator names: one note for Get, a group for All, or both ("child").
enum class One {
    kNone,
    kParent,
    kGrandparent,
    kChild,
    kLastChild,
    kNextSibling,
    kPrevSibling,
    kNextSiblingItem,
    kPrevSiblingItem,
    kFirstSibling,
    kLastSibling,
    kPrevious,
    kNext,
    kPreviousItem,
    kNextItem,
    kThis,
    kCover,
    kAgent,
    kCurrent,
    kThat,
    kDestination,
    kSource,
    kAdornment,
    kOriginal,
    kRandomChild,
};
enum class Group { kNone, kChildren, kDescendants, kAncestors, kSiblings, kAll, kSelection, kAdornments };

// One row of the designator tables. Designate uses the single-note meaning and Gather the group;
// kNone means the word has no meaning there, so "children" given to Get is looked up as a name.
struct Designator {
    std::string_view name;
    One one;
    Group group;
};

// The names a designator call may begin with, in their documented order.
constexpr Designator kDesignators[] = {
    {"parent", One::kParent, Group::kNone},
    {"grandparent", One::kGrandparent, Group::kNone},
    {"child", One::kChild, Group::kChildren},
    {"children", One::kNone, Group::kChildren},
    {"lastChild", One::kLastChild, Group::kNone},
    {"lastchild", One::kLastChild, Group::kNone},
    {"nextSibling", One::kNextSibling, Group::kNone},
    {"nextsibling", One::kNextSibling, Group::kNone},
    {"prevSibling", One::kPrevSibling, Group::kNone},
    {"prevsibling", One::kPrevSibling, Group::kNone},
    {"previousSibling", One::kPrevSibling, Group::kNone},
    {"previoussibling", One::kPrevSibling, Group::kNone},
    {"nextSiblingItem", One::kNextSiblingItem, Group::kNone},
    {"previousSiblingItem", One::kPrevSiblingItem, Group::kNone},
    {"nextItem", One::kNextItem, Group::kNone},
    {"previousItem", One::kPreviousItem, Group::kNone},
    {"firstSibling", One::kFirstSibling, Group::kNone},
    {"firstsibling", One::kFirstSibling, Group::kNone},
    {"lastSibling", One::kLastSibling, Group::kNone},
    {"lastsibling", One::kLastSibling, Group::kNone},
    {"previous", One::kPrevious, Group::kNone},
    {"next", One::kNext, Group::kNone},
    {"this", One::kThis, Group::kNone},
    {"cover", One::kCover, Group::kNone},
    {"agent", One::kAgent, Group::kNone},
    {"current", One::kCurrent, Group::kNone},
    {"that", One::kThat, Group::kNone},
    {"destination", One::kDestination, Group::kNone},
    {"source", One::kSource, Group::kNone},
    {"adornment", One::kAdornment, Group::kNone},
    {"adornments", One::kNone, Group::kAdornments},
    {"original", One::kOriginal, Group::kNone},
    {"randomChild", One::kRandomChild, Group::kNone},
    {"randomchild", One::kRandomChild, Group::kNone},
    {"sibling", One::kNone, Group::kSiblings},
    {"siblings", One::kNone, Group::kSiblings},
    {"descendant", One::kNone, Group::kDescendants},
    {"descendants", One::kNone, Group::kDescendants},
    {"descendent", One::kNone, Group::kDescendants},
    {"descendents", One::kNone, Group::kDescendants},
    {"ancestor", One::kNone, Group::kAncestors},
    {"ancestors", One::kNone, Group::kAncestors},
    {"all", One::kNone, Group::kAll},
    {"selection", One::kNone, Group::kSelection},
};

// Designators Get understands although no call may begin with them.
constexpr Designator kPlainDesignators[] = {
    {"..", One::kParent, Group::kNone},
    {".", One::kThis, Group::kNone},
    {"prevSiblingItem", One::kPrevSiblingItem, Group::kNone},
};

const Designator* FindDesignator(std::string_view name)
{
    for (const Designator& designator : kDesignators)
        if (designator.name == name)
            return &designator;
    for (const Designator& designator : kPlainDesignators)
        if (designator.name == name)
            return &designator;
    return nullptr;
}

bool IsUsable(const Node* note) { return note && note->IsValid(); }

Node* Mutable(const Node* note) { return const_cast<Node*>(note); }

// Counts how deeply resolutions nest on this thread (arguments, list items, fallbacks
// and whatever evaluation resolves in turn), so text from a document cannot overflow
// the stack. Once one of them goes too deep the whole outermost resolution names nothing.
class StNesting {
public:
    StNesting()
    {
        if (++depth > HTPath::kMaxNesting)
            exceeded = true;
    }
    ~StNesting()
    {
        // The flag outlives the level that set it and clears when the outermost resolution ends.
        // Each enclosing level thus still sees it and discards whatever a fallback found in the
        // meantime.
        if (--depth == 0)
            exceeded = false;
    }
    StNesting(const StNesting&) = delete;
    StNesting& operator=(const StNesting&) = delete;
    bool Failed() const { return exceeded; }

private:
    static thread_local int depth;
    static thread_local bool exceeded;
};

thread_local int StNesting::depth = 0;
thread_local bool StNesting::exceeded = false;

// A leading unsigned decimal number; none when the text does not begin with a digit or
// the number is too large for a note identifier, which must not wrap to another note.
bool LeadingIdentifier(std::string_view text, uint32_t& number)
{
    // The text may go on after the digits: "12 plums" gives 12. For "4294967296", one more than 32
    // bits hold, from_chars reports an error and the answer is false.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end != text.data();
}

// The identifier after "vyl:", when it fits in 32 bits.
bool EncodedIdentifier(std::string_view text, uint32_t& number)
{
    constexpr std::string_view prefix = "vyl:";
    if (!text.starts_with(prefix))
        return false;
    std::string_view digits = text.substr(prefix.size());
    // 'A' is the zero digit, so leading ones carry no value and must not count towards the limit
    // of six: "AAAAAAAB" shrinks to "B". The min covers a text of nothing but 'A', where
    // find_first_not_of gives npos, too large a count for remove_prefix.
    digits.remove_prefix(std::min(digits.find_first_not_of('A'), digits.size()));
    // Six digits hold 36 bits: more can only be too large, and could wrap in decoding.
    if (digits.size() > 6)
        return false;
    const uint64_t decoded = Base64::DecodeID(digits);
    if (decoded > std::numeric_limits<uint32_t>::max())
        return false;
    number = static_cast<uint32_t>(decoded);
    return true;
}

// The leading integer of an index text, white space skipped; 0 without one, and false
// when the number is too large to index anything.
bool LeadingIndex(std::string_view text, int64_t& index)
{
    const size_t start = text.find_first_not_of(" \t\r\n");
    index = 0;
    if (start == std::string_view::npos)
        return true;
    text.remove_prefix(start);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error == std::errc::result_out_of_range)
        return false;
    if (error != std::errc())
        index = 0;
    return true;
}

bool IsIntegerText(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A child chosen at random, every child about equally often; the note itself when it has
// none. One generator serves every thread.
Node* RandomChild(const Node* note)
{
    static std::mutex lock;
    static std::mt19937 generator{std::random_device{}()};
    constexpr uint32_t kLargest = 2147483647u;
    Node* child = note->Son();
    if (!child)
        return Mutable(note);
    uint32_t r = 0;
    {
        const std::lock_guard guard(lock);
        r = std::uniform_int_distribution<uint32_t>(0, kLargest)(generator);
    }
    // x lies between 0 and the child count, and the loop steps once for each 1 by which x exceeds
    // the first. With 3 children, x at about 1.5 takes one step to the second child, and x at 3
    // takes two steps to the third. The Brother test ends the walk if the count is larger than the
    // list.
    double x = static_cast<double>(note->ChildCount()) * r / kLargest;
    for (; x > 1 && child->Brother(); x -= 1)
        child = child->Brother();
    return child;
}

// The notes a value names: each item of its text resolved as an address, expressions off.
NodeVector NotesOf(const ActionResult& value, const Node* context, MatchList& matches)
{
    NodeVector notes;
    const std::string text = value.AsString();
    if (text.empty())
        return notes;
    const ArgList items(text, ';');
    for (const std::string& item : items.GetList()) {
        HTPath address(item);
        // Off, so that an item such as "$Name" is looked up as it stands instead of being
        // evaluated a second time. Items that name nothing are left out.
        address.CanBeExpression(false);
        if (Node* note = address.Get(context, matches))
            notes.push_back(note);
    }
    return notes;
}

// Whether the note's name is exactly the text, compared where the name is stored: every
// step of a walk compares the names of the children before the one it looks for.
bool IsNamed(const Node* note, std::string_view name)
{
    const Node* original = note->GetOriginal();
    const Attribute* attribute = original->NameAttribute();
    // An empty name also stands for a stored name that is not valid text.
    if (name.empty() || !attribute || original->IsBeingDestroyed() || !original->GetHypertext())
        return note->Name() == name;
    return attribute->ReadValueFor(original, [name](const Value& value) {
        const auto* text = dynamic_cast<const StringValue*>(&value);
        return text ? text->Text() == name : value.AsString() == name;
    });
}

// The note index's first child of that name hash, when it bears the name: every child of
// the name shares the hash, so it is also the first child of the name. None sends the
// caller to the children.
Node* IndexedChild(const Node* note, std::string_view name)
{
    const Hypertext* document = note->GetHypertext();
    // An empty or broken name is compared unlike the stored one it was hashed from.
    if (!document || name.empty() || !Utf16::IsValidUtf8(name))
        return nullptr;
    const NodeIndex* index = document->GetIndex();
    Node* child = index ? index->FindChild(note, name) : nullptr;
    return child && child->Father() == note && IsNamed(child, name) ? child : nullptr;
}

// Takes one step of a path. ".." and "." are handled here, so they also work in the middle of an
// address such as "a/../b". Null when the note is null or has no such child.
Node* ChildNamed(const Node* note, std::string_view name, bool skipAdornments)
{
    if (!note)
        return nullptr;
    if (name == "..")
        return note->Father();
    if (name == ".")
        return Mutable(note);
    // An adornment from the index does not settle the matter when adornments are to be skipped: a
    // later child may bear the same name, so the walk below still runs.
    if (Node* child = IndexedChild(note, name); child && !(skipAdornments && child->IsAdornment()))
        return child;
    for (Node* child = note->Son(); child; child = child->Brother())
        if (!(skipAdornments && child->IsAdornment()) && IsNamed(child, name))
            return child;
    return nullptr;
}

Node* NextOf(const Node* note) { return note->Next(); }
Node* PreviousOf(const Node* note) { return note->Previous(); }
Node* BrotherOf(const Node* note) { return note->Brother(); }
Node* ElderOf(const Node* note) { return note->ElderBrother(); }

// The children of the note's original, with adornments or without.
NodeVector ChildrenOf(const Node* note, bool adornments)
{
    NodeVector children;
    if (!note)
        return children;
    // The flag selects one kind rather than adding it: true collects just the adornments, false
    // just the other children. Starting at the original lets an alias list its original's
    // children.
    for (Node* child = note->GetOriginal()->Son(); child; child = child->Brother())
        if (child->IsAdornment() == adornments)
            children.push_back(child);
    return children;
}

// The notes after the root in document order for which the test holds.
template <class Test> NodeVector TreeNotes(const Node* note, Test&& test)
{
    NodeVector notes;
    if (!note)
        return notes;
    for (Node* each = note->Root()->Next(); each; each = each->Next())
        if (test(each))
            notes.push_back(each);
    return notes;
}

} // namespace

HTPath::HTPath(std::string_view text) { Parse(text); }

HTPath::HTPath(std::string_view text, bool exportMode) : exportMode_(exportMode) { Parse(text); }

// Splits the text into path_ and argument_, while text_ keeps the trimmed whole for lookups by
// full name. "next(Plan (old))" gives the path "next" and the argument "Plan (old)", since the
// first "(" is paired with the last ")". "Plan (old)" alone stays one name because "Plan" is no
// designator.
void HTPath::Parse(std::string_view text)
{
    text_ = Fixer::Trim(text);
    argument_.clear();
    // Brackets make "parent(child[1])" an expression, so it is kept whole here with no argument;
    // Resolve splits it later if evaluating it names nothing.
    if (IsExpression(text)) {
        path_ = text;
        return;
    }
    path_ = text_;
    if (text_.empty() || text_.front() == '/')
        return;
    const size_t open = text_.find('(');
    const size_t close = text_.rfind(')');
    if (open == std::string::npos || open == 0 || close != text_.size() - 1 || close < open)
        return;
    const std::string designator = Fixer::Trim(std::string_view(text_).substr(0, open));
    if (!IsDesignator(designator))
        return;
    argument_ = text_.substr(open + 1, close - open - 1);
    path_ = text_.substr(0, open);
}

Node* HTPath::Get(const Node* context, std::string_view text, MatchList& matches)
{
    return HTPath(text).Get(context, matches);
}

NodeVector HTPath::All(const Node* context, std::string_view text, MatchList& matches)
{
    return HTPath(text).All(context, matches);
}

Node* HTPath::Get(const Node* context) const
{
    MatchList matches;
    return Get(context, matches);
}

Node* HTPath::Get(const Node* context, MatchList& matches) const
{
    const StNesting nesting;
    if (nesting.Failed() || !IsUsable(context))
        return nullptr;
    Node* found = Resolve(context, matches);
    // Tested again because a deeper level may have failed while a fallback at this level still
    // found some note; that find must not count.
    return nesting.Failed() ? nullptr : found;
}

Node* HTPath::Resolve(const Node* context, MatchList& matches) const
{
    // An argument that names nothing leaves the context unchanged here, whereas Gather then gives
    // no notes.
    if (!argument_.empty())
        if (Node* found = HTPath(argument_).Get(context, matches))
            context = found;
    std::string name = Fixer::Trim(path_);
    if (matches.HasBinding(name))
        name = matches.Lookup(name);
    bool walked = name.starts_with('/') || name.starts_with('.');
    if (walked)
        if (Node* found = ParsePath(context, name))
            return found;
    if (IsExpression(name)) {
        // A note whose name merely looks like an expression, quotes aside, takes precedence over
        // evaluating the text.
        if (Node* found = Finder(context).FindNodeNamed(Fixer::TrimQuotes(name)))
            return found;
        // "child[2]" also counts as an expression because of its brackets, but Designate reads it,
        // so it is not evaluated here.
        if (!IsIndexedChild(name)) {
            const NodeVector notes = NotesOf(EvaluateAction(context, name, matches), context, matches);
            if (!notes.empty())
                return notes.First();
            // An expression whose value names nothing may still end in a designator call:
            // its argument becomes the context for the part before the parenthesis.
            const size_t open = name.find('(');
            const size_t close = name.rfind(')');
            if (open != std::string::npos && open >= 4 && close != std::string::npos && close > open
                && close - open <= 9999) {
                // For "parent(child[1])" the argument becomes "child[1]", the context becomes that
                // child and the name "parent". Setting argument_ also makes Lookup try the full
                // text as a name, and walked is cleared because the shortened name has not been
                // walked yet.
                argument_ = name.substr(open + 1, close - open - 1);
                context = HTPath(argument_).Get(context, matches);
                name.resize(open);
                walked = false;
                if (!context)
                    return nullptr;
            }
        }
    }
    return Lookup(context, name, walked, matches);
}

// The order decides which note wins when several readings fit: designator, path, child with that
// literal name, search by name, then identifiers. Reordering them would make existing addresses
// point elsewhere. A failed walk from the root is final and is not followed by the searches.
Node* HTPath::Lookup(const Node* context, const std::string& name, bool walked, MatchList& matches) const
{
    Node* designated = nullptr;
    if (Designate(context, name, matches, designated))
        return designated;
    if (!walked)
        if (Node* found = ParsePath(context, name))
            return found;
    if (name.starts_with('/'))
        return nullptr;
    // A walk of one plain step has already looked for the child of that name.
    if (!PathSteps::IsOneStep(name))
        if (Node* found = FindChildNamed(context, name))
            return found;
    const NodeFinder finder = Finder(context);
    if (!argument_.empty()) {
        if (Node* found = FindChildNamed(context, text_))
            return found;
        if (Node* found = finder.FindNodeNamed(text_))
            return found;
    }
    if (Node* found = finder.FindNodeNamed(name))
        return found;
    if (Node* found = finder.FindNodeNamed(text_))
        return found;
    uint32_t number = 0;
    if (EncodedIdentifier(name, number))
        if (Node* found = finder.Find(number))
            return found;
    // A leading number is the last reading tried, so "12 plums" reaches note 12 only after the
    // searches by name have failed.
    return LeadingIdentifier(name, number) ? finder.Find(number) : nullptr;
}

NodeFinder HTPath::Finder(const Node* context) const
{
    NodeFinder finder(context);
    finder.OnlyTemplate(onlyTemplate_);
    return finder;
}

// True means the name was a designator and result is final, null included: "parent" of a note
// without one names nothing. False leaves the name to the later readings in Lookup, as happens for
// ordinary names and for group words such as "children".
bool HTPath::Designate(const Node* context, std::string_view name, MatchList& matches, Node*& result) const
{
    if (const std::string_view index = ChildIndex(name); !index.empty()) {
        result = IndexedChild(context, index, matches);
        return true;
    }
    const Designator* designator = FindDesignator(name);
    if (!designator || designator->one == One::kNone)
        return false;
    const ActionContext& current = matches.CurrentContext();
    Node* parent = context->Father();
    result = nullptr;
    switch (designator->one) {
    case One::kNone: return false;
    case One::kParent: result = parent; break;
    case One::kGrandparent:
        // The root is not given as a grandparent, though "parent" may give it: for "/A/B/C" the
        // answer from C is A, and from B there is none.
        if (!context->IsRoot() && parent && !parent->IsRoot() && parent->Father() && !parent->Father()->IsRoot())
            result = parent->Father();
        break;
    case One::kChild: result = Child(context); break;
    case One::kLastChild: result = context->YoungestSon(); break;
    case One::kNextSibling: result = NextSibling(context); break;
    case One::kPrevSibling: result = PrevSibling(context); break;
    case One::kNextSiblingItem: result = context->Brother(); break;
    case One::kPrevSiblingItem: result = context->ElderBrother(); break;
    case One::kFirstSibling: result = parent ? parent->Son() : nullptr; break;
    case One::kLastSibling: result = parent ? parent->YoungestSon() : nullptr; break;
    case One::kPrevious: result = Previous(context); break;
    case One::kNext: result = Next(context); break;
    case One::kPreviousItem: result = context->Previous(); break;
    case One::kNextItem: result = context->Next(); break;
    case One::kThis: result = Mutable(context); break;
    case One::kCover: result = HypertextFacade(context).FirstNode(); break;
    // Without a current agent the answer is false, so a note called "agent" can still be found by
    // name; "current" and "that" work alike.
    case One::kAgent: result = current.CurrentAgent(); return result != nullptr;
    case One::kCurrent: result = current.CurrentExport(); return result != nullptr;
    case One::kThat: result = current.CurrentThat(); return result != nullptr;
    case One::kDestination:
    case One::kSource: {
        // With no current link the word is read as a name; with one that is not among the
        // context's links the answer is final and null.
        Link* link = current.CurrentLink();
        if (!link)
            return false;
        if (NodeLinks(context).Has(link))
            result = designator->one == One::kSource ? link->SourceNode() : link->DestNode();
        break;
    }
    case One::kAdornment:
        result = current.CurrentAdornment() ? current.CurrentAdornment() : AdornmentList(context).FindAdornment();
        break;
    case One::kOriginal: result = Mutable(context->GetOriginal()); break;
    case One::kRandomChild: result = RandomChild(context); break;
    }
    return true;
}

Node* HTPath::IndexedChild(const Node* context, std::string_view index, MatchList& matches) const
{
    // A plain number is its own value; anything else is evaluated.
    const std::string value = IsIntegerText(index) ? std::string(index) : Evaluate(context, index, matches);
    int64_t k = 0;
    // A value without a leading number reads as 0 and so names the first child; a number beyond 64
    // bits names none.
    return LeadingIndex(value, k) ? Child(context, k) : nullptr;
}

NodeVector HTPath::All(const Node* context, MatchList& matches) const
{
    NodeVector result;
    if (IsUsable(context))
        Choose(context, result, matches);
    return result;
}

// Appends to result, so the items of a list collect in one vector in their order. When the nesting
// went too deep, the notes added by this call are taken off again and those from before stay.
void HTPath::Choose(const Node* context, NodeVector& result, MatchList& matches) const
{
    const StNesting nesting;
    if (nesting.Failed() || !IsUsable(context))
        return;
    const size_t before = result.size();
    Gather(context, result, matches);
    while (nesting.Failed() && result.size() > before)
        result.pop_back();
}

// The counterpart of Resolve for several notes, with a different precedence: names are tried
// before the designators of a single note. A child called "parent" therefore wins here, whereas
// Get gives the context's parent.
void HTPath::Gather(const Node* context, NodeVector& result, MatchList& matches) const
{
    if (!argument_.empty()) {
        context = HTPath(argument_).Get(context, matches);
        if (!context)
            return;
    }
    std::string name = Fixer::TrimQuotes(Fixer::Trim(path_));
    if (matches.HasBinding(name))
        name = matches.Lookup(name);
    // Each item of "a;b" is gathered on its own from the same context and may itself name a group.
    // A list of one item falls through and is read as a single address.
    if (name.find(';') != std::string::npos) {
        const ArgList items(name, ';');
        if (items.size() > 1) {
            for (const std::string& item : items.GetList())
                HTPath(item).Choose(context, result, matches);
            return;
        }
    }
    // The test reads path_ because name has already lost the quotes that can mark an expression. A
    // note with that path or name goes before evaluation, and when the value names nothing the
    // text goes on as an ordinary address.
    if (IsExpression(path_)) {
        Node* found = ParsePath(context, name);
        if (!found)
            found = NodeFinder(context).FindNodeNamed(name);
        if (found) {
            result.push_back(found);
            return;
        }
        const NodeVector notes = NotesOf(EvaluateAction(context, name, matches), context, matches);
        if (!notes.empty()) {
            result.Append(notes);
            return;
        }
    }
    if (const std::string_view index = ChildIndex(name); !index.empty()) {
        if (Node* child = IndexedChild(context, index, matches))
            result.push_back(child);
        return;
    }
    // "child" has both meanings: here it gives the children that are not adornments, while Get
    // gives the first child.
    const Designator* designator = FindDesignator(name);
    switch (designator ? designator->group : Group::kNone) {
    case Group::kChildren: result.Append(ChooseChildren(context)); return;
    case Group::kDescendants: result.Append(ChooseDescendants(context)); return;
    case Group::kAncestors: result.Append(ChooseAncestors(context)); return;
    case Group::kSiblings: result.Append(ChooseSiblings(context)); return;
    case Group::kAll: result.Append(ChooseAll(context)); return;
    case Group::kSelection: result.Append(ChooseSelection(context)); return;
    case Group::kAdornments: result.Append(ChooseAdornments(context)); return;
    case Group::kNone: break;
    }
    Node* found = FindChildNamed(context, text_);
    if (!found)
        found = NodeFinder(context).FindNodeNamed(text_);
    if (!found)
        found = HTPath(name).Get(context, matches);
    if (found)
        result.push_back(found);
}

Node* HTPath::Next(const Node* note) const
{
    if (!IsUsable(note))
        return nullptr;
    return exportMode_ ? Exported(note->Next(), NextOf, note) : note->Next();
}

Node* HTPath::Previous(const Node* note) const
{
    if (!IsUsable(note))
        return nullptr;
    return exportMode_ ? Exported(note->Previous(), PreviousOf, note) : note->Previous();
}

Node* HTPath::NextSibling(const Node* note) const
{
    if (!IsUsable(note))
        return nullptr;
    return exportMode_ ? Exported(note->Brother(), BrotherOf, note->Father()) : note->Brother();
}

Node* HTPath::PrevSibling(const Node* note) const
{
    if (!IsUsable(note))
        return nullptr;
    return exportMode_ ? Exported(note->ElderBrother(), ElderOf, note->Father()) : note->ElderBrother();
}

// Walks from a first candidate to one that can be exported. A candidate that cannot is passed over
// only while it descends from the anchor; beyond that the answer is null. The sibling methods
// anchor at the father, so they can run through the whole row, and Next anchors at its starting
// note.
Node* HTPath::Exported(Node* note, Node* (*step)(const Node*), const Node* anchor) const
{
    for (; note; note = step(note)) {
        if (NodeExport(note).CanBeExported())
            return note;
        if (!anchor || !note->IsDescendedFrom(anchor))
            return nullptr;
    }
    return nullptr;
}

Node* HTPath::Child(const Node* note) const { return note ? note->Son() : nullptr; }

// Counts from 0 at the first child and from -1 at the last: 2 is the third child, -3 the third
// from the end. The steps use NextSibling and PrevSibling, so in export mode they pass over
// children that cannot be exported.
Node* HTPath::Child(const Node* note, int64_t index) const
{
    if (!note)
        return nullptr;
    // Each step stops at the end of the children, so a huge index costs no more than
    // walking them once.
    if (index >= 0) {
        Node* child = note->Son();
        for (; child && index > 0; --index)
            child = NextSibling(child);
        return child;
    }
    Node* child = note->YoungestSon();
    // Adding 1 before negating keeps the smallest 64-bit value from overflowing; -1 gives 0 steps
    // and -3 gives 2.
    for (int64_t steps = -(index + 1); child && steps > 0; --steps)
        child = PrevSibling(child);
    return child;
}

Node* HTPath::ParsePath(const Node* context) const { return ParsePath(context, path_); }

// An empty first step, as in "/A/B", starts at the root, so the walk goes to the root's child A
// and then to B; the root's own name is no part of the address. In "A/B" the first step is looked
// up below the note itself. A missing child ends the walk with null.
Node* HTPath::ParsePath(const Node* note, std::string_view text)
{
    if (!note)
        return nullptr;
    Node* current = nullptr;
    bool first = true;
    const bool any = PathSteps::Apply(text, [&](std::string_view step) {
        if (first) {
            first = false;
            current = step.empty() ? note->Root() : Mutable(note);
            if (step.empty())
                return true;
        } else if (step.empty()) {
            return false;
        }
        current = FindChildNamed(current, step);
        return current != nullptr;
    });
    return any ? current : nullptr;
}

Node* HTPath::FindChildNamed(const Node* note, std::string_view name) { return ChildNamed(note, name, false); }

Node* HTPath::FindChildNamedNotAdornment(const Node* note, std::string_view name)
{
    return ChildNamed(note, name, true);
}

// Judges by form alone: a leading "$" or quote, both brackets anywhere, or one of three call
// names. A note called "Budget [old]" passes too, which is why Resolve and Gather look for a note
// of that name before evaluating. With expressions switched off the answer is false for any text.
bool HTPath::IsExpression(std::string_view text) const
{
    if (text.empty() || !canBeExpression_)
        return false;
    if (text.front() == '$' || text.front() == '"' || text.front() == '\'')
        return true;
    if (text.find('[') != std::string_view::npos && text.find(']') != std::string_view::npos)
        return true;
    // Only leading white space matters to the prefixes, and most addresses have none.
    const auto lead = static_cast<unsigned char>(text.front());
    const std::string trimmed = lead <= ' ' || lead >= 0x80 ? Fixer::Trim(text) : std::string();
    const std::string_view head = trimmed.empty() ? text : std::string_view(trimmed);
    return head.starts_with("find(") || head.starts_with("compositeFor(") || head.starts_with("compositeWithName(");
}

std::string HTPath::Evaluate(const Node* note, std::string_view expression, MatchList& matches) const
{
    return NodeActions(note).Evaluate(Fixer::TrimQuotes(expression), matches, true);
}

ActionResult HTPath::EvaluateAction(const Node* note, std::string_view expression, MatchList& matches) const
{
    return NodeActions(note).EvaluateAction(Fixer::TrimQuotes(expression), matches, true);
}

NodeVector HTPath::ChooseChildren(const Node* note) { return ChildrenOf(note, false); }

NodeVector HTPath::ChooseAdornments(const Node* note) { return ChildrenOf(note, true); }

NodeVector HTPath::ChooseDescendants(const Node* note)
{
    NodeVector notes;
    if (!note)
        return notes;
    // A preorder walk with a stack of the next siblings still to visit; a note already
    // held, or whose original is, is left out with its subtree, and aliases are not entered.
    std::unordered_set<const Node*> held;
    std::vector<Node*> pending{note->GetOriginal()->Son()};
    while (!pending.empty()) {
        Node* child = pending.back();
        pending.pop_back();
        if (!child)
            continue;
        // The brother goes onto the stack first and the son above it, so a subtree is finished
        // before the next sibling: A with child A1 and brother B comes out as A, A1, B. Pushing
        // the brother before the held test keeps the walk going when this note is left out.
        pending.push_back(child->Brother());
        if (held.contains(child) || held.contains(child->GetOriginal()))
            continue;
        held.insert(child);
        notes.push_back(child);
        if (!child->IsAlias())
            pending.push_back(child->Son());
    }
    return notes;
}

// Nearest first; the root is left out, so a note directly below it has no ancestors here.
NodeVector HTPath::ChooseAncestors(const Node* note)
{
    NodeVector notes;
    if (!note)
        return notes;
    for (Node* parent = note->Father(); parent && !parent->IsRoot(); parent = parent->Father())
        notes.push_back(parent);
    return notes;
}

// The father's children are taken, so the note itself is among its siblings unless it is an
// adornment. The root has none.
NodeVector HTPath::ChooseSiblings(const Node* note)
{
    return note && !note->IsRoot() ? ChildrenOf(note->Father(), false) : NodeVector();
}

NodeVector HTPath::ChooseAll(const Node* note)
{
    return TreeNotes(note, [](const Node*) { return true; });
}

NodeVector HTPath::ChooseSelection(const Node* note)
{
    return TreeNotes(note, [](const Node* each) { return each->IsSelected(); });
}

// Looks in the first table alone, so a text such as "prevSiblingItem(x)" is not split by Parse and
// stays one name.
bool HTPath::IsDesignator(std::string_view text)
{
    for (const Designator& designator : kDesignators)
        if (designator.name == text)
            return true;
    return false;
}

// Gives the trimmed text between "child[" and the last "]": "child[ 2 ]" gives "2", and
// "child[$A[1]]" gives "$A[1]". Empty means no indexed child, "child[]" included. The result is a
// view into text and must not outlive it.
std::string_view HTPath::ChildIndex(std::string_view text)
{
    constexpr std::string_view prefix = "child[";
    const size_t close = text.rfind(']');
    if (!text.starts_with(prefix) || close == std::string_view::npos || close < prefix.size())
        return {};
    std::string_view index = text.substr(prefix.size(), close - prefix.size());
    const size_t first = index.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return index.substr(first, index.find_last_not_of(" \t\r\n") - first + 1);
}

Node* HTPath::Create(Node* context)
{
    MatchList matches;
    return Create(context, matches);
}

Node* HTPath::Create(Node* context, MatchList& matches) { return Make(context, matches, Kind::kNote); }

Node* HTPath::CreateAgent(Node* context, MatchList& matches) { return Make(context, matches, Kind::kAgent); }

Node* HTPath::CreateAdornment(Node* context, MatchList& matches) { return Make(context, matches, Kind::kAdornment); }

Node* HTPath::CreateAlias(Node* context, MatchList& matches) { return Make(context, matches, Kind::kAlias); }

bool HTPath::Delete(Node* context)
{
    MatchList matches;
    return Delete(context, matches);
}

bool HTPath::Delete(Node* context, MatchList& matches)
{
    // Uses Get with all its fallbacks, so a designator such as "next" or a bare identifier can
    // also pick the note to delete.
    Node* found = Get(context, matches);
    if (!found)
        return false;
    NodeDeleter(found).Hide(true);
    return true;
}

// Returns the note the address already names, of whatever kind, unless it is an adornment;
// otherwise walks the path and makes each missing step in the requested kind. CreateAgent with
// "A/B" and neither present makes an agent A and an agent B inside it.
Node* HTPath::Make(Node* context, MatchList& matches, Kind kind)
{
    if (!IsUsable(context))
        return nullptr;
    Node* found = Get(context, matches);
    if (found && !found->IsAdornment())
        return found;
    Node* current = nullptr;
    bool first = true;
    const bool any = PathSteps::Apply(path_, [&](std::string_view step) {
        if (first) {
            first = false;
            current = step.empty() ? context->Root() : context;
            if (step.empty())
                return true;
        } else if (step.empty()) {
            return false;
        }
        Node* child = FindChildNamedNotAdornment(current, step);
        current = child ? child : MakeStep(context, current, step, kind);
        return current != nullptr;
    });
    if (any)
        return current;
    // When Apply answers false, a plain note with an empty name is made under the context; the
    // other kinds give null.
    return kind == Kind::kNote ? MakeStep(context, context, "", kind) : nullptr;
}

// The youngest child is passed as the place for the new one; for a plain note it is the youngest
// that is no adornment. An alias is made of the context itself and returned at once, so the
// renaming at the end does not touch it.
Node* HTPath::MakeStep(Node* context, Node* parent, std::string_view name, Kind kind) const
{
    NodeMaker maker(context);
    Node* made = nullptr;
    switch (kind) {
    // An alias bears its original's name.
    case Kind::kAlias: return maker.MakeAlias(context, parent, parent->YoungestSon());
    case Kind::kAgent: made = maker.MakeAgent(name, parent, parent->YoungestSon()); break;
    case Kind::kAdornment: made = maker.MakeAdornment(name, parent, parent->YoungestSon()); break;
    case Kind::kNote: made = maker.Make(name, parent, NodeFacade(parent).YoungestSonNotAdornment()); break;
    }
    // A naming rule may have renamed the new note: the address's name wins, and the walk
    // goes on from it so the deeper steps are made too.
    if (made && made->Name() != name)
        made->SetName(name);
    return made;
}
