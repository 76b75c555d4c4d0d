#pragma once

#include "foundation/lists/Base64.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

// The state of one lenient decoding run: bytes come in one at a time, whatever
// they are, and the decoded bytes collect in the output. The lookup table is
// built at compile time, so decoders on several threads share it safely.
class Base64Decoder {
public:
    // For every byte: the digit value of an alphabet byte (with or without its
    // high bit), -1 for "=", -2 for anything else.
    static constexpr std::string_view Table = Base64::Table;
    static const std::array<int32_t, 256> DecodeTable;

    virtual ~Base64Decoder() = default;

    void Add(unsigned char byte);
    // The bytes decoded so far, handed over once at the end.
    std::string TakeOutput() { return std::move(output_); }

private:
    int32_t value_ = 0;
    uint32_t accumulator_ = 0;
    uint16_t pendingBits_ = 0;
    uint16_t bitsPerDigit_ = 6;
    std::string output_;
};
