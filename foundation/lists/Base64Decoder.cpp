/*
 * Rebuilds bytes from a stream of six-bit digits, carrying unfinished bits in an accumulator from
 * one Add call to the next. Bytes without a digit value leave that state untouched, so line breaks
 * may fall anywhere.
 */
#include "foundation/lists/Base64Decoder.h"

namespace {

constexpr std::array<int32_t, 256> MakeDecodeTable()
{
    std::array<int32_t, 256> table{};
    for (int32_t& entry : table)
        entry = -2;
    for (size_t digit = 0; digit < Base64::Table.size(); ++digit) {
        const auto byte = static_cast<unsigned char>(Base64::Table[digit]);
        table[byte] = static_cast<int32_t>(digit);
        table[byte | 0x80] = static_cast<int32_t>(digit);
    }
    table['='] = -1;
    return table;
}

} // namespace

constinit const std::array<int32_t, 256> Base64Decoder::DecodeTable = MakeDecodeTable();

void Base64Decoder::Add(unsigned char byte)
{
    value_ = DecodeTable[byte & 0x7F];
    if (value_ < 0)
        return;
    accumulator_ = (accumulator_ << bitsPerDigit_) | static_cast<uint32_t>(value_);
    pendingBits_ += bitsPerDigit_;
    // After "T" and "Q" 12 bits are pending: the upper 8 leave as "M" and 4 wait. The mask removes
    // older bits still in the accumulator.
    while (pendingBits_ >= 8) {
        pendingBits_ -= 8;
        output_.push_back(static_cast<char>((accumulator_ >> pendingBits_) & 0xFF));
    }
}
