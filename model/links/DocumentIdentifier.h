#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Node;

// The identifier of a document as a link records it for each of its ends: the 16 bytes of
// the document's UUID, or none. Two identifiers are equal when both are none or both hold
// the same bytes, however the texts they were read from were written.
class DocumentIdentifier {
public:
    // None.
    DocumentIdentifier() = default;
    // The bytes of UUID text (groups of 8, 4, 4, 4 and 12 hexadecimal digits joined by "-",
    // either case); none for any other text, the empty text included.
    static DocumentIdentifier FromText(std::string_view text);
    // The identifier of the note's document; none without a note or a document with one.
    static DocumentIdentifier Of(const Node* note);

    bool IsNone() const { return !present_; }
    explicit operator bool() const { return present_; }
    // The 36-character UUID text in capitals; empty for none.
    std::string ToText() const;
    bool operator==(const DocumentIdentifier& other) const = default;

private:
    static constexpr size_t kTextLength = 36;

    std::array<uint8_t, 16> bytes_{};
    bool present_ = false;
};
