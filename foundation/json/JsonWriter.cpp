/*
 * Turns a JsonValue into text with a stack of open containers in place of recursion. WriteValue
 * finishes a scalar or an empty container at once, and for any other container writes the opening
 * bracket and pushes a frame. The loop in Run advances the innermost frame by one item a round and
 * closes it when its items run out. Frames point into the value, so it must stay alive and
 * unchanged until Run returns.
 */
#include "foundation/json/JsonWriter.h"

#include "foundation/json/JsonNumber.h"
#include "foundation/lists/JsonString.h"

#include <cmath>
#include <vector>

namespace {

void WriteNumber(std::string& out, const JsonValue& value)
{
    if (value.IsInteger()) {
        out += JsonNumber::Integer(value.AsInteger());
        return;
    }
    const double number = value.AsDouble();
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    const std::string text = JsonNumber::Shortest(number);
    out += text;
    // Keeps a number that was no integer from reading back as one.
    if (text.find_first_of(".e") == std::string::npos)
        out += ".0";
}

void WriteScalar(std::string& out, const JsonValue& value)
{
    switch (value.type()) {
    case JsonValue::Type::Null: out += "null"; return;
    case JsonValue::Type::Boolean: out += value.AsBoolean() ? "true" : "false"; return;
    case JsonValue::Type::Number: WriteNumber(out, value); return;
    case JsonValue::Type::String: JsonString::Append(out, value.AsString()); return;
    // WriteValue handles containers itself and does not send them here.
    case JsonValue::Type::Array:
    case JsonValue::Type::Object: return;
    }
}

// A container being written and the index of its next element or member.
struct Frame {
    const JsonValue* container;
    size_t next;
};

class Writer {
public:
    explicit Writer(bool pretty) : pretty_(pretty) {}

    std::string Run(const JsonValue& value)
    {
        WriteValue(value);
        while (!open_.empty()) {
            Frame& frame = open_.back();
            if (frame.next == frame.container->size()) {
                const bool isArray = frame.container->IsArray();
                // Popped before the line break, so the closing bracket is indented one level less
                // than the items. The kind is read first because the pop ends `frame`.
                open_.pop_back();
                LineBreak();
                out_ += isArray ? ']' : '}';
                continue;
            }
            const size_t index = frame.next++;
            if (index > 0)
                out_ += ',';
            LineBreak();
            // Null for an object, whose item comes from its members below.
            const JsonValue* item = frame.container->At(index);
            if (frame.container->IsObject()) {
                const JsonValue::Member& member = frame.container->Members()[index];
                JsonString::Append(out_, member.first);
                out_ += pretty_ ? ": " : ":";
                item = &member.second;
            }
            // May push a frame, which makes `frame` dangle: it is not used again.
            WriteValue(*item);
        }
        // A member is not moved on return by itself; the move leaves this Writer spent, so each
        // text needs a new one.
        return std::move(out_);
    }

private:
    void WriteValue(const JsonValue& value)
    {
        if (!value.IsArray() && !value.IsObject()) {
            WriteScalar(out_, value);
            return;
        }
        const bool isArray = value.IsArray();
        if (value.size() == 0) {
            out_ += isArray ? "[]" : "{}";
            return;
        }
        out_ += isArray ? '[' : '{';
        open_.push_back({&value, 0});
    }

    void LineBreak()
    {
        if (!pretty_)
            return;
        out_ += '\n';
        // The stack height is the level: inside two open containers a line starts with four
        // blanks.
        out_.append(2 * open_.size(), ' ');
    }

    bool pretty_;
    std::string out_;
    std::vector<Frame> open_;
};

} // namespace

std::string JsonWriter::Write(const JsonValue& value, Style style)
{
    return Writer(style == Style::Pretty).Run(value);
}
