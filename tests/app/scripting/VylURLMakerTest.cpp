/*
 * Checks links built from a document name, a container path and note IDs, and then the
 * percent-encoding rules on their own. The two link tests compare whole strings, so a change in
 * escaping, in slash handling or in the order of the query shows up there. The last test sends
 * single characters through each part of the URL, so it can tell an escaping change from a change
 * in how links are put together.
 */
#include "app/scripting/VylURLMaker.h"

#include "app/scripting/PercentEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(VylURLMaker, NoteURLs)
{
    struct Case {
        const char* root;
        const char* containerPath;
        uint32_t noteID;
        const char* url;
    };
    // Container paths end in a slash that the link drops before "?", so "/Projects/Garden/"
    // becomes "/Projects/Garden". The ID 4294967295 is the largest uint32_t and would come out
    // negative if it passed through a signed 32-bit type.
    const Case cases[] = {
        {"My Notes", "/Projects/Garden/", 42,
            "vylanthor://My%20Notes/Projects/Garden?view=outline+select=42"},
        // A note whose parent is the root: "?" straight after the document name.
        {"My Notes", "/", 42, "vylanthor://My%20Notes?view=outline+select=42"},
        // "?" and "#" inside a name would end the path; "/" inside a name stays a separator.
        {"Doc", "/Why?/", 7, "vylanthor://Doc/Why%3F?view=outline+select=7"},
        {"Doc", "/Item #1/a/b/", 7, "vylanthor://Doc/Item%20%231/a/b?view=outline+select=7"},
        {"Doc", "/Café/日本/", 1, "vylanthor://Doc/Caf%C3%A9/%E6%97%A5%E6%9C%AC?view=outline+select=1"},
        {"Doc", "/😀/", 1, "vylanthor://Doc/%F0%9F%98%80?view=outline+select=1"},
        {"Doc", "/a:b@c;d=e+f/", 4294967295u, "vylanthor://Doc/a:b@c;d=e+f?view=outline+select=4294967295"},
        {"Doc", "/100%/", 0, "vylanthor://Doc/100%25?view=outline+select=0"},
        // The document name is a host: "/", ":", "?" and "@" are escaped there.
        {"a/b:c?d@e#f", "/", 3, "vylanthor://a%2Fb%3Ac%3Fd%40e%23f?view=outline+select=3"},
        {"Résumé 日本 😀", "/", 3,
            "vylanthor://R%C3%A9sum%C3%A9%20%E6%97%A5%E6%9C%AC%20%F0%9F%98%80?view=outline+select=3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(VylURLMaker::forNote(c.root, c.containerPath, c.noteID), c.url);
    }
}

TEST(VylURLMaker, ViewURLs)
{
    struct Case {
        const char* containerPath;
        const char* view;
        std::vector<uint32_t> selection;
        const char* url;
    };
    // Unlike a note link, a view link for the root keeps its slash: "/" gives
    // "My%20Notes/?view=map". IDs keep their given order and duplicates, so {3, 17, 5} gives
    // "3;17;5" and {1, 1} gives "1;1", while an empty selection still leaves "select=" in place.
    const Case cases[] = {
        {"/", "map", {}, "vylanthor://My%20Notes/?view=map+select="},
        {"/Projects/", "outline", {3, 17, 5}, "vylanthor://My%20Notes/Projects?view=outline+select=3;17;5"},
        {"/Projects/Garden/", "pelto", {9}, "vylanthor://My%20Notes/Projects/Garden?view=pelto+select=9"},
        {"/Why? #2/", "table", {1, 1}, "vylanthor://My%20Notes/Why%3F%20%232?view=table+select=1;1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(VylURLMaker::forViewState("My Notes", c.containerPath, c.view, c.selection), c.url);
    }
}

TEST(PercentEncoding, KeepsExactlyTheCharactersOfEachPart)
{
    std::string every;
    for (int c = 1; c < 128; ++c)
        every += static_cast<char>(c);
    const std::string unreserved = "-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~";
    const std::string subDelimiters = "!$&'()*+,;=";
    std::string keptByHost;
    std::string keptByPath;
    // A kept character comes back as one byte and an escaped one as three, such as "%20", so the
    // size alone tells them apart.
    for (char c : every) {
        if (PercentEncoding::Encode(std::string(1, c), PercentEncoding::Part::Host).size() == 1)
            keptByHost += c;
        if (PercentEncoding::Encode(std::string(1, c), PercentEncoding::Part::Path).size() == 1)
            keptByPath += c;
    }
    // The loop collects characters in ascending code order, so the expected sets must be sorted
    // the same way before they are compared.
    auto sorted = [](std::string text) {
        std::sort(text.begin(), text.end());
        return text;
    };
    EXPECT_EQ(keptByHost, sorted(unreserved + subDelimiters));
    EXPECT_EQ(keptByPath, sorted(unreserved + subDelimiters + ":@/"));
    // The explicit length 3 is needed because the text starts with a zero byte, where a plain C
    // string would end. The 0xFF byte is negative where char is signed, and must still give
    // exactly two hex digits.
    EXPECT_EQ(
        PercentEncoding::Encode(std::string("\0\x7F\xFF", 3), PercentEncoding::Part::Path), "%00%7F%FF");
}

} // namespace
