#pragma once

#include "foundation/scan/Parser.h"

#include <gtest/gtest.h>

#include <string>

// What one token reader made over a scanner gave, and what the scanner still holds after it.
struct Reading {
    std::string token;
    std::string error;
    std::string rest;
};

struct ReaderCase {
    const char* name;
    std::string text;
    Reading expected;
};

// Reads one token with a Reader made over a scanner of `text` (set up by `configure`),
// and checks that the reader's error never reaches the scanner.
template <typename Reader, typename Configure, typename... Args>
Reading ReadOverWith(const std::string& text, Configure configure, Args... args)
{
    Parser outer(text);
    Reading reading;
    {
        Reader reader(outer, args...);
        configure(reader);
        reading.token = reader.Token();
        reading.error = reader.GetError();
    }
    EXPECT_TRUE(outer.OK());
    reading.rest = outer.Rest();
    return reading;
}

template <typename Reader, typename... Args> Reading ReadOver(const std::string& text, Args... args)
{
    return ReadOverWith<Reader>(
        text, [](Reader&) {}, args...);
}

inline void ExpectReading(const ReaderCase& c, const Reading& got)
{
    SCOPED_TRACE(c.name);
    EXPECT_EQ(got.token, c.expected.token);
    EXPECT_EQ(got.error, c.expected.error);
    EXPECT_EQ(got.rest, c.expected.rest);
}
