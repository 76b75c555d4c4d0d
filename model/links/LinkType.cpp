/*
 * Makes link types from their parts, from a "linkType" element or from a bare name, and asks the
 * document's link store whether one is in use. Visibility lives in the style's hidden bit, so both
 * constructors that take data store the style before they apply the visible flag. In the other
 * order the style would overwrite the flag.
 */
#include "model/links/LinkType.h"

#include "foundation/scan/Fixer.h"
#include "foundation/xml/XMLItem.h"
#include "model/links/NodeLinks.h"

#include <utility>

LinkType::LinkType() = default;

LinkType::LinkType(std::string name, std::string label, PColor color, std::string colorString, bool visible,
    bool showLabel, LinkStyle style)
    : name_(std::move(name)),
      label_(std::move(label)),
      color_(color),
      colorString_(std::move(colorString)),
      showLabel_(showLabel),
      style_(style)
{
    SetVisible(visible);
}

LinkType::LinkType(const XMLItem* element)
{
    if (!element)
        return;
    name_ = element->Get("name");
    label_ = element->Has("label") ? element->Get("label") : name_;
    // A missing colour is black: the colour reader would answer its colour for
    // unreadable texts, which the empty colour text below would then keep.
    color_ = element->Has("color") ? element->GetColor("color") : PColor::Black();
    colorString_ = element->Get("colorString");
    if (colorString_.empty())
        colorString_ = color_.AsString();
    style_ = LinkStyle(static_cast<uint32_t>(element->GetLong("style")));
    // Without the attribute the hidden bit read with the style stands. With it the attribute
    // decides: style 0x208 and visible true leave 0x08.
    if (element->Has("visible"))
        SetVisible(element->GetBoolean("visible"));
    showLabel_ = element->Has("showLabel") ? element->GetBoolean("showLabel") : true;
    if (element->Has("arrowType"))
        arrowType_ = element->GetLong("arrowType");
    required_ = element->GetBoolean("required");
    // Comes after the reads, so that these settings override the element's own values.
    if (name_ == kUntitled) {
        showLabel_ = false;
        required_ = true;
    }
    if (name_ == kPrototype)
        required_ = true;
    onLink_ = element->Get("onLink");
    // The child element, when present, replaces the attribute's action even if its text is empty.
    if (const XMLItem* action = element->First("onLink"))
        onLink_ = Fixer::Trim(action->Text());
}

LinkType::~LinkType() = default;

LinkType LinkType::ForName(std::string_view name)
{
    return LinkType(std::string(name), std::string(name), PColor::Black(), std::string(kNormalColor), true,
        true, LinkStyle(0));
}

void LinkType::SetVisible(bool visible) { style_.SetHidden(!visible); }

bool LinkType::InUse(Hypertext* document) const
{
    return document && NodeLinks::ForHypertext(document).UsesLinkType(this);
}
