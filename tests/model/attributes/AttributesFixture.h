#pragma once

#include "model/attributes/AttributeType.h"
#include "model/links/Changeable.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

class Attribute;
class Props;

// A document with the built-in attribute table and one user attribute of its own,
// "Status", a string.
class AttributesTest : public ::testing::Test {
protected:
    using Type = AttributeType::Type;

    AttributesTest();
    ~AttributesTest() override;

    Props& Registry() const;
    // A user attribute, or one in the category given.
    Attribute* Define(std::string_view name, Type type, std::string_view category = "User");
    // A note under the parent (the root when none).
    Node* Make(std::string_view name, Node* parent = nullptr);
    // Links the prototype to the note directly, as a document read from a file does,
    // without the checks SetPrototype makes.
    void LinkPrototype(Node* prototype, Node* note);

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
};
