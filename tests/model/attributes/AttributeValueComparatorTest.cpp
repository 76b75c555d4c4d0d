#include "model/attributes/AttributeValueComparator.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/attributes/Value.h"
#include "tests/model/attributes/AttributesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A note that stands for another, as an alias does.
class TestAlias : public Node {
public:
    TestAlias(std::string_view name, Node* parent, Node* original) : Node(name, parent, nullptr, 0, 0), original_(original) {}
    bool IsAlias() const override { return true; }
    Node* GetOriginal() override { return original_; }
    const Node* GetOriginal() const override { return original_; }

private:
    Node* original_;
};

// Five notes made in order, so their identities rise n1 to n5. "Rank" has no default,
// so n2 and n5, which never set it, answer no value.
class AttributeValueComparatorTest : public AttributesTest {
protected:
    AttributeValueComparatorTest()
    {
        Attribute* rank = Define("Rank", Type::kNumber);
        rank->SetDefault(OwnedValue());
        Define("Due", Type::kDate);
        struct Made {
            const char* name;
            const char* status;
            int rank;
            const char* due;
        };
        const Made made[] = {{"n1", "beta", 2, "2021-01-02"}, {"n2", "Alpha", 0, nullptr},
            {"n3", "alpha", 1, "2020-05-01"}, {"n4", "beta", 2, "2021-01-02"}, {"n5", "", 0, "never"}};
        for (const Made& m : made) {
            Node* note = Make(m.name);
            note->Set("Status", m.status);
            if (m.rank)
                note->SetLong("Rank", m.rank);
            if (m.due)
                note->Set("Due", m.due);
            notes.push_back(note);
        }
    }

    const Attribute* Find(const char* name) const
    {
        if (!name)
            return nullptr;
        return Registry().GetAttribute(name);
    }

    static std::string Names(const std::vector<Node*>& sorted)
    {
        std::string names;
        for (Node* note : sorted)
            names += (names.empty() ? "" : " ") + (note ? note->Name() : std::string("-"));
        return names;
    }

    // The order from the snapshot sort; it must agree with a sort that compares
    // pairwise, whatever the starting order.
    static std::string Sorted(const AttributeValueComparator& comparator, std::vector<Node*> start)
    {
        std::vector<Node*> pairwise = start;
        std::sort(pairwise.begin(), pairwise.end(), [&](Node* a, Node* b) { return comparator(a, b); });
        std::vector<Node*> reversed(start.rbegin(), start.rend());
        comparator.Sort(start);
        comparator.Sort(reversed);
        EXPECT_EQ(Names(pairwise), Names(start));
        EXPECT_EQ(Names(reversed), Names(start));
        return Names(start);
    }

    std::vector<Node*> notes;
};

TEST_F(AttributeValueComparatorTest, OrdersByTwoKeysEachWithItsOwnDirection)
{
    struct Case {
        const char* primary;
        const char* secondary;
        bool reversePrimary;
        bool reverseSecondary;
        const char* primaryTransform;
        const char* expected;
    };
    const Case cases[] = {
        // Empty text sorts after every other text; equal keys go by identity.
        {"Status", nullptr, false, false, "", "n3 n2 n1 n4 n5"},
        {"Status", nullptr, false, false, "no such transform", "n3 n2 n1 n4 n5"},
        {"Status", nullptr, false, false, "lowercase", "n2 n3 n1 n4 n5"},
        {"Status", nullptr, true, false, "", "n5 n1 n4 n2 n3"},
        // Notes without a value come first ascending, last reversed, and fall through
        // to the second key among themselves.
        {"Rank", "Status", false, false, "", "n2 n5 n3 n1 n4"},
        {"Rank", "Status", true, false, "", "n1 n4 n3 n2 n5"},
        {"Rank", "Status", false, true, "", "n5 n2 n3 n1 n4"},
        // A key that is missing or not valid is skipped.
        {"NoSuchAttribute", "Rank", false, false, "", "n2 n5 n3 n1 n4"},
        {"Rank", nullptr, false, false, "", "n2 n5 n3 n1 n4"},
        {"Rank", "NoSuchAttribute", false, false, "", "n2 n5 n3 n1 n4"},
        {nullptr, nullptr, true, true, "", "n1 n2 n3 n4 n5"},
        // The never date sorts after every real date.
        {"Due", nullptr, false, false, "", "n3 n1 n4 n2 n5"},
        {"Due", nullptr, true, false, "", "n2 n5 n1 n4 n3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.primary ? c.primary : "none") + " / " + (c.secondary ? c.secondary : "none")
            + " / " + c.primaryTransform);
        const AttributeValueComparator comparator(
            Find(c.primary), Find(c.secondary), c.reversePrimary, c.reverseSecondary, c.primaryTransform, "");
        EXPECT_EQ(Sorted(comparator, notes), c.expected);
    }
}

