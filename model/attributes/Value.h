#pragma once

#include "foundation/files/SFile.h"
#include "foundation/time/STime.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "model/attributes/AttributeType.h"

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
// A value has one owner: whoever made it or received it from Clone. Ownership ends with
// Delete. The most frequent values (true, false, 0, 1, "", "left", "center", "right",
// never) exist once for the program: Clone answers the same object, Delete leaves it be.
class Value {
public:
    using Type = AttributeType::Type;

    // The validity marker: a live value, a text value being destroyed, a destroyed one.
    static constexpr int32_t kLive = 42;
    static constexpr int32_t kDying = 666;
    static constexpr int32_t kDead = 0;

    // Tag words of the stored forms that are not plain text.
    static constexpr std::string_view kRectangleTag = "Rect[";
    static constexpr std::string_view kDateTag = "Date[";
    static constexpr std::string_view kColorTag = "Color[";
    static constexpr std::string_view kDoubleTag = "Double[";
    static constexpr std::string_view kIntegerTag = "Long[";

    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    // Creators. Every one answers a value the caller owns (a shared one counts as owned:
    // deleting it is harmless); none fails or answers null.
    // The value a text gives for an attribute of that type.
    static Value* Create(Type type, std::string_view text);
    // Tag words ("Rect[", "Date[" …) first, else text.
    static Value* Create(std::string_view text);
    static Value* ForString(std::string_view text);
    static Value* ForBoolean(bool flag);
    static Value* ForInt(int64_t number);
    static Value* ForUnsigned(uint64_t number);
    static Value* ForDouble(double number);
    static Value* ForDate(std::string_view text);
    static Value* ForDate(const STime& time);
    static Value* ForDate(const STime& time, std::string_view text);
    static Value* ForToday();
    static Value* ForInterval(std::string_view text);
    static Value* ForColor(std::string_view text);
    static Value* ForColor(const PColor& color);
    static Value* ForFile(std::string_view text);
    static Value* ForFile(const SFile& file);
    static Value* ForRectangle(const SRect& rect);
    static Value* CloneNullValue();
    static Value* CloneLeftValue();
    static Value* CloneCenterValue();
    static Value* CloneRightValue();

    // The shared values themselves.
    static Value* True();
    static Value* False();
    static Value* Zero();
    static Value* One();
    static Value* Never();
    static Value* NullStringValue();
    static Value* LeftStringValue();
    static Value* CenterStringValue();
    static Value* RightStringValue();

    // The queue "com.morvanda.vylanthor.Value", which guards the parsed agent actions.
    static VylSerial& Serial();

    // Ownership.
    // A value equal to this one that the caller owns: the value itself for shared kinds
    // and dates (which are counted), a copy otherwise.
    Value* Clone() const;
    // Ends the caller's ownership. A value that is no longer live is logged as
    // "bad value" and left alone, so it is never destroyed twice.
    void Delete();
    void Release() { Delete(); }
    // The same for a value that may be null.
    static void Delete(Value* value);
    static void Release(Value* value) { Delete(value); }

    bool IsShared() const { return shared_; }
    int32_t Marker() const { return marker_; }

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
    virtual Value* MakeClone() const = 0;
    // What Delete does to a live value that is not shared.
    virtual void Dispose();

    void SetMarker(int32_t marker) { marker_ = marker; }

private:
    int32_t marker_ = kLive;
    const bool shared_ = false;
};

// Ends a value's ownership through Delete: holds a value for a scope or in a container.
struct ValueDeleter {
    void operator()(Value* value) const { Value::Delete(value); }
};
using OwnedValue = std::unique_ptr<Value, ValueDeleter>;
