#pragma once

#include "graphics/PColor.h"
#include "model/notes/NodeFacade.h"

#include <cstdint>
#include <string>
#include <string_view>

// The note aspect that turns a note's appearance attributes into what the views draw:
// colours (with "normal", "automatic" and "transparent" resolved), border and outline
// colours, the map background and grid, opacity, shape, name alignment and bevel. The
// drawing policies and inspectors ask it instead of reading the attributes themselves.
class NodeLook : public NodeFacade {
public:
    // The bevel codes the drawing policies draw.
    static constexpr int32_t kNoBevel = 0;
    static constexpr int32_t kRaisedBevel = 2;
    static constexpr int32_t kPlainBevel = 3;

    using NodeFacade::NodeFacade;
    // For the note's original, so that an alias is drawn like it.
    static NodeLook FromOriginal(const Node* note);

    // "normal" is resolved along the prototype chain, literals win over table names.
    PColor GetColor(std::string_view name) const override { return NodeFacade::GetColor(name); }
    bool IsLocked() const override;

    virtual PColor TranslateColor(std::string_view name) const;
    virtual PColor TrackingColor() const { return PColor::BrightRed(); }
    virtual PColor GuideColor() const { return PColor(0, 65535, 65535); }
    virtual PColor GetBorderColor() const;
    virtual PColor GetOutlineColor() const;
    virtual PColor GetOutlineBackgroundColor() const;
    virtual PColor GetOutlineTextColor() const;
    // The background of the map the note is drawn in: its parent's, the root's own.
    virtual PColor MapBackgroundColor() const;
    virtual bool CanHaveSummaryTable() const;
    virtual std::string GetShape() const;
    virtual bool IsTransparent(std::string_view name) const;
    virtual bool IsTransparent() const;
    virtual double Opacity() const;
    virtual bool UsingGuides() const;
    // 1 centre, -1 right, -2 left, 0 the default alignment.
    virtual int32_t GetNameAlignment() const;
    virtual int32_t BevelType() const;
    virtual bool IsSticky() const;
    virtual std::string GetFormattedString(std::string_view name, std::string_view format) const;
    virtual PColor GridColor() const;
};
