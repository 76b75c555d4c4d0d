/*
 * Checks the starting values of the explode settings and what a copy shares with its original. The
 * settings are plain values that a copy can change on its own, while the note is held as a
 * pointer, so both copies refer to the same one.
 */
#include "language-analysis/ExplodeModel.h"

#include <gtest/gtest.h>

namespace {

TEST(ExplodeModel, StartsAtParagraphsDroppingTheDelimiter)
{
    const ExplodeModel model;
    EXPECT_TRUE(model.DeleteDelimiter());
    EXPECT_FALSE(model.RemoveTitle());
    EXPECT_FALSE(model.OmitText());
    EXPECT_EQ(model.Delimiter(), "\n");
    EXPECT_EQ(model.TitleType(), ExplodeModel::kFirstSentence);
    EXPECT_EQ(model.GetNode(), nullptr);
    EXPECT_EQ(model.SampleIndex(), 0);
    EXPECT_EQ(model.Action(), "");
}

TEST(ExplodeModel, CopyIsIndependentButSharesTheNote)
{
    ExplodeModel original;
    Node* note = reinterpret_cast<Node*>(&original); // any address stands for a note here
    original.SetNode(note);
    original.SetDelimiter("•");
    original.SetAction("$Color=\"red\";");
    original.SetTitleType(ExplodeModel::kFirstParagraph);

    ExplodeModel copy = original;
    // Each setting changed on the copy is one whose old value is then looked for in the original.
    copy.SetDelimiter(";");
    copy.SetAction("");
    copy.SetDeleteDelimiter(false);
    copy.SetSampleIndex(3);

    EXPECT_EQ(copy.GetNode(), note);
    EXPECT_EQ(copy.TitleType(), ExplodeModel::kFirstParagraph);
    EXPECT_EQ(original.Delimiter(), "•");
    EXPECT_EQ(original.Action(), "$Color=\"red\";");
    EXPECT_TRUE(original.DeleteDelimiter());
    EXPECT_EQ(original.SampleIndex(), 0);
}

} // namespace
