#pragma once

#include "model/attributes/Value.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <string_view>

// The text kinds: the value of string, action, set, URL, list, font and e-mail
// attributes and of any text without a tag word. A text compiled as agent action code is
// kept with the value and shared with its clones, so a clone never holds a freed action.
class StringValue : public Value {
public:
    // Shared for the empty text and for "left", "center" and "right".
    static OwnedValue CreateFor(std::string_view text);

    std::string AsString() const override { return text_; }
    int64_t AsLong() const override;
    uint64_t AsUnsignedLong() const override;
    double AsDouble() const override;
    bool AsBoolean() const override;
    boost::shared_ptr<Action> AsAgentAction(const Hypertext* document) const override;
    std::string EvaluateFor(const Node* note) const override;
    int compare(const Value* other, const Transformer* transformer) const override;
    using Value::compare;
    // Transformed texts in the order of text values: equal texts tie, an empty text sorts
    // after any other, the rest in the user's language order.
    static int CompareTransformed(const std::string& mine, const std::string& theirs, bool standard);

    const std::string& Text() const { return text_; }

protected:
    explicit StringValue(std::string_view text);
    explicit StringValue(std::string&& text);
    StringValue(SharedTag tag, std::string_view text);
    ~StringValue() override;

    OwnedValue MakeClone() const override;

private:
    friend class Value;

    const std::string text_;
    // Filled once, on the value queue; read and copied without it.
    mutable boost::shared_ptr<Action> action_;
};

// The empty text and "left", "center" and "right": one value each for the program.
class CountedStringValue : public StringValue {
public:
    static const Value* Empty();
    static const Value* Left();
    static const Value* Center();
    static const Value* Right();

private:
    explicit CountedStringValue(std::string_view text) : StringValue(SharedTag(), text) {}
};

// A dictionary attribute's value: its text, pairs "key:value" joined by ";", and the
// dictionary read from it on first use, which clones share.
class DictionaryValue : public StringValue {
public:
    // Keeps the text; the dictionary is read when first asked for.
    static OwnedValue CreateFor(std::string_view text);
    // Keeps the dictionary and writes its text.
    static OwnedValue Create(const Dictionary& dictionary);

    boost::shared_ptr<const Dictionary> AsDictionary() const override;

protected:
    OwnedValue MakeClone() const override;

private:
    DictionaryValue(std::string_view text, boost::shared_ptr<const Dictionary> dictionary);

    mutable boost::shared_ptr<const Dictionary> dictionary_;
};
