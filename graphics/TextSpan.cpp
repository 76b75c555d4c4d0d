/*
 * Keeps a stretch of text as a signed start and an unsigned length, works out the end when asked,
 * and merges stretches that overlap or touch.
 */
#include "graphics/TextSpan.h"

#include <algorithm>

void TextSpan::Set(int32_t newStart, uint32_t newLength, bool newFlag)
{
    start = newStart;
    length = newLength;
    flag = newFlag;
}

int32_t TextSpan::End() const
{
    // Unsigned arithmetic wraps where signed addition would overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(start) + length);
}

void TextSpan::SetEnd(int32_t position)
{
    // With start 5, position 9 gives length 4, while position 5 or lower gives 0.
    length = position > start ? static_cast<uint32_t>(position) - static_cast<uint32_t>(start) : 0;
}

bool TextSpan::Overlaps(const TextSpan& other) const { return start <= other.End() && other.start <= End(); }

bool TextSpan::Add(const TextSpan& other)
{
    if (!Overlaps(other))
        return false;
    const int32_t first = std::min(start, other.start);
    // Both ends are taken before start changes, since End() depends on it.
    const int32_t last = std::max(End(), other.End());
    start = first;
    length = static_cast<uint32_t>(last) - static_cast<uint32_t>(first);
    flag = flag || other.flag;
    return true;
}
