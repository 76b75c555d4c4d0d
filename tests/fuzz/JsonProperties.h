#pragma once

#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonValue.h"
#include "foundation/json/JsonWriter.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>
#include <string>
#include <vector>

// The properties the JSON harnesses share: where a read fails, and what a written
// value reads back as.
namespace fuzz {

// Infinities and NaN have no JSON form: the writer gives null for them.
inline bool AllNumbersFinite(const JsonValue& root)
{
    std::vector<const JsonValue*> pending{&root};
    while (!pending.empty()) {
        const JsonValue* value = pending.back();
        pending.pop_back();
        if (value->IsNumber() && !std::isfinite(value->AsDouble()))
            return false;
        for (const JsonValue& element : value->Elements())
            pending.push_back(&element);
        for (const JsonValue::Member& member : value->Members())
            pending.push_back(&member.second);
    }
    return true;
}

// A failed read names the line and column of its fault, both in the text and as numbers.
inline void RequireErrorCarriesItsLine(const JsonReadResult& read)
{
    Require(read.line >= 1 && read.column >= 1, "a JSON error has a line and a column");
    const std::string where = " at line " + std::to_string(read.line) + ", column " + std::to_string(read.column);
    Require(read.error.ends_with(where), "a JSON error says its line and column");
}

// Both styles of the writer give strict JSON that reads back as the same value.
inline void RequireWrittenReadsBack(const JsonValue& value)
{
    for (const JsonWriter::Style style : {JsonWriter::Style::Compact, JsonWriter::Style::Pretty}) {
        const JsonReadResult again = JsonReader::Read(JsonWriter::Write(value, style));
        Require(again.ok(), "written JSON reads strictly");
        Require(!AllNumbersFinite(value) || again.value == value, "written JSON reads back equal");
    }
}

} // namespace fuzz
