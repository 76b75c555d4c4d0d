#include "model/links/HTPath.h"

#include "language/core/MatchList.h"
#include "model/notes/Node.h"
#include "tests/model/links/NoteTreeFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// root ─ A ─ B ─ C
//        │   └ X (a)
//        └ D ─ X (d)
//            └ E
class HTPathTest : public NoteTreeTest {
protected:
    HTPathTest()
    {
        notes["root"] = Root();
        notes["A"] = Make("A");
        notes["B"] = Make("B", notes["A"]);
        notes["C"] = Make("C", notes["B"]);
        notes["Xa"] = Make("X", notes["A"]);
        notes["D"] = Make("D");
        notes["Xd"] = Make("X", notes["D"]);
        notes["E"] = Make("E", notes["D"]);
    }

    // The label of a note of the tree, "none" for none.
    std::string Label(const Node* note) const
    {
        for (const auto& [label, known] : notes)
            if (known == note)
                return label;
        return note ? "other" : "none";
    }

    std::map<std::string, Node*> notes;
};

TEST_F(HTPathTest, GetResolvesPathsAndNamesFromTheContext)
{
    struct Case {
        const char* context;
        const char* address;
        const char* expected;
    };
    const Case cases[] = {
        {"E", "/A", "A"},
        {"E", "/A/B/C", "C"},
        {"root", "A", "A"},
        {"A", "B/C", "C"},
        {"A", "../D/E", "E"},
        {"A", "./B", "B"},
        {"B", "..", "A"},
        {"A", "..", "root"},
        {"root", "..", "none"},
        {"C", ".", "C"},
        {"A", "B//C", "B"},
        {"E", "  /A/B \n", "B"},
        // A plain name is found anywhere, a child of the context first.
        {"E", "C", "C"},
        {"D", "X", "Xd"},
        {"root", "X", "Xa"},
        // An absolute path that does not resolve is never looked up by name.
        {"E", "/C", "none"},
        {"E", "/A/Missing", "none"},
        {"E", "Missing", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.context) + " " + c.address);
        EXPECT_EQ(Label(HTPath(c.address).Get(notes.at(c.context))), c.expected);
    }
}

TEST_F(HTPathTest, GetAnswersNoneWithoutAContext)
{
    MatchList matches;
    EXPECT_EQ(HTPath("/A").Get(nullptr), nullptr);
    EXPECT_EQ(HTPath::Get(nullptr, "A", matches), nullptr);
    EXPECT_TRUE(HTPath::All(nullptr, "A", matches).empty());
}

TEST_F(HTPathTest, AVariableOfTheAddressesNameHoldsTheAddress)
{
    MatchList matches;
    matches.Bind("target", "/D/E", MatchList::kUntyped);
    EXPECT_EQ(HTPath::Get(notes["A"], "target", matches), notes["E"]);
}

TEST_F(HTPathTest, AllAnswersTheOneNoteTheAddressNames)
{
    MatchList matches;
    const NodeVector found = HTPath::All(notes["E"], "/A/B", matches);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.First(), notes["B"]);
    EXPECT_TRUE(HTPath::All(notes["E"], "/A/Missing", matches).empty());
}

TEST_F(HTPathTest, CreateAnswersAnExistingNoteAndMakesNothing)
{
    const int64_t before = NoteCount();
    EXPECT_EQ(HTPath("/A/B/C").Create(notes["E"]), notes["C"]);
    // A plain name some note already bears answers that note, not a new child.
    EXPECT_EQ(HTPath("C").Create(notes["E"]), notes["C"]);
    EXPECT_EQ(NoteCount(), before);
}

TEST_F(HTPathTest, CreateMakesEveryMissingStepAfterTheLastChild)
{
    const int64_t before = NoteCount();
    Node* made = HTPath("/A/M/N").Create(notes["E"]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "N");
    Node* middle = made->Father();
    EXPECT_EQ(middle->Name(), "M");
    EXPECT_EQ(middle->Father(), notes["A"]);
    EXPECT_EQ(notes["A"]->YoungestSon(), middle);
    EXPECT_EQ(NoteCount(), before + 2);
    EXPECT_EQ(HTPath("/A/M/N").Get(notes["root"]), made);
}

TEST_F(HTPathTest, CreateMakesARelativePathBelowTheContext)
{
    Node* made = HTPath("New/Deeper").Create(notes["D"]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Father()->Father(), notes["D"]);
}

} // namespace
