#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Node;

// Turns a text into the key by which it is sorted: itself, lower case, its last word,
// or a library key that skips a leading article. A transformer may also choose the
// note whose value is compared, and may ask for the locale's standard comparison
// (numbers inside the text by value). The base transformer keeps texts and notes as
// they are.
class Transformer {
public:
    // Names are compared exactly: "normal", "lowercase", "case-insensitive",
    // "last word", "library sorting", "original note"; any other gives the base.
    static std::unique_ptr<Transformer> Create(std::string_view name);

    Transformer() = default;
    Transformer(const Transformer&) = delete;
    Transformer& operator=(const Transformer&) = delete;
    virtual ~Transformer() = default;

    virtual std::string operator()(std::string_view text) const { return std::string(text); }
    virtual Node* Do(Node* note) const { return note; }
    virtual const Node* Do(const Node* note) const { return note; }
    virtual bool UseStandardCompare() const { return false; }
};

// The text in lower case under the user's locale.
class TransformerLowerCase : public Transformer {
public:
    std::string operator()(std::string_view text) const override;
};

// The last word: trailing white space skipped, back to the previous white space.
class TransformerLastWord : public Transformer {
public:
    std::string operator()(std::string_view text) const override;
};

// Compares the note an alias stands for instead of the alias.
class TransformerOriginal : public Transformer {
public:
    Node* Do(Node* note) const override;
    const Node* Do(const Node* note) const override;
};

// Library order: lower case, a leading article ("a", "an", "the") skipped, the rest of
// the first line as the key; keys compared with the locale's standard comparison.
class TransformerLibrary : public Transformer {
public:
    std::string operator()(std::string_view text) const override;
    bool UseStandardCompare() const override { return true; }

private:
    std::vector<std::string> words_{"a", "an", "the"};
};
