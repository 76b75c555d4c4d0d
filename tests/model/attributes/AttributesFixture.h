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

// A document whose registry holds "System" with one category "General" of the
// attributes notes write for themselves plus a few typed ones, and "User".
class AttributesTest : public ::testing::Test {
protected:
    using Type = AttributeType::Type;

    AttributesTest();
    ~AttributesTest() override;

    Props& Registry() const;
    Attribute* Define(std::string_view name, Type type, std::string_view category = "General");
    // A note under the parent (the root when none).
    Node* Make(std::string_view name, Node* parent = nullptr);
    // Links the prototype to the note directly, as a document read from a file does,
    // without the checks SetPrototype makes.
    void LinkPrototype(Node* prototype, Node* note);

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
};
