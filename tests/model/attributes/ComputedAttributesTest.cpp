/*
 * Checks attributes whose value is worked out from the note when it is read, such as counts of
 * children, links and words, the identifier as text, the URL and the Markdown rendering. A read
 * either borrows a Value through Get or asks for a plain type through calls such as GetLong and
 * GetString, and several tests expect the same answer from both. A borrowed count sits in a slot
 * reused from note to note, and a replaced one moves to the document's ValuePool. The last two
 * tests compare pool sizes to tell which reads make new values.
 */
#include "model/attributes/ComputedTextAttributes.h"
#include "model/attributes/CountingAttributes.h"
#include "model/attributes/Props.h"
#include "model/attributes/TreeAttributes.h"
#include "model/attributes/Value.h"
#include "model/attributes/ValueRecyclingPool.h"
#include "model/links/Link.h"
#include "model/notes/NodeText.h"
#include "tests/model/attributes/AttributesFixture.h"
#include "tests/model/attributes/TestNoteKinds.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestLinks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Type = AttributeType::Type;

// Renders a note as its name followed by what reading this very attribute of the same
// note answers meanwhile, through a borrowed and through a typed read.
class ReenteringRendering : public TextMarkdownAttribute {
public:
    using TextMarkdownAttribute::TextMarkdownAttribute;

protected:
    // Both inner reads ask for the rendering that is just being made. They have to answer the
    // empty text, or the recursion would not end; a note named A therefore renders as "A[|]".
    std::string Render(const Node* note) const override
    {
        return note->Name() + "[" + ValueFor(note)->AsString() + "|" + note->GetString(this) + "]";
    }
};

class ComputedAttributesTest : public AttributesTest {
protected:
    // The adornment is constructed directly and not through Node::Create, so Initialize is called
    // here.
    Node* MakeAdornment(std::string_view name, Node* parent)
    {
        Node* adornment = new TestAdornment(name, parent, nullptr, 0, 0);
        adornment->Initialize();
        return adornment;
    }

    Link* AddLink(Node* source, Node* destination, std::string_view type = "basic")
    {
        return MakeLink(source, destination, type);
    }

    // The number of values waiting to be recycled. Tests compare it before and after a step,
    // because making the notes may already have put some there.
    std::size_t Pending() const { return document->ValuePool()->PoolSize(); }
};

// The note's name here serves only the trace of a failure; the node that is read is the other half
// of the pair.
struct CountCase {
    const char* note;
    const char* attribute;
    int64_t count;
};

// Both reads of a count agree: the borrowed value and the typed one.
void ExpectCounts(const std::vector<std::pair<const Node*, CountCase>>& cases)
{
    for (const auto& [note, c] : cases) {
        SCOPED_TRACE(std::string(c.note) + " " + c.attribute);
        EXPECT_EQ(note->GetLong(c.attribute), c.count);
        EXPECT_EQ(note->Get(c.attribute)->AsLong(), c.count);
    }
}

TEST_F(ComputedAttributesTest, TreeCountsLeaveAdornmentsOutAtEveryDepth)
{
    Node* container = Make("Container");
    Node* first = Make("First", container);
    Make("Second", container);
    Make("Third", container);
    MakeAdornment("Band", container);
    MakeAdornment("Frame", container);
    Node* grandchild = Make("Grandchild", first);
    MakeAdornment("Deep", grandchild);
    Node* root = document->Root();

    // The container has three notes and two adornments, and Grandchild has one more adornment. Its
    // DescendantCount is 3 children plus 1 grandchild, 4, with all three adornments left out.
    // AdornmentCount takes the direct ones only, so Deep is not among the container's 2.
    ExpectCounts({
        {container, {"Container", "ChildCount", 3}},
        {container, {"Container", "AdornmentCount", 2}},
        {container, {"Container", "DescendantCount", 4}},
        {first, {"First", "DescendantCount", 1}},
        {grandchild, {"Grandchild", "ChildCount", 0}},
        {grandchild, {"Grandchild", "AdornmentCount", 1}},
        {root, {"root", "ChildCount", 1}},
        {root, {"root", "OutlineDepth", 0}},
        {container, {"Container", "OutlineDepth", 1}},
        {first, {"First", "OutlineDepth", 2}},
        {grandchild, {"Grandchild", "OutlineDepth", 3}},
    });
}

