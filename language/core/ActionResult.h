#pragma once

#include <string>
#include <string_view>

// The one value type of the action language: text first, optionally carrying a number,
// with the language's rules for reading it as a number or as true and false.
class ActionResult {
public:
    // The empty text with the number 0.
    ActionResult();
    explicit ActionResult(double number);
    explicit ActionResult(std::string text);
    ActionResult(const ActionResult&) = default;
    ActionResult& operator=(const ActionResult&) = default;
    virtual ~ActionResult() = default;

    // A number is written with at most 16 significant digits, in exponent form below
    // 1e-4 and from 1e16 on.
    virtual std::string AsString() const;
    // "true" is 1, "#" and hex digits a colour number, else the leading decimal number
    // (0 when the text does not begin with one); never the user's locale.
    virtual double AsDouble() const;
    // False for a number 0 and for the texts "", "false", " false ", "0" and "never".
    virtual bool IsTrue() const;
    virtual bool IsFalse() const { return !IsTrue(); }
    virtual bool empty() const { return AsString().empty(); }
    // Compares the stored text byte for byte.
    virtual bool operator==(std::string_view text) const { return value_ == text; }

private:
    bool hasString_ = true;
    std::string value_;
    bool hasNumber_ = true;
    double numericValue_ = 0.0;
};
