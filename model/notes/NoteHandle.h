#pragma once

#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

class Hypertext;
class Node;
class VylDocument;

// A note named by its identity and its document object, held weakly: what work posted
// for later keeps instead of a pointer, so that it finds nothing once the document has
// gone or is closing rather than touching a note that may no longer be there.
class NoteHandle {
public:
    // Null, or a note outside a document object, gives a handle that finds nothing.
    explicit NoteHandle(const Node* note);

    // The note, while its document object lives, the document is open and still holds
    // a note of that identity; else null.
    Node* Find() const;

private:
    boost::weak_ptr<VylDocument> object_;
    Hypertext* document_ = nullptr;
    uint32_t number_ = 0;
    std::string creator_;
};