TEST_F(ComputedAttributesTest, LinkCountsSortLinksByKind)
{
    Node* a = Make("A");
    Node* b = Make("B");
    Node* gone = Make("Gone");
    AddLink(a, b);
    Link* text = AddLink(a, b);
    // A start and a length in the source text give the link its anchor, which separates text links
    // from plain ones. An anchor at position 0 counts like any other.
    text->SetSourceStart(0);
    text->SetSourceLength(4);
    Link* web = AddLink(a, document->Root(), "web");
    web->SetSourceStart(5);
    web->SetSourceLength(3);
    web->SetURL("https://example.org/");
    AddLink(a, gone);
    // The link is made before its destination is hidden, so it stays with A. It drops out of
    // OutboundLinkCount but remains in PlainLinkCount.
    gone->Hide(true);
    AddLink(b, a, Link::kPrototypeType);

    // A has four outgoing links: basic, text, web and the one to the hidden note. Two have an
    // anchor and two have none, so TextLinkCount and PlainLinkCount together cover all four.
    ExpectCounts({
        // The basic and the text link; web and hidden links are left out.
        {a, {"A", "OutboundLinkCount", 2}},
        // The only link arriving is a prototype link.
        {a, {"A", "InboundLinkCount", 0}},
        {b, {"B", "InboundLinkCount", 2}},
        {b, {"B", "OutboundLinkCount", 0}},
        {a, {"A", "WebLinkCount", 1}},
        // A web link is a text link too.
        {a, {"A", "TextLinkCount", 2}},
        // The basic and the hidden link have no anchor.
        {a, {"A", "PlainLinkCount", 2}},
        // A prototype link without an anchor is plain.
        {b, {"B", "PlainLinkCount", 1}},
    });
}

TEST_F(ComputedAttributesTest, TextCountsReadTheNotesText)
{
    struct Case {
        const char* text;
        int64_t words;
        int64_t length;
    };
    // In the last case the letter and the space take one unit each and the emoji two, which makes
    // 4; the emoji is no word, so the word count is 1.
    const Case cases[] = {
        {"", 0, 0},
        {"one two  three", 3, 14},
        // Punctuation separates words, an apostrophe does not.
        {"it's well-known, isn't it?", 5, 26},
        // Lengths count UTF-16 units.
        {"\xC3\xA4 \xF0\x9F\x98\x80", 1, 4},
    };
    // One note takes all the texts in turn, so a count remembered from the text before would fail.
    Node* note = Make("Note");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NodeText(note).SetText(c.text);
        EXPECT_EQ(note->GetLong("WordCount"), c.words);
        EXPECT_EQ(note->GetLong("Wordcount"), c.words);
        EXPECT_EQ(note->GetLong("TextLength"), c.length);
        EXPECT_EQ(note->GetLong("ImageCount"), 0);
        // This size goes by UTF-8 bytes, not by UTF-16 units: the last text has 2 + 1 + 4 = 7
        // bytes, so 11 is expected where TextLength is 4.
        EXPECT_EQ(note->GetLong("EstimatedNoteSize"), static_cast<int64_t>(std::string_view(c.text).size() + 4));
    }
}

TEST_F(ComputedAttributesTest, IDStringWritesTheIdentifierInBase64Digits)
{
    struct Case {
        uint64_t id;
        const char* text;
    };
    // Each digit holds six bits, the highest first and without leading zeros, so 0 has no digit at
    // all. 64 is 1 times 64 plus 0, written B and A. The largest identifier has 64 bits: four go
    // into the first digit, 15 or P, and the other sixty fill ten digits of 63.
    const Case cases[] = {
        {0, "vyl:"},
        {1, "vyl:B"},
        {63, "vyl:/"},
        {64, "vyl:BA"},
        {UINT64_MAX, "vyl:P//////////"},
    };
    Node* note = Make("Note");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        note->SetUnsigned("ID", c.id);
        EXPECT_EQ(note->GetString("IDString"), c.text);
        EXPECT_EQ(note->Get("IDString")->AsString(), c.text);
    }
}

