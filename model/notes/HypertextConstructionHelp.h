#pragma once

#include <boost/shared_ptr.hpp>

#include <atomic>

class Hypertext;
class InitialAttributes;
class Props;

// What builds, reads and writes a document with it: for now its writing flag
// and the filling of a new registry with the built-in attributes.
class HypertextConstructionHelp {
public:
    explicit HypertextConstructionHelp(Hypertext* document) : document_(document) {}

    bool IsWriting() const { return writing_; }
    void IsWriting(bool flag) { writing_ = flag; }
    // While a file is read into the document, notes change without a user asking.
    bool IsBeingRead() const;
    // Fills the registry with the built-in attribute table and loads the document's
    // colours and link types.
    void InitializeProperties(Props* registry);
    Hypertext* GetHypertext() const { return document_; }

private:
    Hypertext* document_;
    boost::shared_ptr<InitialAttributes> builder_;
    std::atomic<bool> writing_{false};
};
