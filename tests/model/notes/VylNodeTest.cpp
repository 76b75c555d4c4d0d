/*
 * Checks that boxes made for the same note are equal and hash alike whatever scripting state they
 * carry, and that a box for the null note answers with empty values.
 */
#include "model/notes/VylNode.h"
#include "model/notes/NotANode.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(VylNodeTest, BoxesOfOneNoteAreEqual)
{
    Node note;
    boost::shared_ptr<VylNode> box = VylNode::For(&note);
    box->SetScriptingName("note 1");
    box->SetQ(3);
    boost::shared_ptr<VylNode> other = VylNode::For(&note);
    // The copy refers to the same note but starts without the scripting name and with the initial
    // Q.
    boost::shared_ptr<VylNode> copy = box->Copy();
    EXPECT_TRUE(box->IsEqual(*other));
    EXPECT_EQ(box->Hash(), other->Hash());
    EXPECT_TRUE(copy->IsEqual(*box));
    EXPECT_FALSE(copy->ScriptingName().has_value());
    EXPECT_EQ(copy->Q(), VylNode::kInitialQ);

    Node another;
    EXPECT_FALSE(VylNode::For(&another)->IsEqual(*box));
}

TEST(VylNodeTest, ABoxForTheNullNoteAnswersEmpty)
{
    boost::shared_ptr<VylNode> box = VylNode::For(NotANode::Get());
    EXPECT_EQ(box->Name(), "");
    EXPECT_TRUE(box->Rect() == SRect(0, 0, 0, 0));
}

} // namespace