TEST_F(AttributeValueComparatorTest, OriginalNoteOrdersAliasesByTheirOriginals)
{
    // Their own values sort the other way round from their originals' ("beta", "alpha").
    Node* first = new TestAlias("a", document->Root(), notes[3]);
    Node* second = new TestAlias("z", document->Root(), notes[2]);
    first->Set("Status", "aaa");
    second->Set("Status", "zzz");
    struct Case {
        const char* transform;
        const char* expected;
    };
    // An alias is listed under its original's name: first as "n4", second as "n3".
    const Case cases[] = {{"original note", "n3 n4"}, {"normal", "n4 n3"}, {"", "n4 n3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transform);
        const AttributeValueComparator comparator(Find("Status"), nullptr, false, false, c.transform, "");
        EXPECT_EQ(Sorted(comparator, {first, second}), c.expected);
    }
}

TEST_F(AttributeValueComparatorTest, AbsentEntriesSortFirst)
{
    const AttributeValueComparator comparator(Find("Status"), nullptr, true, false, "", "");
    EXPECT_TRUE(comparator(nullptr, notes[0]));
    EXPECT_FALSE(comparator(notes[0], nullptr));
    EXPECT_FALSE(comparator(static_cast<const Node*>(nullptr), nullptr));
    std::vector<Node*> withGap = {notes[3], nullptr, notes[2]};
    comparator.Sort(withGap);
    EXPECT_EQ(Names(withGap), "- n4 n3");
}

TEST_F(AttributeValueComparatorTest, ACopyOrdersLikeItsSourceAfterTheSourceIsGone)
{
    auto source = std::make_unique<AttributeValueComparator>(Find("Status"), Find("Rank"), false, true, "lowercase", "");
    const std::string expected = Sorted(*source, notes);
    const AttributeValueComparator copy(*source);
    source.reset();
    EXPECT_EQ(Sorted(copy, notes), expected);
}

TEST_F(AttributeValueComparatorTest, AKeyWhoseValuesMixKindsStillSortsEveryNote)
{
    notes[4]->Set("Status", Value::ForDate("2020-05-01"));
    notes[1]->Set("Status", Value::ForInt(7));
    const AttributeValueComparator comparator(Find("Status"), nullptr, false, false, "", "");
    std::vector<Node*> sorted = notes;
    comparator.Sort(sorted);
    std::vector<Node*> same = notes;
    std::sort(sorted.begin(), sorted.end());
    std::sort(same.begin(), same.end());
    EXPECT_EQ(sorted, same);
}

TEST_F(AttributeValueComparatorTest, TheTreeFormOrdersLikeTheNoteForm)
{
    const AttributeValueComparator comparator(Find("Rank"), Find("Status"), false, false, "", "");
    const TreeComparison& tree = comparator;
    for (Node* a : notes)
        for (Node* b : notes)
            EXPECT_EQ(tree(a, b), comparator(a, b)) << a->Name() << " " << b->Name();
}

} // namespace
