/*
 * Keeps attribute values as text and derives other readings from it on demand: numbers, truth, a
 * compiled action, an evaluated result, a dictionary. The text is const from construction on, so
 * threads read it without a lock, while the action and the dictionary are filled in later and are
 * therefore reached through boost's atomic shared_ptr calls. A clone copies the text and shares
 * whatever has been derived so far. CreateFor answers four fixed texts with program-wide values
 * and makes a new object for any other.
 */
#include "model/attributes/StringValue.h"

#include "foundation/queues/VylSerial.h"
#include "language/core/AAValue.h"
#include "language/core/Action.h"
#include "language/core/MatchList.h"
#include "language/core/Transformer.h"
#include "model/attributes/Dictionary.h"
#include "model/attributes/ValueText.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <utility>

namespace {

// The "key:value" pairs of a dictionary's text, split at ";" and the first ":".
Dictionary ReadPairs(std::string_view text)
{
    // "a:1;b;;c:x:y" gives a = "1", b = "" and c = "x:y": a piece without a colon is a key with an
    // empty value, an empty piece is skipped, and later colons stay in the value.
    Dictionary dictionary;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view pair = text.substr(0, end);
        const std::size_t colon = pair.find(':');
        if (colon != std::string_view::npos)
            dictionary.Set(pair.substr(0, colon), pair.substr(colon + 1));
        else if (!pair.empty())
            dictionary.Set(pair, "");
        // The last pair has no ";" after it, so end is already the size and end + 1 would pass the
        // end, which remove_prefix does not allow. For "a:1" this removes 3 characters, not 4, and
        // the loop ends.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return dictionary;
}

std::string WritePairs(const Dictionary& dictionary)
{
    std::string text;
    for (const auto& [key, value] : dictionary.GetEntries()) {
        if (!text.empty())
            text += ';';
        // The colon is written even for an empty value, so a key read from "b" comes back as "b:",
        // which ReadPairs reads the same way.
        text += key;
        text += ':';
        text += value;
    }
    return text;
}

} // namespace

OwnedValue StringValue::CreateFor(std::string_view text)
{
    if (text.empty())
        return OwnShared(CountedStringValue::Empty());
    if (text == "left")
        return OwnShared(CountedStringValue::Left());
    if (text == "center")
        return OwnShared(CountedStringValue::Center());
    if (text == "right")
        return OwnShared(CountedStringValue::Right());
    return OwnedValue(new StringValue(text));
}

StringValue::StringValue(std::string_view text) : text_(text) {}

StringValue::StringValue(std::string&& text) : text_(std::move(text)) {}

StringValue::StringValue(SharedTag tag, std::string_view text) : Value(tag), text_(text) {}

StringValue::~StringValue() = default;

OwnedValue StringValue::MakeClone() const
{
    auto* clone = new StringValue(text_);
    // Another thread may be storing the action at this moment, hence the atomic load. A clone
    // taken before the action exists starts without one and makes its own when asked.
    clone->action_ = boost::atomic_load(&action_);
    return OwnedValue(clone);
}

int64_t StringValue::AsLong() const { return ValueText::ReadLong(text_); }

uint64_t StringValue::AsUnsignedLong() const { return ValueText::ReadUnsigned(text_); }

double StringValue::AsDouble() const { return ValueText::ReadDouble(text_); }

bool StringValue::AsBoolean() const
{
    if (text_.empty())
        return false;
    // Only the empty text, "0" and "false" are false, compared exactly: "False", "00" and "no" are
    // all true. The size tests just spare the comparison for other lengths.
    if (text_.size() == 1)
        return text_ != "0";
    if (text_.size() == 5)
        return text_ != "false";
    return true;
}

// The action is shared with clones, so it lives while any of them does and needs no
// document to dispose of it.
boost::shared_ptr<Action> StringValue::AsAgentAction(const Hypertext*) const
{
    if (auto action = boost::atomic_load(&action_))
        return action;
    // Made on the value queue, so two readers of one stored value make one action.
    return Serial().SharedQueue()->Sync([this] {
        // Looked up again on the queue: a reader that found nothing above may have waited here
        // while an earlier one stored the action.
        if (auto action = boost::atomic_load(&action_))
            return action;
        boost::shared_ptr<Action> action(Action::Create(text_));
        boost::atomic_store(&action_, action);
        return action;
    });
}

