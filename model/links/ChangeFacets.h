#pragma once

#include <cstdint>

// What kind of thing changed in a note, as bits of one mask; reports for the same note are
// OR-ed. Views learn only which notes changed in which facets and decide from them whether
// to lay out again, redraw or refresh their text. Bit 7 and the bits above 13 are unused.
namespace ChangeFacet {

constexpr uint64_t kNote = 0x1;
constexpr uint64_t kChildren = 0x2;
constexpr uint64_t kContent = 0x4;
constexpr uint64_t kPrefs = 0x8;
constexpr uint64_t kSelection = 0x10;
constexpr uint64_t kLink = 0x20;
constexpr uint64_t kDeleted = 0x40;
constexpr uint64_t kValue = 0x100;
constexpr uint64_t kShape = 0x200;
constexpr uint64_t kRefresh = 0x400;
constexpr uint64_t kMoved = 0x800;
constexpr uint64_t kInspected = 0x1000;
constexpr uint64_t kTime = 0x2000;

// A change in any of these may reorder a sorted container.
constexpr uint64_t kSorting = kNote | kChildren | kValue;

} // namespace ChangeFacet
