/*
 * Arranges notes in rows inside an adornment. Do reads the adornment's place and size, sorts the
 * notes, works out a target for each and then moves them all. Targets are in map units, while the
 * header is measured in points and converted.
 */
#include "model/notes/AdornmentValet.h"

#include "graphics/SRect.h"
#include "model/attributes/AttributeValueComparator.h"
#include "model/notes/NodeActions.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodeFont.h"
#include "model/notes/NodePosition.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kPointsPerMapUnit = 32;
constexpr double kGap = 0.5;
constexpr double kPileStep = 0.1;

} // namespace

AdornmentValet::AdornmentValet(Node* adornment, const NodeVector& notes)
    : adornment(adornment), notes(notes.RemoveAdornments())
{
}

void AdornmentValet::Place(Node* note, double x, double y) const
{
    const NodePosition position(note);
    if (position.Invalid())
        return;
    position.SetPosition(x, y);
}

void AdornmentValet::Sort()
{
    const NodeActions actions(adornment);
    if (!actions.CanSort())
        return;
    // The comparator reads each note's keys once and sorts that snapshot, so a value that
    // changes meanwhile cannot upset the sort.
    actions.Comparator()->Sort(notes);
}

// Uses width and height, so Do must have read them first. With a text size of 10 and no subtitle
// the header is 10 * 1.2 + 18 = 30 points, or 30 / 32 = 0.9375 map units.
double AdornmentValet::HeaderHeight() const
{
    const double size = NodeFont(adornment, NodeFont::FontKind::kindMap).MapTextSize();
    double header = size * 1.2 + 18.0;
    const std::string subtitle = NodeFacade(adornment).GetString("Subtitle");
    if (subtitle.empty())
        return header;
    SRect room(0, 0, width * kPointsPerMapUnit, height * kPointsPerMapUnit);
    room.Inset(8.0, 0);
    return header + NodeFont(adornment, NodeFont::FontKind::kindSubtitle, size).NeededHeight(subtitle, room);
}

void AdornmentValet::Do()
{
    const NodePosition position(adornment);
    origin = position.GetMapPosition();
    width = position.GetDouble("Width");
    height = position.GetDouble("Height");
    Sort();
    const double x0 = origin.x;
    const double y0 = origin.y;
    const double rowStart = x0 + kGap;
    const double rightLimit = x0 + width - kGap;
    double x = rowStart;
    double rowTop = y0 + HeaderHeight() / kPointsPerMapUnit;
    double nextRowTop = rowTop;
    // Grows by kPileStep for each piled note: for an adornment at (0, 0) the first goes to (0.5,
    // 1.0) and the second to (0.6, 1.1).
    double pile = 0;
    // A missing note keeps the origin as its target, which Place then ignores.
    std::vector<SPoint> targets(notes.size(), origin);
    for (size_t i = 0; i < notes.size(); ++i) {
        const NodePosition note(notes[static_cast<int32_t>(i)]);
        if (note.Invalid())
            continue;
        const double w = note.GetWidth();
        const double h = note.GetHeight();
        // A note wider than the row still gets the row's start, since only a later position wraps.
        // In an adornment at x 0 and 10 wide, rows run from 0.5 to 9.5: notes 4 wide go to 0.5 and
        // 5.0, and the third starts a new row.
        if (x > rowStart && x + w > rightLimit) {
            x = rowStart;
            rowTop = nextRowTop;
        }
        targets[i] = SPoint(x, rowTop);
        // The tallest note of a row decides where the next row begins.
        nextRowTop = std::max(nextRowTop, rowTop + h + kGap);
        if (x + w + kGap >= rightLimit) {
            x = rowStart;
            rowTop = nextRowTop;
        } else {
            x += w + kGap;
        }
        if (rowTop >= y0 + height) {
            targets[i] = SPoint(x0 + kGap + pile, y0 + 1.0 + pile);
            pile += kPileStep;
        }
    }
    for (size_t i = 0; i < notes.size(); ++i)
        Place(notes[static_cast<int32_t>(i)], targets[i].x, targets[i].y);
}
