#pragma once

#include "model/notes/Node.h"

// Notes of the kinds the model does not build yet, as far as the attribute kinds can
// tell: they answer only the kind question.
class TestAgent : public Node {
public:
    using Node::Node;
    bool IsAgent() const override { return true; }
};

class TestAdornment : public Node {
public:
    using Node::Node;
    bool IsAdornment() const override { return true; }
};
