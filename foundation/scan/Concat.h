#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// Joins texts into one string, sized once: messages, keys and text forms built from
// parts use it in place of an operator+ chain, which allocates at each step and whose
// insert-at-front steps GCC 12 misreads as overlapping copies in optimised builds.
inline std::string Concat(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    std::string joined;
    joined.reserve(size);
    for (const std::string_view part : parts)
        joined.append(part.data(), part.size());
    return joined;
}
