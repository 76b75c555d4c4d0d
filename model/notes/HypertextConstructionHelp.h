#pragma once

#include <atomic>

class Hypertext;
class Props;

// What builds, reads and writes a document with it: for now its writing flag
// and the filling of a new registry with the built-in attributes.
class HypertextConstructionHelp {
public:
    explicit HypertextConstructionHelp(Hypertext* document) : document_(document) {}

    bool IsWriting() const { return writing_; }
    void IsWriting(bool flag) { writing_ = flag; }
    // The built-in attribute table is not here yet, so the registry stays as it is.
    void InitializeProperties(Props*) {}
    Hypertext* GetHypertext() const { return document_; }

private:
    Hypertext* document_;
    std::atomic<bool> writing_{false};
};
