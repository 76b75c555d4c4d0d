/*
 * Fills change dockets by hand and reads them back: which notes have entries, with which facets,
 * and what counts as a modification. A docket keeps one entry per note and merges later facets
 * into it; Remove, clear and Take end entries, and WillClose makes the docket answer as if empty.
 * The notes are made without a document, and no views or queues are involved. Tables name notes by
 * index, with -1 for the null note, which can have an entry of its own.
 */
#include "model/links/ChangeDocket.h"

#include "model/links/ChangeFacets.h"
#include "model/notes/Node.h"
#include "model/notes/NodeSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ChangeFacet;

// Three notes without a document; their identifiers come out in the order made.
class ChangeDocketTest : public testing::Test {
protected:
    const Node* Note(int index) const { return index < 0 ? nullptr : notes[index].get(); }

    std::vector<const Node*> Nodes(const std::vector<int>& indices) const
    {
        std::vector<const Node*> result;
        for (int index : indices) {
            result.push_back(Note(index));
        }
        return result;
    }

    static std::vector<const Node*> Changed(const ChangeDocket& docket)
    {
        // Kept in a local so that begin and end belong to the same set.
        const NodeSet changed = docket.ChangedNodes();
        return std::vector<const Node*>(changed.begin(), changed.end());
    }

    std::unique_ptr<Node> notes[3]
        = {std::make_unique<Node>(), std::make_unique<Node>(), std::make_unique<Node>()};
};

