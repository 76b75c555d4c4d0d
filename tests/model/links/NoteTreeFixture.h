#pragma once

#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

// A document bound to a fake document object, with the attributes notes write for
// themselves and "IsPrototype", for the tests that find notes by name and path.
class NoteTreeTest : public ::testing::Test {
protected:
    NoteTreeTest();
    ~NoteTreeTest() override;

    // A note made as the last child of the parent (the root when none).
    Node* Make(std::string_view name, Node* parent = nullptr);
    Node* Root() const { return document->Root(); }
    int64_t NoteCount() const;

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
};
