#pragma once

#include <cstdint>

// A stretch of a note's text, counted in UTF-16 units: the anchors of text
// links in their source and destination notes, which the text pane and the
// link records create, move and merge. Both ends count as inside the span.
class TextSpan {
public:
    TextSpan() = default;
    TextSpan(int32_t start, uint32_t length, bool flag) : start(start), length(length), flag(flag) {}

    void Set(int32_t newStart, uint32_t newLength, bool newFlag);
    int32_t Start() const { return start; }
    uint32_t Length() const { return length; }
    bool GetFlag() const { return flag; }
    // start + length, in 32-bit arithmetic.
    int32_t End() const;
    // Moves the span; the length stays.
    void SetStart(int32_t position) { start = position; }
    void SetLength(uint32_t count) { length = count; }
    // Length 0 unless the position lies after the start.
    void SetEnd(int32_t position);
    bool IsEmpty() const { return length == 0; }
    bool empty() const { return IsEmpty(); }

    bool IsBeforeSpan(int32_t position) const { return position < start; }
    bool IsAfterSpan(int32_t position) const { return End() < position; }
    bool IsInSpan(int32_t position) const { return !IsBeforeSpan(position) && !IsAfterSpan(position); }
    // Touching spans overlap.
    bool Overlaps(const TextSpan& other) const;
    // Merges an overlapping span into this one (flags or-ed); false, and no
    // change, when the spans do not overlap.
    bool Add(const TextSpan& other);

private:
    int32_t start = 0;
    uint32_t length = 0;
    bool flag = false;
};