TEST_F(ChangeDocketTest, AnswersFromTheFacetsReported)
{
    struct Report {
        int note; // -1: the null note
        uint64_t facets;
    };
    struct Case {
        const char* name;
        std::vector<Report> reports;
        bool empty;
        bool modified;
        bool selection;
        std::vector<int> changed;
    };
    // An entry and an edit are different things: facets 0 or a selection make an entry, yet the
    // docket is not modified. A deleted note keeps its facets for HasChange but is left out of the
    // changed nodes. The null note's kNote counts as a modification although there is no node to
    // list.
    const Case cases[] = {
        {"nothing", {}, true, false, false, {}},
        {"facets 0 still make an entry", {{0, 0}}, false, false, false, {0}},
        {"selection alone is no edit", {{0, kSelection}, {1, kSelection}}, false, false, true, {0, 1}},
        {"a deleted note is no changed note", {{0, kDeleted | kSelection}, {1, kNote}}, false, true, true,
            {1}},
        {"the null note carries an entry", {{-1, kNote}}, false, true, false, {}},
        {"reports accumulate", {{2, kNote}, {2, kMoved}, {2, kSelection}}, false, true, true, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeDocket docket;
        for (const Report& report : c.reports) {
            docket.Add(Note(report.note), report.facets);
        }
        EXPECT_EQ(docket.empty(), c.empty);
        EXPECT_EQ(docket.IsModified(), c.modified);
        EXPECT_EQ(docket.HasChange(kSelection), c.selection);
        // No case reports kTime, so this catches an answer given for the wrong facet.
        EXPECT_FALSE(docket.HasChange(kTime));
        EXPECT_EQ(Changed(docket), Nodes(c.changed));
    }
}

TEST_F(ChangeDocketTest, EntriesComeInIdentifierOrderWithTheNullNoteFirst)
{
    ChangeDocket docket;
    // Five reports in mixed order make four entries, since the two for note 0 merge into kMoved |
    // kNote. Note 1 is reported with facets 0 and still has its place in the order.
    docket.Add(Note(2), kNote);
    docket.Add(Note(0), kMoved);
    docket.Add(nullptr, kChildren);
    docket.Add(Note(1), 0);
    docket.Add(Note(0), kNote);
    const std::vector<ChangeDocket::Entry> entries = docket.Entries();
    ASSERT_EQ(entries.size(), 4u);
    const std::vector<const Node*> order{entries[0].node, entries[1].node, entries[2].node, entries[3].node};
    EXPECT_EQ(order, Nodes({-1, 0, 1, 2}));
    EXPECT_EQ(entries[1].facets, kMoved | kNote);
    EXPECT_EQ(entries[2].facets, 0u);
    EXPECT_TRUE(docket.HasChange(Note(0), kMoved));
    EXPECT_FALSE(docket.HasChange(Note(2), kMoved));
}

TEST_F(ChangeDocketTest, RemoveNeverTakesTheNullNotesEntry)
{
    ChangeDocket docket;
    docket.Add(nullptr, kNote);
    docket.Add(Note(0), kNote);
    // Has no effect, unlike the next call, which drops note 0. Note 1 has no entry, so removing it
    // changes nothing. The null note's entry goes only with clear.
    docket.Remove(nullptr);
    docket.Remove(Note(0));
    docket.Remove(Note(1));
    ASSERT_EQ(docket.Entries().size(), 1u);
    EXPECT_EQ(docket.Entries()[0].node, nullptr);
    docket.clear();
    EXPECT_TRUE(docket.empty());
}

TEST_F(ChangeDocketTest, AClosingDocketAnswersNothingAndItsCopyIsOpen)
{
    ChangeDocket docket;
    docket.Add(Note(0), kNote);
    docket.WillClose();
    // Comes after WillClose, so it is dropped.
    docket.Add(Note(1), kNote);
    EXPECT_TRUE(docket.empty());
    EXPECT_FALSE(docket.HasChange(kNote));
    EXPECT_FALSE(docket.HasChange(Note(0), kNote));
    EXPECT_FALSE(docket.IsModified());
    EXPECT_TRUE(docket.ChangedNodes().empty());
    EXPECT_TRUE(docket.Entries().empty());

    // The entry for note 0 was hidden, not deleted: the copy shows it, without note 1, and takes
    // new reports because the closing state is not copied.
    ChangeDocket copy(docket);
    EXPECT_FALSE(copy.IsClosing());
    EXPECT_EQ(Changed(copy), Nodes({0}));
    copy.Add(Note(2), kNote);
    EXPECT_TRUE(copy.HasChange(Note(2), kNote));
}

TEST_F(ChangeDocketTest, TakeMovesEveryEntryAndLeavesTheDocketEmpty)
{
    ChangeDocket docket;
    docket.Add(Note(0), kNote);
    docket.Add(Note(1), kLink);
    const boost::shared_ptr<ChangeDocket> taken = docket.Take();
    EXPECT_TRUE(docket.empty());
    EXPECT_EQ(Changed(*taken), Nodes({0, 1}));
    // The batch has its own entries by now, so a later report to the docket must not show up in
    // it.
    docket.Add(Note(2), kNote);
    EXPECT_EQ(Changed(*taken), Nodes({0, 1}));
}

// Reports for one note in a row share its entry; once the entry is gone (removed, cleared
// or taken away) the next report must make a new one, never write to the old.
TEST_F(ChangeDocketTest, AReportAfterTheEntryWentMakesANewOne)
{
    struct Case {
        const char* name;
        // Plain function pointers are enough, as the lambdas capture nothing. The last parameter
        // is there for "take", which keeps the batch alive for the final check.
        void (*drop)(ChangeDocket&, const Node*, boost::shared_ptr<ChangeDocket>&);
    };
    const Case cases[] = {
        {"remove",
            [](ChangeDocket& docket, const Node* note, boost::shared_ptr<ChangeDocket>&) {
                docket.Remove(note);
            }},
        {"clear",
            [](ChangeDocket& docket, const Node*, boost::shared_ptr<ChangeDocket>&) { docket.clear(); }},
        {"take",
            [](ChangeDocket& docket, const Node*, boost::shared_ptr<ChangeDocket>& taken) {
                taken = docket.Take();
            }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ChangeDocket docket;
        boost::shared_ptr<ChangeDocket> taken;
        // Two reports in a row for the same note, so the second goes into the entry the first one
        // made.
        docket.Add(Note(0), kNote);
        docket.Add(Note(0), kLink);
        EXPECT_TRUE(docket.HasChange(Note(0), kNote));
        EXPECT_TRUE(docket.HasChange(Note(0), kLink));
        test.drop(docket, Note(0), taken);
        docket.Add(Note(0), kMoved);
        ASSERT_EQ(docket.Entries().size(), 1u);
        // kMoved alone shows a fresh entry; one left over would still have kNote and kLink.
        EXPECT_EQ(docket.Entries()[0].facets, kMoved);
        // Null for "remove" and "clear". For "take", the new report must not have reached the
        // batch already handed out.
        if (taken) {
            EXPECT_FALSE(taken->HasChange(Note(0), kMoved));
        }
    }
}

TEST_F(ChangeDocketTest, TheNullDocketRecordsNothing)
{
    NoChangeDocket docket;
    docket.Add(Note(0), kNote);
    docket.Add(nullptr, kNote);
    // It says it is not empty although it has no entries, so empty() can't be used here to tell
    // whether something was recorded.
    EXPECT_FALSE(docket.empty());
    // With all bits set, the question covers every facet at once.
    EXPECT_FALSE(docket.HasChange(~uint64_t{0}));
    EXPECT_FALSE(docket.HasChange(Note(0), kNote));
    EXPECT_FALSE(docket.IsModified());
    EXPECT_TRUE(docket.ChangedNodes().empty());
    EXPECT_TRUE(docket.Entries().empty());
}

} // namespace
