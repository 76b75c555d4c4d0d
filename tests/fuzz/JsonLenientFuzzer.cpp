// The action language's JSON: the lenient reader taking value after value from the
// middle of any text, and the tokens both it and the JSON5 bridge give, walked by
// their text forms, a dotted path and copies from their own parts.
#include "foundation/json/JsonParserNew.h"
#include "foundation/json/OldJsonParser.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Walk(const JsonToken& token, const std::string& path)
{
    token.Value();
    token.QuotedValue();
    token.AsList();
    token.AsNumber();
    token.Keys();
    token.Get(path);
    token.Get(path, "fallback");
    token.Has(path);
    token[0];
    fuzz::Require(token.Length() == static_cast<int32_t>(token.arrayVal.size()), "a token counts its elements");
    fuzz::Require(token.Keys().size() == token.objectVal.size(), "a token lists every key");
    // Taking a part of a token into the token itself must not read freed memory.
    JsonToken self = token;
    if (!self.arrayVal.empty())
        self = self.arrayVal.front();
    else if (!self.objectVal.empty())
        self = self.objectVal.begin()->second;
    self.Value();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string path = input.ConsumeRandomLengthString(64);
    const std::string text = input.ConsumeRemainingBytesAsString();

    OldJsonParser lenient(text);
    for (size_t values = 0; lenient.good() && values <= text.size(); ++values)
        Walk(lenient.Token(), path);

    JsonParserNew json5(text);
    Walk(json5.Token(), path);
    return 0;
}
