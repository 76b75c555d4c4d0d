/*
 * Reads one number from the start of a text through a ClassicTextStream; the three public readers
 * share one template and differ only in the number type.
 */
#include "foundation/xml/XMLNumber.h"

#include "foundation/scan/ClassicTextStream.h"

namespace {

template <class Number> Number ReadLeading(std::string_view text)
{
    Number value = 0;
    ClassicTextStream(text).Read(value);
    return value;
}

} // namespace

int32_t XMLNumber::ReadInt32(std::string_view text) { return ReadLeading<int32_t>(text); }

uint32_t XMLNumber::ReadUInt32(std::string_view text) { return ReadLeading<uint32_t>(text); }

double XMLNumber::ReadDouble(std::string_view text) { return ReadLeading<double>(text); }