std::string StringValue::EvaluateFor(const Node* note) const
{
    // Parsed afresh for each evaluation: a tree is evaluated with mutable state, so one
    // kept with a stored value could not be shared by threads reading that value.
    std::unique_ptr<AAValue> parsed;
    try {
        parsed = Action::Parse(text_, true);
    } catch (...) {
        return {};
    }
    if (!parsed)
        return {};
    // A failure while evaluating answers "syntax error", whereas text that could not be parsed has
    // already answered empty text above.
    try {
        Node* that = const_cast<Node*>(note);
        MatchList matches;
        if (const Hypertext* document = note ? note->GetHypertext() : nullptr)
            matches.CurrentContext(document->CurrentContext());
        matches.CurrentThat(that);
        return parsed->ActionValue(that, matches).AsString();
    } catch (...) {
        return "syntax error";
    }
}

int StringValue::compare(const Value* other, const Transformer* transformer) const
{
    // A missing value sorts before this one; without a transformer there is no order to apply, so
    // the two tie.
    if (!other)
        return 1;
    if (!transformer)
        return 0;
    return CompareTransformed(
        (*transformer)(AsXML()), (*transformer)(other->AsXML()), transformer->UseStandardCompare());
}

int StringValue::CompareTransformed(const std::string& mine, const std::string& theirs, bool standard)
{
    // Tested first so that two empty texts tie; after it at most one side can be empty, and the
    // next two tests put that side last.
    if (mine == theirs)
        return 0;
    if (mine.empty())
        return 1;
    if (theirs.empty())
        return -1;
    return ValueText::CompareLocalized(mine, theirs, standard);
}

const Value* CountedStringValue::Empty()
{
    // Made on the first call, which the language lets only one thread do, and never deleted, so
    // the value stays valid even while other statics are destroyed at exit. The other three work
    // alike.
    static CountedStringValue* const value = new CountedStringValue("");
    return value;
}

const Value* CountedStringValue::Left()
{
    static CountedStringValue* const value = new CountedStringValue("left");
    return value;
}

const Value* CountedStringValue::Center()
{
    static CountedStringValue* const value = new CountedStringValue("center");
    return value;
}

const Value* CountedStringValue::Right()
{
    static CountedStringValue* const value = new CountedStringValue("right");
    return value;
}

OwnedValue DictionaryValue::CreateFor(std::string_view text) { return OwnedValue(new DictionaryValue(text, nullptr)); }

OwnedValue DictionaryValue::Create(const Dictionary& dictionary)
{
    // The text and the kept copy come from the same dictionary, so AsDictionary never has to read
    // this text back.
    return OwnedValue(new DictionaryValue(WritePairs(dictionary), boost::make_shared<const Dictionary>(dictionary)));
}

DictionaryValue::DictionaryValue(std::string_view text, boost::shared_ptr<const Dictionary> dictionary)
    : StringValue(text), dictionary_(std::move(dictionary))
{
}

OwnedValue DictionaryValue::MakeClone() const
{
    return OwnedValue(new DictionaryValue(Text(), boost::atomic_load(&dictionary_)));
}

boost::shared_ptr<const Dictionary> DictionaryValue::AsDictionary() const
{
    if (auto dictionary = boost::atomic_load(&dictionary_))
        return dictionary;
    // Two first readers may both read the text; they make equal dictionaries and one is kept.
    boost::shared_ptr<const Dictionary> made = boost::make_shared<const Dictionary>(ReadPairs(Text()));
    boost::shared_ptr<const Dictionary> expected;
    // Stores the new dictionary only if the field is still null. Otherwise the call puts the
    // dictionary already there into expected, and returning that one gives both readers the same
    // object.
    if (boost::atomic_compare_exchange(&dictionary_, &expected, made))
        return made;
    return expected;
}
