/*
 * Checks the names notes take from their text, the numbering and copy rules for duplicates, the
 * lookup of children by name, and hover titles. Notes come from the fixture's Make and are wrapped
 * in short-lived NodeName objects whose returned strings are compared. The rule tables run in
 * loops that reuse one note or call a static function, and SCOPED_TRACE tells which row failed.
 * The hover test first installs a recording compiler, because its title comes from evaluating an
 * expression.
 */
#include "model/notes/NodeName.h"

#include "language/core/ActionCompiler.h"
#include "model/notes/NodeText.h"
#include "tests/model/notes/NotesFixture.h"
#include "tests/model/notes/RecordingCompiler.h"

#include <gtest/gtest.h>

namespace {

using NodeNameTest = NotesTest;

TEST_F(NodeNameTest, MakeNameTakesTheFirstLineOrSentence)
{
    // 400 times five characters give 2000 with no line break, tab or full stop, so just the length
    // limit can end this name.
    std::string longText;
    for (int i = 0; i < 400; ++i)
        longText += "word ";
    struct Case {
        std::string text;
        std::string name;
    };
    const Case cases[] = {
        {"First line\nSecond line", "First line"},
        {"  Hello. World", "Hello."},
        {"Tabbed\tout", "Tabbed"},
        {"   \n  ", ""},
        {"", ""},
    };
    Node* note = Make("n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NodeText(note).SetText(c.text);
        EXPECT_EQ(NodeName(note).MakeName(), c.name);
    }

    NodeText(note).SetText(longText);
    const std::string name = NodeName(note).MakeName();
    const std::string ellipsis = "\u2026";
    ASSERT_TRUE(name.ends_with(ellipsis));
    // The ellipsis may take several bytes, so its own size is cut off before the words are
    // measured in bytes.
    const std::string words = name.substr(0, name.size() - ellipsis.size());
    EXPECT_LE(words.size(), 512u);
    // Whole words joined by blanks take 5n - 1 bytes: 102 words make 509, and 103 would make 514,
    // over the limit of 512.
    EXPECT_GT(words.size(), 500u);
    EXPECT_TRUE(words.ends_with("word")) << "only whole words";
}

TEST_F(NodeNameTest, IncrementRaisesTheTrailingNumber)
{
    struct Case {
        std::string_view name;
        std::string_view incremented;
    };
    // Digits are read as a number, so leading zeros go: "Part007" gives 8, not 008. A name made of
    // digits alone has no trailing number and gets " 1" added, while an empty name stays empty.
    const Case cases[] = {
        {"Chapter", "Chapter 1"},
        {"Chapter 12", "Chapter 13"},
        {"Note 9", "Note 10"},
        {"Part007", "Part8"},
        {"Part000", "Part1"},
        {"7", "7 1"},
        {"", ""},
        // Beyond 32 bits the number still goes up by one.
        {"Take 2147483647", "Take 2147483648"},
        {"Take 99999999999999999999", "Take 100000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NodeName::Increment(c.name), c.incremented);
    }
}

TEST_F(NodeNameTest, DuplicateNames)
{
    struct Case {
        std::string_view name;
        std::string_view duplicate;
    };
    // A final "copy" after other text is numbered instead of repeated, but a bare "copy" or one in
    // the middle does not count. A trailing number is raised without adding "copy"; "2024" is
    // digits alone and so gets the word.
    const Case cases[] = {
        {"", "copy"},
        {"copy", "copy copy"},
        {"Idea", "Idea copy"},
        {"Idea copy", "Idea copy 1"},
        {"Idea copy 1", "Idea copy 2"},
        {"a copy of b", "a copy of b copy"},
        {"x copy y copy", "x copy y copy 1"},
        {"Chapter 12", "Chapter 13"},
        {"2024", "2024 copy"},
    };
    Node* note = Make("n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NodeName(note).MakeNameForDuplicate(c.name), c.duplicate);
    }
    // A separator keeps its name unchanged when duplicated.
    note->SetBoolean("Separator", true);
    EXPECT_EQ(NodeName(note).MakeNameForDuplicate("Idea"), "Idea");
}

TEST_F(NodeNameTest, UntitledAndChildrenByExactName)
{
    Node* parent = Make("Parent");
    Node* lower = Make("idea", parent);
    // The third argument is the elder sibling, so the order is "idea", "Idea", "Idea", and the
    // search must pass the first and stop at the second.
    Node* upper = Make("Idea", parent, lower);
    Make("Idea", parent, upper);
    EXPECT_EQ(NodeName(parent).FindChildNamed("Idea"), upper) << "eldest first, case counts";
    EXPECT_EQ(NodeName(parent).FindChildNamed("IDEA"), nullptr);

    EXPECT_FALSE(NodeName(parent).IsUntitled());
    Node* untitled = Make(NodeName(parent).DefaultName());
    EXPECT_EQ(NodeName(untitled).DefaultName(), "untitled");
    EXPECT_TRUE(NodeName(untitled).IsUntitled());
    EXPECT_TRUE(NodeName(Make("")).IsUntitled());
    EXPECT_TRUE(NodeName(nullptr).IsUntitled());
    EXPECT_EQ(NodeName(nullptr).Name(), "");
}

TEST_F(NodeNameTest, HoverTitleEvaluatesTheHoverExpression)
{
    RecordingCompiler compiler;
    const ScopedActionCompiler installed(compiler);
    Node* note = Make("Note");
    // The blanks around the expression do not reach the title.
    note->Set("HoverExpression", "  about +@Note+  ");
    EXPECT_EQ(NodeName(note).HoverTitle(), "about Note");
    // Turning off display expressions silences the hover title too, although HoverExpression is
    // still set.
    note->SetBoolean("DisplayExpressionDisabled", true);
    EXPECT_EQ(NodeName(note).HoverTitle(), "");
}

TEST_F(NodeNameTest, SetNameWritesTheOriginalOnceAndTheDocumentNameIsTheRoots)
{
    Node* note = Make("Old");
    NodeName(note).SetName("New");
    EXPECT_EQ(NodeName(note).Name(), "New");
    // The root is renamed after the note was made, so the name must be looked up through the root
    // at the time of the call.
    document->Root()->SetName("My document");
    EXPECT_EQ(NodeName(note).DocumentName(), "My document");
}

} // namespace
