#pragma once

#include "graphics/PColor.h"

#include <cstdint>

#include <gtest/gtest.h>

// The channels a colour test expects, written as one braced triple in its tables.
struct Channels {
    uint32_t r, g, b;
};

inline void ExpectChannels(const PColor& c, Channels expected, double alpha = 1)
{
    EXPECT_EQ(c.color.red, expected.r);
    EXPECT_EQ(c.color.green, expected.g);
    EXPECT_EQ(c.color.blue, expected.b);
    EXPECT_DOUBLE_EQ(c.alpha, alpha);
}
