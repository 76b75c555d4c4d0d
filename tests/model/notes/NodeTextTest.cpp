/*
 * Exercises NodeText, through which a note's plain and rich text, styles, text links, word counts
 * and reading history are reached. Tests write through one NodeText and read back through the same
 * object or a fresh one for the same note, so they check state held by the note and not by the
 * wrapper. The fixture supplies the document and builds the notes. Its two link helpers work as a
 * pair: one anchors a link to a range of the source's text, the other lists such links in a form
 * that can be compared whole.
 */
#include "model/notes/History.h"
#include "model/notes/NodeText.h"

#include "foundation/time/STime.h"
#include "model/links/Change.h"
#include "model/links/ChangeFacets.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/links/StChanges.h"
#include "model/notes/Content.h"
#include "tests/model/notes/ContentSamples.h"
#include "platform/log/Log.h"
#include "tests/model/notes/NotesFixture.h"
#include "tests/support/TestLinks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ContentSamples;

// Adds to the common notes fixture the means to make text links and to compare them by destination
// and range.
class NodeTextTest : public NotesTest {
protected:
    // A text link from source to destination anchored at (start, length).
    Link* TextLink(Node* source, Node* destination, int32_t start, int32_t length)
    {
        LinkRecord record;
        record.source = source;
        record.destination = destination;
        record.sourceStart = start;
        record.sourceLength = length;
        record.name = "example";
        return record.CreateLink();
    }

    struct Anchor {
        Node* destination;
        int32_t start;
        int32_t length;
        // Equality compares the destination pointer and both numbers, which lets EXPECT_EQ compare
        // whole vectors of anchors.
        bool operator==(const Anchor&) const = default;
    };
    // Lists the anchors in the order in which Apply visits the links, so a comparison also checks
    // that order.
    std::vector<Anchor> TextLinksOf(Node* note)
    {
        std::vector<Anchor> anchors;
        NodeLinks(note).OutboundTextLinks().Apply([&anchors](Link* link) {
            anchors.push_back({link->DestNode(), link->GetSourceStart(), link->GetSourceLength()});
        });
        return anchors;
    }
};

