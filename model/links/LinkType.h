#pragma once

#include "graphics/PColor.h"
#include "model/links/LinkStyle.h"

#include <cstdint>
#include <string>
#include <string_view>

class Hypertext;
class XMLItem;

// How the links that bear one type name look and behave: their label, colour,
// visibility, line style, arrow and the action run for them. Links hold only
// the name and look the type up in their document's table; a type is a plain
// value, copied in and out of that table.
class LinkType {
public:
    static constexpr std::string_view kUntitled = "*untitled";
    static constexpr std::string_view kPrototype = "prototype";
    static constexpr std::string_view kNormalColor = "normal";

    // Empty name and label, black, "normal", visible, label shown, style 0.
    LinkType();
    // Arrow type 0, not required, no action; the hidden bit follows visible.
    LinkType(std::string name, std::string label, PColor color, std::string colorString, bool visible,
        bool showLabel, LinkStyle style);
    // Read from a "linkType" element; null gives the empty type.
    explicit LinkType(const XMLItem* element);
    virtual ~LinkType();
    LinkType(const LinkType&) = default;
    LinkType& operator=(const LinkType&) = default;
    LinkType(LinkType&&) = default;
    LinkType& operator=(LinkType&&) = default;

    // The type a table answers for a name it does not hold: the name as
    // label, black, "normal", visible, label shown, style 0.
    static LinkType ForName(std::string_view name);

    virtual const std::string& Name() const { return name_; }
    virtual const std::string& Label() const { return label_; }
    virtual void SetName(std::string_view name) { name_ = name; }
    virtual void SetLabel(std::string_view label) { label_ = label; }
    virtual PColor Color() const { return color_; }
    virtual const std::string& ColorString() const { return colorString_; }
    virtual void SetColorString(std::string_view colorString) { colorString_ = colorString; }
    // Shown exactly when the style's hidden bit is clear; visibility is kept
    // in that bit alone.
    virtual bool Visible() const { return !style_.IsHidden(); }
    virtual void SetVisible(bool visible);
    virtual bool ShowLabel() const { return showLabel_; }
    virtual void SetShowLabel(bool showLabel) { showLabel_ = showLabel; }
    // Required types survive resets and pruning.
    virtual bool Required() const { return required_; }
    // Whether some link of the document bears this type's name.
    virtual bool InUse(Hypertext* document) const;
    virtual LinkStyle Style() const { return style_; }
    virtual void SetStyle(uint32_t bits) { style_ = LinkStyle(bits); }
    virtual void SetStyle(const LinkStyle& style) { style_ = style; }
    virtual int32_t ArrowType() const { return arrowType_; }
    virtual void ArrowType(int32_t arrowType) { arrowType_ = arrowType; }
    virtual const std::string& OnLink() const { return onLink_; }
    virtual void OnLink(std::string_view action) { onLink_ = action; }

private:
    std::string name_;
    std::string label_;
    PColor color_ = PColor::Black();
    std::string colorString_ = std::string(kNormalColor);
    bool showLabel_ = true;
    LinkStyle style_;
    int32_t arrowType_ = 0;
    bool required_ = false;
    std::string onLink_;
};
