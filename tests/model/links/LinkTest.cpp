#include "model/links/Link.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(LinkTest, AnchorAndAddressDecideTextAndWebLinks)
{
    struct Case {
        int32_t start;
        int32_t length;
        const char* url;
        bool text;
        bool web;
    };
    const Case cases[] = {
        {-1, 0, "", false, false},
        {0, 0, "", false, false},
        {-1, 5, "", false, false},
        {0, 1, "", true, false},
        {9, 0, "", true, false},
        {0, 1, "https://example.org/", true, true},
        // An address without an anchor makes no web link.
        {0, 0, "https://example.org/", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "," << c.length << " " << c.url);
        Link link(nullptr, nullptr, "basic");
        link.SetSourceStart(c.start);
        link.SetSourceLength(c.length);
        link.SetURL(c.url);
        EXPECT_EQ(link.IsTextLink(), c.text);
        EXPECT_EQ(link.IsWebLink(), c.web);
        EXPECT_EQ(link.Clone()->IsWebLink(), c.web);
    }
}

} // namespace