// Each case starts from rich text, wipes the date, index flag and change list that the setup may
// have touched, and then calls SetText once. All the later checks must agree with the single flag
// of the case.
TEST_F(NodeTextTest, OnlyADifferentTextIsStoredStampedAndRecorded)
{
    struct Case {
        const char* text;
        bool stored;
    };
    // "rich words" is already the plain text of the stored RTF, so setting it must be a no-op that
    // leaves the rich version in place. "other words" differs and replaces it.
    const Case cases[] = {{"rich words", false}, {"other words", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Node* note = Make("note");
        NodeText text(note);
        text.SetRTF(RTF("rich words"));
        note->SetTime("Modified", STime::Never());
        note->NeedsToBeIndexed(false);
        StChanges scope(document.get());
        // Clearing must follow the setup writes, or HasChange could report those instead of what
        // SetText records.
        document->Changes()->Clear();

        text.SetText(c.text);
        EXPECT_EQ(text.GetText(), c.text);
        // Storing a different plain text discards the RTF, which no longer matches it; an equal
        // text keeps it.
        EXPECT_EQ(text.HasRTF(), !c.stored);
        EXPECT_EQ(!note->GetDate("Modified").IsNever(), c.stored);
        EXPECT_EQ(document->Changes()->HasChange(note, ChangeFacet::kContent), c.stored);
        EXPECT_EQ(note->NeedsToBeIndexed(), c.stored);
    }
}

// Appending to "old" gives "old\nnew", with the added break in the default style and not the size
// 20 of the new words. An empty text gets no break, so the result is just "new".
TEST_F(NodeTextTest, AppendAddsAnUnstyledLineBreakAfterExistingText)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {{"", "new"}, {"old", "old\nnew"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        NodeText text(Make("note"));
        text.SetText(c.before);
        text.Append(StyledText("new", Font(20)));
        EXPECT_EQ(text.GetText(), c.after);
        const StyledText shown = text.CreateAttributedString();
        // The last character belongs to the appended text in both cases: index 2 of "new" and
        // index 6 of "old\nnew".
        EXPECT_EQ(shown.StyleAt(shown.Length() - 1)->size, 20);
        // Index 3 is the line break in "old\nnew". The empty case has only indexes 0 to 2, so the
        // check must be skipped there.
        if (*c.before) {
            EXPECT_EQ(*shown.StyleAt(3), CharacterStyle());
        }
    }
}

// Scaling by 2 turns sizes 12 and 14 into 24 and 28 and sets the line spacing of 5 to 0, while the
// stored text keeps its own values.
TEST_F(NodeTextTest, ScaledTextIsACopyWithScaledFontsAndNoLineSpacing)
{
    NodeText text(Make("note"));
    StyledText rich("small", Font(12));
    ParagraphStyle spaced;
    spaced.lineSpacing = 5;
    rich.Append("large", Font(14), spaced);
    text.SetRTFD(rich);

    // At scale 1.0 no copy is made: both sides are shared pointers, so equality means the very
    // same string object.
    EXPECT_EQ(text.CreateAttributedString(1.0), text.GetContent()->GetAttributedString(text));
    std::shared_ptr<const StyledText> doubled = text.CreateAttributedString(2.0);
    // This must stop the test on failure, as the next lines index both runs.
    ASSERT_EQ(doubled->Runs().size(), 2u);
    EXPECT_EQ(doubled->Runs()[0].style.size, 24);
    EXPECT_EQ(doubled->Runs()[1].style.size, 28);
    for (const StyledText::ParagraphRun& run : doubled->Paragraphs())
        EXPECT_EQ(run.style.lineSpacing, 0);
    // Reading the unscaled text afterwards shows that doubling did not reach the stored fonts.
    EXPECT_EQ(text.CreateAttributedString().Runs()[1].style.size, 14);
}

// The text has size 12 at 0 to 3 and size 14 at 4 to 7. A uniform range answers its size, a mixed
// one 0 and an empty one -1.
TEST_F(NodeTextTest, ConstantFontSizeIsTheSizeSharedByARange)
{
    NodeText text(Make("note"));
    StyledText rich("aaaa", Font(12));
    rich.Append("bbbb", Font(14));
    text.SetRTFD(rich);
    struct Case {
        size_t location;
        size_t length;
        double size;
    };
    // The range 3+2 covers characters 3 and 4, which straddle the change of font, hence 0. 6+100
    // is cut to the end of the text and sees only size 14. 9+1 starts past the eight characters
    // and also gives 0.
    const Case cases[] = {{0, 4, 12}, {0, 8, 0}, {3, 2, 0}, {6, 100, 14}, {2, 0, -1}, {9, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.location << "+" << c.length);
        EXPECT_EQ(text.ConstantFontSize(c.location, c.length), c.size);
    }
}

// The match is case-sensitive: "right" gives -1 and "center" gives 1, whatever is stored, while
// "Right" and "Center" fall through to the stored number.
TEST_F(NodeTextTest, OnlyTheExactAlignmentWordsOverrideTheStoredJustification)
{
    struct Case {
        const char* align;
        int32_t stored;
        int32_t justification;
    };
    // The 7 makes the fallback visible, since "Center" must return it unchanged. An empty word
    // with kNeverJustified stored yields -2, the answer a null note gives too.
    const Case cases[] = {
        {"right", 0, -1}, {"center", 0, 1}, {"Right", 0, 0}, {"Center", 7, 7}, {"", Content::kNeverJustified, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        Node* note = Make("note");
        NodeText text(note);
        text.SetText("aligned");
        text.GetContent()->SetJustification(c.stored);
        NodeFacade(note).Set("TextAlign", c.align);
        EXPECT_EQ(text.Justification(), c.justification);
    }
}

// With one picture and one checkbox attached, ImageCount counts both and PictureCount only the
// first.
TEST_F(NodeTextTest, EveryAttachmentIsAnImageButOnlyPicturesArePictures)
{
    NodeText text(Make("note"));
    text.SetRTFD(WithAttachments({Picture(), Checkbox()}));
    EXPECT_EQ(text.ImageCount(), 2);
    EXPECT_EQ(text.PictureCount(), 1);
}

// The style is worked out when the text is read, not when it is stored: the font attributes are
// set after SetText and still show.
TEST_F(NodeTextTest, PlainTextTakesTheNotesTextStyle)
{
    Node* note = Make("note");
    NodeText text(note);
    text.SetText("plain");
    NodeFacade(note).Set("TextFont", "Georgia");
    NodeFacade(note).Set("TextFontSize", "20");
    CharacterStyle style = text.CreateAttributedString().Runs().at(0).style;
    EXPECT_EQ(style.face, "Georgia");
    EXPECT_EQ(style.size, 20);
    EXPECT_EQ(style.foreground, text.TextColor());
    // A later change of size must show at the next read without the text being written again.
    NodeFacade(note).Set("TextFontSize", "9");
    EXPECT_EQ(text.CreateAttributedString().Runs().at(0).style.size, 9);
    // Asked without a NodeText, the content has no note to take a style from and returns the
    // default one.
    EXPECT_EQ(text.GetContent()->GetAttributedString(nullptr)->Runs().at(0).style, CharacterStyle());
}

// Copying replaces the target's text and text links together, because an anchor only makes sense
// against the text it was made for.
TEST_F(NodeTextTest, CopyContentFromTakesTheTextAndItsTextLinks)
{
    Node* source = Make("source");
    Node* target = Make("target");
    Node* a = Make("a");
    Node* b = Make("b");
    NodeText(source).SetRTF(RTF("linked text here"));
    TextLink(source, a, 0, 6);
    TextLink(source, b, 7, 4);
    // This link is given no text range. If the copy turned it into a text link, the target's list
    // would have a third entry.
    MakeLink(source, b, "basic");
    // The target's earlier anchor (1, 1) must be gone after the copy, so it is absent from the
    // expected list.
    TextLink(target, a, 1, 1);

    NodeText(target).CopyContentFrom(source);
    EXPECT_EQ(NodeText(target).GetText(), "linked text here");
    EXPECT_EQ(TextLinksOf(target), (std::vector<Anchor>{{a, 0, 6}, {b, 7, 4}}));
    // The source keeps its own links: they are duplicated and not moved.
    EXPECT_EQ(TextLinksOf(source), (std::vector<Anchor>{{a, 0, 6}, {b, 7, 4}}));
}

// Source and target are the same note here, so a copy that cleared the target's links before
// reading the source's would lose them.
TEST_F(NodeTextTest, CopyingANotesOwnTextKeepsItsLinks)
{
    Node* note = Make("note");
    Node* a = Make("a");
    NodeText(note).SetText("linked");
    TextLink(note, a, 0, 6);
    NodeText(note).CopyContentFrom(note);
    EXPECT_EQ(NodeText(note).GetText(), "linked");
    EXPECT_EQ(TextLinksOf(note), (std::vector<Anchor>{{a, 0, 6}}));
}

// The count includes the note itself and goes down through every level: 2 + 1 + 2 = 5 from the top
// and 1 + 2 = 3 from the child.
TEST_F(NodeTextTest, RecursiveWordCountAddsTheDescendantsPlainText)
{
    Node* top = Make("top");
    Node* child = Make("child", top);
    Node* grandchild = Make("grandchild", child);
    NodeText(top).SetText("one two");
    NodeText(child).SetText("three");
    NodeText(grandchild).SetText("four five");
    EXPECT_EQ(NodeText(top).RecursiveWordCount(), 5);
    EXPECT_EQ(NodeText(child).RecursiveWordCount(), 3);
}

TEST_F(NodeTextTest, AThumbnailOfUnreadableRichTextShowsThePlainTextAndLogs)
{
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be taken out again before the
    // test ends.
    platform::Log::SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
    NodeText text(Make("broken"));
    text.SetText("plain words");
    // The group is never closed, so the RTF cannot be read. The plain text set just before is what
    // the thumbnail falls back to.
    text.SetRTF("{\\rtf1 never closed");
    const StyledText thumbnail = text.CreateAttributedThumbnail();
    platform::Log::SetSink({});
    EXPECT_EQ(thumbnail.Text(), "plain words");
    // Comparing the whole vector requires exactly one log line, and it names the note.
    EXPECT_EQ(lines, (std::vector<std::string>{"Text: Unable to read RTF or RTFD for broken"}));

    ParagraphStyle indented;
    // A thumbnail drops the tail indent, so -40 must come back as 0.
    indented.tailIndent = -40;
    text.SetRTFD(StyledText("rich", Font(), indented));
    EXPECT_EQ(text.CreateAttributedThumbnail().Paragraphs().at(0).style.tailIndent, 0);
}

// Every write is dropped without a crash, and the reads answer empty text, zero counts or fixed
// defaults such as size 12, so callers need not test for a null note first.
TEST_F(NodeTextTest, TheNullNoteReadsDefaultsAndIgnoresWrites)
{
    NodeText none(nullptr);
    none.SetText("lost");
    none.SetRTF(RTF("lost"));
    none.SetRTFD(StyledText("lost"));
    none.Append(StyledText("lost"));
    none.CopyContentFrom(Make("source"));
    EXPECT_EQ(none.GetContent(), nullptr);
    EXPECT_EQ(none.GetText(), "");
    EXPECT_EQ(none.GetRTF(), "");
    EXPECT_EQ(none.GetRTFD(), "");
    EXPECT_FALSE(none.HasText());
    EXPECT_FALSE(none.HasRTF());
    EXPECT_TRUE(none.CreateAttributedString().Empty());
    EXPECT_TRUE(none.CreateAttributedString(2.0)->Empty());
    EXPECT_EQ(none.TextSize(), 0);
    EXPECT_EQ(none.WordCount(), 0);
    EXPECT_EQ(none.RecursiveWordCount(), 0);
    EXPECT_EQ(none.ImageCount(), 0);
    EXPECT_EQ(none.PictureCount(), 0);
    EXPECT_EQ(none.EstimatedNoteSize(), 0);
    EXPECT_EQ(none.Justification(), -2);
    EXPECT_EQ(none.TextFontSize(), 12);
    EXPECT_EQ(none.InitialTextFont(), "HelveticaNeue");
    EXPECT_FALSE(none.CanGoBack());
    EXPECT_EQ(none.GoBack(), nullptr);
}

// With one visit there is nothing to go back to, yet GoBack still returns that note and leaves it
// in the list. With first and second remembered, it drops second and returns first.
TEST_F(NodeTextTest, GoingBackTakesTheNewestVisitOffTheReadingHistory)
{
    Node* first = Make("first");
    Node* second = Make("second");
    const NodeText text(first);
    EXPECT_FALSE(text.CanGoBack());
    EXPECT_EQ(text.GoBack(), nullptr);
    History* history = document->GetHistory();
    history->Remember(first);
    EXPECT_FALSE(text.CanGoBack());
    EXPECT_EQ(text.GoBack(), first);
    history->Remember(second);
    EXPECT_TRUE(text.CanGoBack());
    EXPECT_EQ(text.GoBack(), first);
    EXPECT_EQ(history->GetHistoryList(), (std::vector<Node*>{first}));
}

} // namespace
