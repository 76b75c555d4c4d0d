#pragma once

#include "model/links/Changeable.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// A document with the built-in attribute table, bound to a fake document object.
class NotesTest : public ::testing::Test {
protected:
    NotesTest();
    ~NotesTest() override;

    // A note made under the parent (the root when none), at (x, y).
    Node* Make(
        std::string_view name, Node* parent = nullptr, Node* after = nullptr, double x = 0, double y = 0);

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
};
