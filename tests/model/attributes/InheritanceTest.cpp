/*
 * Checks where a note gets a value that it does not hold itself: from its prototype, from that
 * one's prototype and so on, and in the end from the attribute's default. LinkPrototype puts in
 * any link, even a loop, to show that each walk still ends, while NodeInheritance::SetPrototype
 * refuses such links. NodeDefaults tells a note's own value from the default. The last tests cover
 * sequential numbers and date defaults, which are stored in the note itself.
 */
#include "model/attributes/Attribute.h"
#include "model/attributes/NodeDefaults.h"
#include "model/attributes/NodeInheritance.h"
#include "model/attributes/Props.h"
#include "model/attributes/PrototypeCache.h"
#include "model/attributes/Value.h"
#include "model/links/Link.h"
#include "model/notes/Content.h"
#include "tests/model/attributes/AttributesFixture.h"
#include "tests/support/TestLinks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class InheritanceTest : public AttributesTest {
protected:
    // The base class has already defined Status. It gets a default with text in it, so that
    // falling back on the default can be told from reading nothing.
    InheritanceTest()
    {
        Registry().GetAttribute("Status")->SetDefault("none");
        a = Make("A");
        b = Make("B");
        c = Make("C");
        d = Make("D");
    }

    Node* a;
    Node* b;
    Node* c;
    Node* d;
};

TEST_F(InheritanceTest, ValuesPassDownAChainOfThreePrototypes)
{
    // The prototype comes first in each call, so D reads through C and B to A.
    LinkPrototype(a, b);
    LinkPrototype(b, c);
    LinkPrototype(c, d);
    a->Set("Status", "from A");
    EXPECT_EQ(d->GetString("Status"), "from A");
    // B is nearer to D than A is, and the first value met on the way up wins.
    b->Set("Status", "from B");
    EXPECT_EQ(d->GetString("Status"), "from B");
    EXPECT_EQ(c->GetString("Status"), "from B");
    d->Set("Status", "own");
    EXPECT_EQ(d->GetString("Status"), "own");
    EXPECT_EQ(a->GetString("Status"), "from A");

    // A definition that cannot be inherited stops at the prototype.
    Registry().GetAttribute("Status")->CanInherit(false);
    // B still holds its value, but C now answers the default. InheritFromPrototype answers null
    // and leaves the default to its caller.
    EXPECT_EQ(c->GetString("Status"), "none");
    EXPECT_EQ(NodeInheritance(c).InheritFromPrototype("Status"), nullptr);
}

