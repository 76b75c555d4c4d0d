#pragma once

#include "model/notes/NodeFacade.h"

#include <cstdint>
#include <string>
#include <string_view>

class Content;

// The aspect through which every part of the system reads and stores a note's text and
// asks for its sizes and counts. It keeps the plain and rich forms in step, stamps the
// note as modified and records the content change. For now the note's store keeps plain
// text only, so the rich-text calls have nothing to keep and pictures count 0.
class NodeText : public NodeFacade {
public:
    explicit NodeText(const Node* note) : NodeFacade(note) {}

    // The note's text store; none on the null note.
    Content* GetContent() const;

    std::string GetText() const;
    // Stores a text that differs from the present one: the original is stamped as
    // modified, rich text is dropped, the content change is recorded and the note waits
    // for indexing.
    void SetText(std::string_view text);
    // Rich text; empty bytes clear it.
    void SetRTF(std::string_view bytes);
    void SetRTFD(std::string_view bytes);

    // The text's length in UTF-16 units.
    int32_t TextSize() const;
    // The words of the plain text: runs of letters, digits or ideographs, so white space
    // and punctuation separate words and an apostrophe does not.
    int32_t WordCount() const;
    // Every attachment in the text, pictures and checkboxes alike.
    int64_t ImageCount() const;
    // Bytes of the rich text, the text and the name together.
    int64_t EstimatedNoteSize() const;
};
