#pragma once

// The document's table of link types. Made empty with the document; the
// types themselves are read and kept by the table's own code.
class LinkTypes {
public:
    LinkTypes() = default;
    LinkTypes(const LinkTypes&) = delete;
    LinkTypes& operator=(const LinkTypes&) = delete;
};
