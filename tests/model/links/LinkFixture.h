#pragma once

#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkType.h"
#include "model/links/LinkTypes.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

// A document object with a real identifier, so that links can tell its notes' document
// from another.
class IdentifiedDocument : public FakeVylDocument {
public:
    static constexpr std::string_view kUUID = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
    std::string UUID() const override { return std::string(kUUID); }
};

// A document with two notes to link, a and b, and a way to add link types.
class LinkFixture : public ::testing::Test {
protected:
    LinkFixture();
    ~LinkFixture() override;

    Node* Make(std::string_view name);
    // A link from the record, made as the system makes links.
    Link* Create(LinkRecord record);
    // A link of that type from a to b.
    Link* Create(std::string_view name);
    void AddType(const LinkType& type);
    // The link's element in its whole form.
    static std::string Written(const Link& link);

    boost::shared_ptr<IdentifiedDocument> object;
    std::unique_ptr<Hypertext> document;
    Node* a = nullptr;
    Node* b = nullptr;
};
