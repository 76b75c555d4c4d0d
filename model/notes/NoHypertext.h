#pragma once

#include "model/notes/Hypertext.h"

#include <boost/shared_ptr.hpp>

class NoSelectionPolicy;

// The null document: a complete, empty document that windows, inspectors and view
// controllers hold when they have none. It declares itself invalid, may not be edited
// and never takes a document object, so every facade over it answers its defaults and
// ignores writes. Its selection never holds a note.
class NoHypertext : public Hypertext {
public:
    // The shared null document, made on first use and never destroyed.
    static NoHypertext* Get();

    NoHypertext();
    ~NoHypertext() override;

    bool IsValid() const override { return false; }
    bool CanEdit() const override { return false; }
    SelectionPolicy* Selection() const override;
    void SetDocument(const boost::shared_ptr<VylDocument>&) override {}
    VylDocument* GetDocument() const override { return nullptr; }

private:
    boost::shared_ptr<NoSelectionPolicy> selection_;
};