TEST_F(InheritanceTest, CyclesReadFromAFileEndEveryWalk)
{
    // The links are pairs of indexes into the notes below, prototype first. In the last case Q has
    // two prototype links, one from P and one from R, and R reads through Q.
    const struct Case {
        const char* label;
        std::vector<std::pair<int, int>> links;
        int reader;
    } cases[] = {
        {"each other's prototype", {{0, 1}, {1, 0}}, 0},
        {"its own prototype", {{2, 2}}, 2},
        {"a loop behind the chain", {{0, 1}, {1, 2}, {2, 1}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh notes for each case keep the links of one case out of the next.
        Node* notes[] = {Make("P"), Make("Q"), Make("R")};
        for (auto [from, to] : c.links)
            LinkPrototype(notes[from], notes[to]);
        Node* reader = notes[c.reader];
        // No note in the loop holds Status, so there is nothing to inherit and the walk has to
        // give up with null.
        EXPECT_EQ(NodeInheritance(reader).InheritFromPrototype("Status"), nullptr);
        EXPECT_EQ(reader->GetString("Status"), "none");
        EXPECT_TRUE(NodeDefaults(reader).UsesDefault("Status"));
        // The new note has no part in the loop, yet the reader is refused as its prototype because
        // its own chain never ends.
        EXPECT_FALSE(NodeInheritance(Make("S")).CanBePrototype(reader));
    }
}

// Chains longer than a walk keeps in place: the value still passes down, and a loop far
// behind the reader still ends the walk.
TEST_F(InheritanceTest, LongChainsPassValuesDownAndLongLoopsEnd)
{
    const struct Case {
        const char* label;
        int length;
        bool looped;
    } cases[] = {
        {"a chain of twelve", 12, false},
        {"a loop at the end of twelve", 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Node*> chain;
        for (int i = 0; i < c.length; ++i)
            chain.push_back(Make("L"));
        // Each note's prototype is the next; the last one's, when looped, is two back.
        for (int i = 0; i + 1 < c.length; ++i)
            LinkPrototype(chain[i + 1], chain[i]);
        // With twelve notes, index 9 becomes the prototype of index 11, so a walk from index 0
        // enters the loop of 9, 10 and 11 and finds no value there. Without the loop, the value
        // waits at index 11, eleven links away from the reader.
        if (c.looped)
            LinkPrototype(chain[c.length - 3], chain.back());
        else
            chain.back()->Set("Status", "far");
        EXPECT_EQ(chain.front()->GetString("Status"), c.looped ? "none" : "far");
    }
}

TEST_F(InheritanceTest, SetPrototypeRefusesItselfItsInstancesAndLoopingChains)
{
    LinkPrototype(a, b);
    LinkPrototype(c, c);
    // B already inherits from A, so taking B as A's prototype would close a loop. No candidate at
    // all is accepted, since that is how a prototype is removed.
    const struct Case {
        const char* label;
        Node* note;
        Node* candidate;
        bool accepted;
    } cases[] = {
        {"itself", a, a, false},
        {"its instance", a, b, false},
        {"a note that is its own prototype", d, c, false},
        {"an unrelated note", d, a, true},
        {"none", d, nullptr, true},
    };
    // Within the loop c is the case and hides the fixture's note of that name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NodeInheritance(c.note).CanBePrototype(c.candidate), c.accepted);
    }
    // SetPrototype makes the same check itself: the refused call leaves A without a prototype.
    NodeInheritance(a).SetPrototype(b, false);
    EXPECT_EQ(a->GetPrototype(), nullptr);
}

TEST_F(InheritanceTest, SetPrototypeLinksTakesTextAndSizeAndRemoves)
{
    a->Set("Width", "7");
    a->Set("Height", "3");
    a->EnsureContent().SetText("template");
    b->EnsureContent().SetText("mine");
    // C has no text and takes the prototype's; B has text of its own and keeps it, although it
    // gets the same prototype.
    NodeInheritance(c).SetPrototype(a, false);
    NodeInheritance(b).SetPrototype(a, false);
    EXPECT_EQ(c->GetPrototype(), a);
    EXPECT_EQ(c->GetContent()->GetText(), "template");
    EXPECT_EQ(b->GetContent()->GetText(), "mine");
    EXPECT_EQ(c->GetDouble("Width"), 7);
    EXPECT_EQ(NodeInheritance(a).InstanceCount(), 2);

    // Null removes the link, and the count of instances falls from 2 to 1 with B left.
    NodeInheritance(c).SetPrototype(nullptr, false);
    EXPECT_EQ(c->GetPrototype(), nullptr);
    EXPECT_EQ(NodeInheritance(a).InstanceCount(), 1);
}

TEST_F(InheritanceTest, TheCacheForgetsADeletedPrototypeButKeepsItsLink)
{
    const auto link = MakeUnheldLink(a, b, Link::kPrototypeType);
    PrototypeCache cache;
    EXPECT_EQ(cache.GetNode(), nullptr);
    // The cache is given a bare pointer. The link is declared before it and so outlives it.
    cache.Set(link.get());
    EXPECT_EQ(cache.GetNode(), a);
    // Hiding stands for deletion here. GetNode changes its answer though nothing is set in the
    // cache, while Get gives the link until Clear is called.
    a->Hide();
    EXPECT_EQ(cache.GetNode(), nullptr);
    EXPECT_EQ(cache.Get(), link.get());
    cache.Clear();
    EXPECT_EQ(cache.Get(), nullptr);
}

TEST_F(InheritanceTest, HasImmediateIgnoresValuesEqualToTheDefault)
{
    LinkPrototype(a, b);
    // The text written equals the default, so A does not count as having a value of its own, and
    // B, which reads through A, still counts as using the default.
    a->Set("Status", "none");
    EXPECT_FALSE(NodeDefaults(a).HasImmediate("Status"));
    EXPECT_TRUE(NodeDefaults(b).UsesDefault("Status"));
    a->Set("Status", "open");
    EXPECT_TRUE(NodeDefaults(a).HasImmediate("Status"));
    // B is now in a third state: it neither holds a value nor uses the default, because it
    // inherits "open" from A. An unknown attribute name simply answers false.
    EXPECT_FALSE(NodeDefaults(b).HasImmediate("Status"));
    EXPECT_FALSE(NodeDefaults(b).UsesDefault("Status"));
    EXPECT_FALSE(NodeDefaults(b).HasImmediate("Missing"));
}

TEST_F(InheritanceTest, DefaultsInTheirTypedForms)
{
    Define("Flag", Type::kBoolean)->SetDefault("true");
    Registry().GetAttribute("Width")->SetDefault("2.5");
    const NodeDefaults defaults(a);
    EXPECT_EQ(defaults.GetDefaultAsString("Status"), "none");
    EXPECT_EQ(defaults.GetDefaultAsDouble("Width"), 2.5);
    EXPECT_TRUE(defaults.GetDefaultAsBoolean("Flag"));
    EXPECT_EQ(defaults.GetDefault("Missing"), nullptr);
    // This changes the definition and not the note, so A reads false without anything having been
    // written to it.
    defaults.SetDefaultAsBoolean("Flag", false);
    EXPECT_FALSE(a->GetBoolean("Flag"));
    EXPECT_EQ(defaults.UniqueValueLimit(), 20);
    // Without a note there is no document to ask, and the answer is 0.
    EXPECT_EQ(NodeDefaults(nullptr).UniqueValueLimit(), 0);
}

TEST_F(InheritanceTest, SequentialNumbersKeepLargerValuesAndCountOn)
{
    Attribute* number = Define("Number", Type::kNumber);
    number->BeSequential(true);
    a->Set("Number", "5");
    // A keeps its 5 and uses up no number, so B gets 1 and C gets 2. The last number given out is
    // kept as the attribute's default, which therefore ends as "2".
    for (Node* note : {a, b, c})
        number->InitializeSequentialValue(note);
    EXPECT_EQ(a->GetLong("Number"), 5);
    EXPECT_EQ(b->GetLong("Number"), 1);
    EXPECT_EQ(c->GetLong("Number"), 2);
    EXPECT_EQ(number->GetDefaultValueAsString(), "2");
}

TEST_F(InheritanceTest, NewNotesKeepTheDateDefaultTheyWereMadeWith)
{
    Attribute* due = Define("Due", Type::kDate);
    due->SetDefault(Value::ForDate(STime(3, 4, 2026)));
    Node* note = Make("New");
    Registry().NewlyCreated(note);
    // By now the note has to hold a date of its own; one that still fell back on the default would
    // read as never.
    due->SetDefault(Value::ForDate(STime::Never()));
    EXPECT_FALSE(note->GetDate("Due").IsNever());
}

} // namespace
