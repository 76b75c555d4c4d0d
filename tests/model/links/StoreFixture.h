#pragma once

#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/LinkManager.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// A document bound to a fake document object, with notes and links made as the system
// makes them, for the tests of bundles, the link store and the note links facade.
class StoreTest : public ::testing::Test {
protected:
    StoreTest();
    ~StoreTest() override;

    // A note made as the last child of the parent (the root when none).
    Node* Make(std::string_view name, Node* parent = nullptr);
    // A link of that type; an anchor when start is 0 or more, a web link with a URL.
    Link* Connect(Node* source, Node* destination, std::string_view type = "", int32_t start = -1,
        int32_t length = 0, std::string_view url = "");
    LinkManager& Store() const { return *document->Links(); }

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
};

// The links of a bundle, for comparing with the expected order.
std::vector<Link*> Of(const LinkBundle& links);
