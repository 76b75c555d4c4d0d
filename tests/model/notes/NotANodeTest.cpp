/*
 * Checks NotANode, a single shared object that can be used where a note is expected but none
 * exists. It answers neutral values and drops attribute writes, while the hidden flag is the one
 * state seen to change here. As all tests get the same object, whatever one leaves behind is seen
 * by the next.
 */
#include "model/notes/NotANode.h"

#include "foundation/time/STime.h"
#include "graphics/PColor.h"
#include "model/attributes/Value.h"
#include "model/notes/NodeVector.h"

#include <gtest/gtest.h>

namespace {

TEST(NotANodeTest, AnswersNeutralValues)
{
    NotANode* none = NotANode::Get();
    EXPECT_EQ(none, NotANode::Get());
    EXPECT_FALSE(none->IsValid());
    EXPECT_TRUE(none->Invalid());
    // CanEdit and ReadOnly are both true here, so neither can be worked out from the other.
    EXPECT_TRUE(none->CanEdit());
    EXPECT_TRUE(none->ReadOnly());
    EXPECT_EQ(none->Name(), "not a node");
    EXPECT_EQ(none->Creator(), "");
    EXPECT_EQ(none->GetFablemarshID(), 0u);
    // Root and GetOriginal return the object itself, so calls can be chained, but the document,
    // link holder and content are null and still need a check.
    EXPECT_EQ(none->Root(), none);
    EXPECT_EQ(none->GetOriginal(), none);
    EXPECT_EQ(none->GetHypertext(), nullptr);
    EXPECT_EQ(none->GetLinkHolder(), nullptr);
    EXPECT_EQ(none->GetContent(), nullptr);
    EXPECT_FALSE(none->IsDestinationOfWebLink());
    EXPECT_FALSE(none->IsSelected());
    EXPECT_FALSE(none->Do(true));
    EXPECT_TRUE(none->GetSelectedCells().empty());
    EXPECT_NE(none->GetAction("OnAdd"), nullptr);
}

TEST(NotANodeTest, IgnoresWrites)
{
    NotANode* none = NotANode::Get();
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    // The cases go through the typed setters, both forms of Set, the toggle and a DoSet with a
    // null attribute. After each, the name is read back in every form.
    const Case cases[] = {
        {"Name", [none] { none->Set("Name", std::string_view("x")); }},
        {"Name", [none] { none->Set("Name", Value::ForString("x")); }},
        {"Xpos", [none] { none->SetDouble("Xpos", 4); }},
        {"Xpos", [none] { none->SetLong("Xpos", 4); }},
        {"Checked", [none] { none->SetBoolean("Checked", true); }},
        {"Checked", [none] { none->ToggleBoolean("Checked"); }},
        {"Color", [none] { none->SetColor("Color", PColor("red")); }},
        {"Created", [none] { none->SetTime("Created", STime()); }},
        {"File", [none] { none->SetFile("File", "/tmp/x"); }},
        {"Name", [none] { none->DoSet(nullptr, Value::ForString("x")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        EXPECT_EQ(none->GetString(c.name), "");
        EXPECT_EQ(none->GetDouble(c.name), 0);
        EXPECT_EQ(none->GetLong(c.name), 0);
        EXPECT_FALSE(none->GetBoolean(c.name));
        EXPECT_EQ(none->Get(c.name), nullptr);
    }
    // Name has a fixed answer of its own, although reading the Name attribute gives an empty
    // string.
    EXPECT_EQ(none->Name(), "not a node");
}

TEST(NotANodeTest, KeepsTheHiddenFlagItIsGiven)
{
    NotANode* none = NotANode::Get();
    none->Hide(true);
    EXPECT_TRUE(none->IsHidden());
    // Resets the flag on the shared object, so that it does not stay hidden for later tests.
    none->Hide(false);
    EXPECT_FALSE(none->IsHidden());
}

} // namespace
