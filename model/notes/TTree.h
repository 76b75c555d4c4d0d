#pragma once

#include "model/notes/Tree.h"

// The ordered tree typed for its kind of element (T is Node* or Attribute*): the links
// and walks of Tree answered as that element type.
template <class T> class TTree : public Tree {
public:
    virtual T Father() const { return As(GetFather()); }
    virtual T Son() const { return As(GetSon()); }
    virtual T Brother() const { return As(GetBrother()); }
    virtual T ElderBrother() const { return As(Tree::ElderBrother()); }
    virtual T YoungestSon() const { return As(Tree::YoungestSon()); }
    virtual T Sentinel() const { return As(Tree::Sentinel()); }
    virtual T Next() const { return As(Tree::Next()); }
    virtual T Previous() const { return As(Tree::Previous()); }

private:
    static T As(Tree* element) { return static_cast<T>(element); }
};
