/*
 * Checks the keys that named transformers make from a text for sorting or grouping. Create chooses
 * the transformer by name, and the result is called with the text; an unknown name leaves the text
 * as it is.
 */
#include "language/core/Transformer.h"

#include <gtest/gtest.h>

namespace {

TEST(Transformer, KeysByName)
{
    struct Case {
        const char* name;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"normal", "The Garden", "The Garden"},
        {"", "The Garden", "The Garden"},
        {"Last Word", "the quick brown fox ", "the quick brown fox "},
        {"lowercase", "ÄPFEL Zwei", "äpfel zwei"},
        {"case-insensitive", "MiXeD", "mixed"},
        {"last word", "the quick brown fox ", "fox"},
        {"last word", "   ", ""},
        {"last word", "", ""},
        {"library sorting", "The Garden", "garden"},
        {"library sorting", "An Essay", "essay"},
        {"library sorting", "Theory", "theory"},
        {"library sorting", "The", ""},
        {"library sorting", "The, first", "the, first"},
        {"library sorting", "The Garden\nnotes", "garden"},
        {"library sorting", "Garden\nnotes", "garden\nnotes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.text);
        const std::unique_ptr<Transformer> transformer = Transformer::Create(c.name);
        EXPECT_EQ((*transformer)(c.text), c.key);
    }
    EXPECT_TRUE(Transformer::Create("library sorting")->UseStandardCompare());
    EXPECT_FALSE(Transformer::Create("normal")->UseStandardCompare());
}

} // namespace
