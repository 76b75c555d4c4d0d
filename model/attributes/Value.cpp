/*
 * Turns texts, numbers, dates and other inputs into attribute values, and supplies the answers a
 * kind of value gives when it has none of its own. Text comes in through the two Create functions:
 * one picks the reading by attribute type, the other by the first word of the text, and both pass
 * on to the For… creators. Those creators answer either a new object or one of the shared values
 * wrapped by OwnShared. The shared flag links creation, cloning and release: Clone hands out the
 * same object for a flagged value, and ValueDeleter leaves that object alone.
 */
#include "model/attributes/Value.h"

#include "foundation/lists/SetList.h"
#include "foundation/queues/VylSerial.h"
#include "foundation/scan/ClassicTextStream.h"
#include "foundation/scan/Fixer.h"
#include "model/attributes/ColorValue.h"
#include "model/attributes/DateValue.h"
#include "model/attributes/Dictionary.h"
#include "model/attributes/FileValue.h"
#include "model/attributes/NumberValues.h"
#include "model/attributes/RectValue.h"
#include "model/attributes/StringValue.h"
#include "model/attributes/ValueText.h"

namespace {

// The first blank-delimited word, which names a tagged stored form; a view into the text,
// since every stored text passes here and most carry no tag.
std::string_view FirstWord(std::string_view text)
{
    // A text of nothing but blanks ends with both positions at its size, so the answer is an empty
    // view, which matches no tag.
    size_t start = 0;
    while (start < text.size() && ClassicTextStream::IsSpace(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && !ClassicTextStream::IsSpace(text[end]))
        ++end;
    return text.substr(start, end - start);
}

// A stream over a tagged form, past its tag word.
ClassicTextStream AfterTag(std::string_view text)
{
    ClassicTextStream stream(text);
    std::string tag;
    stream.ReadWord(tag);
    return stream;
}

// Reads a number attribute in one of three forms: "2e3" or "1.5" gives a double, "#1F" gives the
// unsigned 31, and anything else is read as a signed integer. Commas are taken care of in the
// decimal forms before reading.
OwnedValue NumberFor(std::string_view text)
{
    // The exponent rule comes first: "#1e" is a double, not hexadecimal.
    if (text.find('.') != std::string_view::npos || text.find('e') != std::string_view::npos)
        return Value::ForDouble(ValueText::ReadDouble(Fixer::Strip(text, ',')));
    // The sign must be the very first character; with a blank before it the text is read as an
    // integer.
    if (!text.empty() && text.front() == '#')
        return Value::ForUnsigned(ValueText::ReadHex(text.substr(1)));
    return Value::ForInt(ValueText::ReadLong(Fixer::Strip(text, ',')));
}

// Only "false", "0" and the empty text are false; "False" and "no" are true.
OwnedValue BooleanFor(std::string_view text)
{
    return Value::ForBoolean(!(text == "false" || text == "0" || text.empty()));
}

// The rejoined text goes through the untyped Create, so a leading tag word is still recognized
// there.
OwnedValue SetFor(std::string_view text) { return Value::Create(SetList(text, ';').ToString(";")); }

} // namespace

Value::~Value() = default;

// Runs when an owning handle ends. Null and shared values are left alone; the rest go through the
// virtual Dispose, so a kind can end ownership in another way than by deletion.
void ValueDeleter::operator()(Value* value) const
{
    if (value && !value->shared_)
        value->Dispose();
}

// The cast only fits the handle's pointer type. Pass nothing but values whose shared flag is set:
// any other would gain a second owner and be disposed of twice.
OwnedValue Value::OwnShared(const Value* shared) { return OwnedValue(const_cast<Value*>(shared)); }

OwnedValue Value::Create(Type type, std::string_view text)
{
    switch (type) {
    case Type::kColor: return ForColor(text);
    case Type::kNumber: return NumberFor(text);
    case Type::kFile: return ForFile(text);
    case Type::kBoolean: return BooleanFor(text);
    case Type::kDate: return ForDate(text);
    case Type::kUnsigned: return ForUnsigned(text.empty() ? 0 : ValueText::ReadUnsigned(text));
    case Type::kAction: return StringValue::CreateFor(text);
    case Type::kSet: return SetFor(text);
    case Type::kInterval: return ForInterval(text);
    case Type::kDictionary: return DictionaryValue::CreateFor(text);
    // Types without a case of their own fall back on the tag word, then on plain text.
    default: return Create(text);
    }
}

// The tag must be a whole blank-delimited word: "Rect[ 0 0 10 20" is a rectangle, while "Rect[0 0
// 10 20" has the first word "Rect[0" and becomes a string. Blanks before the tag do no harm.
OwnedValue Value::Create(std::string_view text)
{
    const std::string_view tag = FirstWord(text);
    if (tag == kRectangleTag) {
        ClassicTextStream stream = AfterTag(text);
        double edges[4] = {0, 0, 0, 0};
        for (double& edge : edges)
            stream.Read(edge);
        return ForRectangle(SRect(edges[0], edges[1], edges[2], edges[3]));
    }
    // Dates and colours receive the whole text, tag included, so their own readers deal with the
    // tag.
    if (tag == kDateTag)
        return ForDate(text);
    if (tag == kColorTag)
        return ForColor(text);
    if (tag == kDoubleTag) {
        double number = 0;
        AfterTag(text).Read(number);
        // The original text is kept beside the number; ForDouble, which has no such text, passes
        // an empty one.
        return OwnedValue(new DoubleValue(number, std::string(text)));
    }
    // Built directly and not through ForInt, so a tagged 0 or 1 is an object of its own, not the
    // shared Zero or One. Compare by value, not by address.
    if (tag == kIntegerTag) {
        int64_t number = 0;
        AfterTag(text).Read(number);
        return OwnedValue(new LongValue(number));
    }
    return StringValue::CreateFor(text);
}

OwnedValue Value::ForString(std::string_view text) { return Create(text); }

OwnedValue Value::ForBoolean(bool flag) { return OwnShared(flag ? True() : False()); }

// 0 and 1 answer the shared objects without allocating; 2 or -1 makes a new one.
OwnedValue Value::ForInt(int64_t number)
{
    if (number == 0)
        return OwnShared(Zero());
    if (number == 1)
        return OwnShared(One());
    return OwnedValue(new LongValue(number));
}

OwnedValue Value::ForUnsigned(uint64_t number) { return OwnedValue(new UnsignedValue(number)); }

OwnedValue Value::ForDouble(double number) { return OwnedValue(new DoubleValue(number, std::string())); }

// The order matters: the texts for never are tested first, then expressions, and only what is left
// is read as a fixed time. That last step goes through the STime overload, so a text that reads as
// never still answers the shared value.
OwnedValue Value::ForDate(std::string_view text)
{
    if (DateValue::IsNeverText(text))
        return OwnShared(Never());
    std::string_view expression;
    // The expression is copied out of its view into a string, so the value does not depend on the
    // caller's text.
    if (DateValue::ReadExpression(text, expression))
        return OwnedValue(new DateValue(std::string(expression)));
    return ForDate(STime::For(text));
}

OwnedValue Value::ForDate(const STime& time)
{
    if (time.IsNever())
        return OwnShared(Never());
    return OwnedValue(new DateValue(time));
}

// The text is ignored; only the time counts.
OwnedValue Value::ForDate(const STime& time, std::string_view) { return ForDate(time); }

// The moment is taken once, here; the value does not move on with the clock.
OwnedValue Value::ForToday() { return ForDate(STime::Now()); }

OwnedValue Value::ForInterval(std::string_view text) { return OwnedValue(new IntervalValue(STimeInterval(text))); }

OwnedValue Value::ForColor(std::string_view text) { return OwnedValue(new ColorValue(text)); }

OwnedValue Value::ForColor(const PColor& color) { return OwnedValue(new ColorValue(color, color.AsString())); }

OwnedValue Value::ForFile(std::string_view text) { return OwnedValue(new FileValue(text)); }

OwnedValue Value::ForFile(const SFile& file) { return OwnedValue(new FileValue(file.UnixPath(), file)); }

OwnedValue Value::ForRectangle(const SRect& rect) { return OwnedValue(new RectValue(rect)); }

OwnedValue Value::CloneNullValue() { return OwnShared(NullStringValue()); }
OwnedValue Value::CloneLeftValue() { return OwnShared(LeftStringValue()); }
OwnedValue Value::CloneCenterValue() { return OwnShared(CenterStringValue()); }
OwnedValue Value::CloneRightValue() { return OwnShared(RightStringValue()); }

const Value* Value::True() { return CountedBooleanValue::True(); }
const Value* Value::False() { return CountedBooleanValue::False(); }
const Value* Value::Zero() { return CountedLongValue::Zero(); }
const Value* Value::One() { return CountedLongValue::One(); }
const Value* Value::NullStringValue() { return CountedStringValue::Empty(); }
const Value* Value::LeftStringValue() { return CountedStringValue::Left(); }
const Value* Value::CenterStringValue() { return CountedStringValue::Center(); }
const Value* Value::RightStringValue() { return CountedStringValue::Right(); }

const Value* Value::Never()
{
    // Lives as long as the program, like the other shared values.
    static DateValue* const never = new DateValue(SharedTag(), STime::Never());
    return never;
}

VylSerial& Value::Serial()
{
    // Made at the first call, which the language guards against racing threads, and not deleted,
    // so it stays usable while the program exits.
    static VylSerial* const serial = new VylSerial("com.morvanda.vylanthor.Value");
    return *serial;
}

// The flag is tested before MakeClone, so a kind's MakeClone is not asked to copy a program-wide
// value.
OwnedValue Value::Clone() const
{
    if (shared_)
        return OwnShared(this);
    return MakeClone();
}

// The default needs an object made with new, as the creators here do.
void Value::Dispose() { delete this; }

// The text defaults form a chain: the short and export forms use AsXML, which uses AsString. A
// kind that overrides AsXML thereby changes its short and export texts, and the default comparison
// too.
std::string Value::AsFormattedString(std::string_view) const { return AsString(); }
std::string Value::AsXML() const { return AsString(); }
std::string Value::AsShortString() const { return AsXML(); }
std::string Value::AsExportString(std::string_view, const Hypertext*) const { return AsXML(); }
SRect Value::AsRect() const { return SRect(0, 0, 0, 0); }
int64_t Value::AsLong() const { return 0; }
uint64_t Value::AsUnsignedLong() const { return 0; }
// Truth follows the number, so a kind that overrides AsDouble gets a matching AsBoolean. A NaN
// counts as true, since it differs from 0.
bool Value::AsBoolean() const { return AsDouble() != 0; }
PColor Value::AsColor() const { return PColor::Black(); }
double Value::AsDouble() const { return 0; }
boost::shared_ptr<const Dictionary> Value::AsDictionary() const { return {}; }
STime Value::AsTime() const { return STime::Never(); }
bool Value::AsFile(SFile&) const { return false; }
SFile Value::AsFile() const { return SFile::NoFile(); }
boost::shared_ptr<Action> Value::AsAgentAction(const Hypertext*) const { return {}; }
std::string Value::EvaluateFor(const Node*) const { return {}; }

// Compares the stored texts of both sides, which works across kinds. A kind with a domain of its
// own has to override this.
int Value::compare(const Value& other) const { return ValueText::CompareBytes(AsXML(), other.AsXML()); }

// A null sorts before every value. The transformer is ignored at this level.
int Value::compare(const Value* other, const Transformer*) const { return other ? compare(*other) : 1; }

// Follows the virtual compare, so a kind that overrides compare(const Value&) keeps equality and
// ordering in step.
bool Value::equal(const Value& other) const { return compare(other) == 0; }
