#pragma once

#include "graphics/PColor.h"
#include "model/attributes/Value.h"

#include <string>

// A colour attribute's value: the text it was made from and the colour read from it.
// A name of a document's colour table reads as black and is translated on export.
class ColorValue : public Value {
public:
    std::string AsString() const override { return text_; }
    std::string AsXML() const override { return text_; }
    std::string AsExportString(std::string_view format, const Hypertext* document) const override;
    int64_t AsLong() const override { return 1; }
    uint64_t AsUnsignedLong() const override { return 1; }
    // True for a colour that is not black, and for black named other than "black"
    // or "normal".
    bool AsBoolean() const override;
    PColor AsColor() const override { return color_; }
    // Descending order of the texts.
    int compare(const Value& other) const override;
    using Value::compare;

protected:
    OwnedValue MakeClone() const override;

private:
    friend class Value;
    explicit ColorValue(std::string_view text);
    ColorValue(const PColor& color, std::string text) : color_(color), text_(std::move(text)) {}

    const PColor color_;
    const std::string text_;
};
