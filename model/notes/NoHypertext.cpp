#include "model/notes/NoHypertext.h"

#include "model/notes/SelectionPolicy.h"

NoHypertext* NoHypertext::Get()
{
    // Kept to the end of the run: windows may still hold it while the program exits.
    static NoHypertext* const shared = new NoHypertext();
    return shared;
}

NoHypertext::NoHypertext() : selection_(new NoSelectionPolicy()) {}

NoHypertext::~NoHypertext() = default;

SelectionPolicy* NoHypertext::Selection() const { return selection_.get(); }