TEST_F(ComputedAttributesTest, DisplayNameAndNoteURLNameTheNote)
{
    document->Root()->SetName("Plans");
    Node* projects = Make("Projects");
    Node* plan = Make("Plan", projects);
    // Identifiers are given out when notes are made, so the expected URLs are built from the
    // notes' own.
    const std::string planID = std::to_string(plan->GetID().GetID());
    const std::string projectsID = std::to_string(projects->GetID().GetID());

    EXPECT_EQ(plan->GetString("DisplayName"), "Plan");
    // The path leads to the parent and the identifier selects the note within it. For Projects,
    // which lies directly under the root, the path is therefore the root's name alone.
    EXPECT_EQ(plan->GetString("NoteURL"), "vylanthor://Plans/Projects?view=outline+select=" + planID);
    EXPECT_EQ(projects->Get("NoteURL")->AsString(), "vylanthor://Plans?view=outline+select=" + projectsID);
}

TEST_F(ComputedAttributesTest, TextMarkdownOfANoteWrittenInMarkdownIsItsTextUnchanged)
{
    Node* note = Make("Note");
    const std::string text = "A *list* with ^value($Name)^";
    NodeText(note).SetText(text);

    // The text holds Markdown emphasis and a value call between carets. With this flag set,
    // neither is escaped or evaluated.
    note->SetBoolean("HTMLMarkdown", true);
    EXPECT_EQ(note->GetString("TextMarkdown"), text);
    EXPECT_EQ(note->Get("TextMarkdown")->AsString(), text);
}

TEST_F(ComputedAttributesTest, RenderingThatComesBackToItsNoteAnswersTheEmptyText)
{
    // The registry supplies the parent and the function builds the attribute under it, which lets
    // a kind known only to this test be registered.
    Attribute* rendering = Registry().Create(
        "User", [](Attribute* parent) { return new ReenteringRendering("Rendering", parent, false, Type::kString); });
    Node* a = Make("A");
    Node* b = Make("B");

    // B's rendering is in the slot when A's rendering reads A again.
    EXPECT_EQ(b->Get(rendering)->AsString(), "B[|]");
    EXPECT_EQ(a->Get(rendering)->AsString(), "A[|]");
    // Finished renderings no longer count as in progress.
    EXPECT_EQ(a->GetString(rendering), "A[|]");
}

TEST_F(ComputedAttributesTest, WritingACountIsRefusedWithOneLine)
{
    Node* note = Make("Note");
    NodeText(note).SetText("two words");
    for (const char* name : {"WordCount", "Wordcount"}) {
        SCOPED_TRACE(name);
        // A new capture for each name keeps the line logged for the first from being counted for
        // the second.
        LogCapture log;
        note->SetLong(name, 99);
        EXPECT_EQ(note->GetLong(name), 2);
        // The checks below index the first line, so a different number of lines has to end the
        // test here.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(name), std::string::npos);
        EXPECT_NE(log.Lines()[0].find("Note"), std::string::npos);
    }
}

TEST_F(ComputedAttributesTest, TypedReadsMakeNothingToRecycle)
{
    Node* two = Make("Two");
    Make("x", two);
    Make("y", two);
    Node* three = Make("Three");
    for (const char* name : {"x", "y", "z"})
        Make(name, three);
    // Taken after the notes are made, so that only the reads below can change it.
    const std::size_t before = Pending();

    // The child count goes 2, 3, 2, so it differs at every step. A typed read that went through
    // the slot would replace the value each time and the pool would grow.
    for (const Node* note : {two, three, two}) {
        note->GetLong("ChildCount");
        note->GetString("Path");
        note->GetString("IDString");
        note->GetString("NoteURL");
        note->GetString("DisplayName");
    }
    EXPECT_EQ(Pending(), before);
}

TEST_F(ComputedAttributesTest, BorrowedCountsKeepTheSlotWhileTheCountStays)
{
    Node* first = Make("First");
    Node* second = Make("Second");
    Node* third = Make("Third");
    for (Node* parent : {first, second, third}) {
        Make("x", parent);
        Make("y", parent);
    }
    Make("z", third);
    const std::size_t before = Pending();

    // First and Second both have two children, so the same Value object serves both and the
    // pointers are equal. Third has three, which forces a new one.
    const Value* kept = first->Get("ChildCount");
    EXPECT_EQ(second->Get("ChildCount"), kept);
    EXPECT_EQ(Pending(), before);
    // A new count replaces the value; the old one waits in the pool, still readable.
    EXPECT_EQ(third->Get("ChildCount")->AsLong(), 3);
    EXPECT_EQ(Pending(), before + 1);
    EXPECT_EQ(kept->AsLong(), 2);
}

} // namespace
