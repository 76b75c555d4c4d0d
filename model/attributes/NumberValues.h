#pragma once

#include "model/attributes/Value.h"

#include <cstdint>
#include <string>

// The number kinds: signed and unsigned 64-bit integers, the shared 0, 1, true and
// false, and doubles. Integers and doubles compare by number, so values of different
// kinds sort together.
class LongValue : public Value {
public:
    std::string AsString() const override;
    std::string AsXML() const override { return AsString(); }
    std::string AsFormattedString(std::string_view format) const override;
    int64_t AsLong() const override { return number_; }
    uint64_t AsUnsignedLong() const override { return static_cast<uint64_t>(number_); }
    double AsDouble() const override { return static_cast<double>(number_); }
    bool AsBoolean() const override { return number_ != 0; }
    int compare(const Value& other) const override;
    using Value::compare;

protected:
    explicit LongValue(int64_t number) : number_(number) {}
    LongValue(SharedTag tag, int64_t number) : Value(tag), number_(number) {}

    OwnedValue MakeClone() const override;

private:
    friend class Value;

    const int64_t number_;
};

// 0 and 1: one value each for the program.
class CountedLongValue : public LongValue {
public:
    static const Value* Zero();
    static const Value* One();

protected:
    explicit CountedLongValue(int64_t number) : LongValue(SharedTag(), number) {}
};

// true and false: one value each for the program, written as "true" and "false".
class CountedBooleanValue : public CountedLongValue {
public:
    static const Value* True();
    static const Value* False();

    std::string AsString() const override { return AsXML(); }
    std::string AsXML() const override { return AsBoolean() ? "true" : "false"; }

private:
    explicit CountedBooleanValue(bool flag) : CountedLongValue(flag ? 1 : 0) {}
};

// The value of unsigned attributes and of numbers written "#" and hexadecimal digits.
class UnsignedValue : public Value {
public:
    std::string AsString() const override;
    std::string AsXML() const override { return AsString(); }
    int64_t AsLong() const override { return static_cast<int64_t>(number_); }
    uint64_t AsUnsignedLong() const override { return number_; }
    double AsDouble() const override { return static_cast<double>(number_); }
    bool AsBoolean() const override { return number_ != 0; }
    int compare(const Value& other) const override;
    using Value::compare;

protected:
    OwnedValue MakeClone() const override;

private:
    friend class Value;
    explicit UnsignedValue(uint64_t number) : number_(number) {}

    const uint64_t number_;
};

// A number with a fraction or exponent. One read from "Double[" text shows that whole
// text; any other shows the number with ten significant digits.
class DoubleValue : public Value {
public:
    std::string AsString() const override;
    std::string AsXML() const override;
    std::string AsFormattedString(std::string_view format) const override;
    // Rounded half up: 2.5 gives 3, -2.7 gives -2.
    int64_t AsLong() const override;
    // 0 unless above 0; else rounded half up and kept to its low 32 bits.
    uint64_t AsUnsignedLong() const override;
    double AsDouble() const override { return number_; }
    int compare(const Value& other) const override;
    using Value::compare;

protected:
    OwnedValue MakeClone() const override;

private:
    friend class Value;
    DoubleValue(double number, std::string text) : number_(number), text_(std::move(text)) {}

    const double number_;
    // Empty unless the value was read from tagged text; the number's own form is
    // written on each request instead of being cached, so shared reads never race.
    const std::string text_;
};
