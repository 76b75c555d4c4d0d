#pragma once

#include "foundation/files/SFile.h"
#include "foundation/time/STime.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "model/attributes/AttributeType.h"
#include "model/attributes/OwnedValue.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Action;
class Dictionary;
class Hypertext;
class Node;
class Transformer;
class VylSerial;

// A note's value for one attribute: one small immutable object of a kind (text, number,
// date, colour …) that answers every typed question asked of it, whatever its kind.
// A value has one owner, the holder of the OwnedValue that a creator or Clone answered;
// replaced values go to their document's recycling pool, which frees them once no reader
// can hold them. The most frequent values (true, false, 0, 1, "", "left", "center",
// "right", never) exist once for the program: Clone answers the same object and ending
// its ownership leaves it be.
class Value {
public:
    using Type = AttributeType::Type;

    // Tag words of the stored forms that are not plain text.
    static constexpr std::string_view kRectangleTag = "Rect[";
    static constexpr std::string_view kDateTag = "Date[";
    static constexpr std::string_view kColorTag = "Color[";
    static constexpr std::string_view kDoubleTag = "Double[";
    static constexpr std::string_view kIntegerTag = "Long[";

    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    // Creators. Every one answers a value the caller owns (a shared one counts as owned:
    // ending its ownership is harmless); none fails or answers null.
    // The value a text gives for an attribute of that type.
    static OwnedValue Create(Type type, std::string_view text);
    // Tag words ("Rect[", "Date[" …) first, else text.
    static OwnedValue Create(std::string_view text);
    static OwnedValue ForString(std::string_view text);
    static OwnedValue ForBoolean(bool flag);
    static OwnedValue ForInt(int64_t number);
    static OwnedValue ForUnsigned(uint64_t number);
    static OwnedValue ForDouble(double number);
    static OwnedValue ForDate(std::string_view text);
    static OwnedValue ForDate(const STime& time);
    static OwnedValue ForDate(const STime& time, std::string_view text);
    static OwnedValue ForToday();
    static OwnedValue ForInterval(std::string_view text);
    static OwnedValue ForColor(std::string_view text);
    static OwnedValue ForColor(const PColor& color);
    static OwnedValue ForFile(std::string_view text);
    static OwnedValue ForFile(const SFile& file);
    static OwnedValue ForRectangle(const SRect& rect);
    static OwnedValue CloneNullValue();
    static OwnedValue CloneLeftValue();
    static OwnedValue CloneCenterValue();
    static OwnedValue CloneRightValue();

    // The shared values themselves, borrowed for the program's life.
    static const Value* True();
    static const Value* False();
    static const Value* Zero();
    static const Value* One();
    static const Value* Never();
    static const Value* NullStringValue();
    static const Value* LeftStringValue();
    static const Value* CenterStringValue();
    static const Value* RightStringValue();

    // The queue "com.morvanda.vylanthor.Value", which guards the parsed agent actions.
    static VylSerial& Serial();

    // A value equal to this one that the caller owns: the value itself for shared kinds
    // and dates (which are counted), a copy otherwise.
    OwnedValue Clone() const;

    bool IsShared() const { return shared_; }

    // Text forms: the display and editing text, a user-formatted text, the stored text
    // that Create reads back, a shorter text and the text for export.
    virtual std::string AsString() const = 0;
    virtual std::string AsFormattedString(std::string_view format) const;
    virtual std::string AsXML() const;
    virtual std::string AsShortString() const;
    // The document, when given, translates colour names of its colour table.
    virtual std::string AsExportString(std::string_view format, const Hypertext* document) const;

    // Conversions; a value that has no such form answers 0, black, never or none.
    virtual SRect AsRect() const;
    virtual int64_t AsLong() const;
    virtual uint64_t AsUnsignedLong() const;
    virtual bool AsBoolean() const;
    virtual PColor AsColor() const;
    virtual double AsDouble() const;
    virtual boost::shared_ptr<const Dictionary> AsDictionary() const;
    virtual STime AsTime() const;
    // Copies the value's file into `file` and answers whether it exists.
    virtual bool AsFile(SFile& file) const;
    virtual SFile AsFile() const;
    // The text compiled as agent action code, made once and shared with clones.
    virtual boost::shared_ptr<Action> AsAgentAction(const Hypertext* document) const;
    // The text evaluated as an expression for the note.
    virtual std::string EvaluateFor(const Node* note) const;

    // Ordering against a value of any kind, in this value's domain: negative when this
    // value sorts first, 0 when equal, positive after.
    virtual int compare(const Value& other) const;
    // The same with text kinds transformed and compared as the user's language sorts.
    virtual int compare(const Value* other, const Transformer* transformer) const;
    virtual bool equal(const Value& other) const;
    bool equal(const Value* other) const { return other && equal(*other); }

protected:
    Value() = default;
    // For the program-wide values made once.
    struct SharedTag {};
    explicit Value(SharedTag) : shared_(true) {}
    virtual ~Value();

    // The copy Clone answers for a kind that is not shared.
    virtual OwnedValue MakeClone() const = 0;
    // What ending the ownership of a value that is not shared does.
    virtual void Dispose();
    // An owning handle on a shared value, which ending its ownership leaves be.
    static OwnedValue OwnShared(const Value* shared);

private:
    friend struct ValueDeleter;

    const bool shared_ = false;
};
