/*
 * Checks how link elements become links in a document's store. Tests give notes chosen identities,
 * add elements to the fixture's section with AddLink, and call Build, which reads the whole
 * section into the document. The resulting links are then looked up by name or compared in store
 * order. Notes must have their identities before Build, because that is when the ends are looked
 * up; an element whose source cannot be found gives no link. One test leaves the builder aside and
 * queries the identity index directly.
 */
#include "model/links/VylLinkBuilder.h"

#include "foundation/xml/XMLItem.h"
#include "model/links/IndexedNodeVector.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/LinkManager.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeText.h"
#include "tests/model/links/NoteTreeFixture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <utility>

namespace {

constexpr const char* kOtherDocument = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

// A document with notes of chosen identities and a links section built in code, read as
// a document file's links would be.
class LinkBuilderTest : public NoteTreeTest {
protected:
    // The identity is set after the note is made, which lets a test give the same number, or the
    // same number and creator, to several notes.
    Node* MakeWithID(std::string_view name, uint32_t number, std::string_view creator)
    {
        Node* note = Make(name);
        note->SetID(number, creator);
        return note;
    }

    // A "link" element named for the case, from (number, creator) to (number, creator).
    XMLItem* AddLink(std::string_view name, uint32_t from, std::string_view fromCreator, uint32_t to,
        std::string_view toCreator, Attributes more = {})
    {
        XMLItem* element = section.AddChild("link");
        element->Set("name", std::string(name));
        element->Set("sourceid", std::to_string(from));
        element->Set("sourcecreator", std::string(fromCreator));
        element->Set("destid", std::to_string(to));
        element->Set("destcreator", std::string(toCreator));
        for (const auto& [attribute, value] : more)
            element->Set(attribute, value);
        return element;
    }

    // A new builder is made each time, but the store is not emptied, so calling this again on the
    // same section adds all its links a second time.
    void Build() { VylLinkBuilder(document.get()).MakeLinks(section); }

    // The document's links in store order.
    LinkBundle StoreLinks() const { return document->Links()->All(); }

    // The links by type name; a name that gave no link is absent.
    std::map<std::string, Link*> ByName() const
    {
        // A later link replaces an earlier one of the same name, so tests that use this map give
        // each element a name of its own.
        std::map<std::string, Link*> found;
        for (Link* link : StoreLinks())
            found[link->Name()] = link;
        return found;
    }

    // Elements collect here in the order they are added, and that is the order in which the links
    // are expected in the store.
    XMLItem section{"links"};
};

TEST_F(LinkBuilderTest, AnEmptySectionMakesNothing)
{
    Make("note");
    Build();
    EXPECT_EQ(StoreLinks().size(), 0u);
    // The reading state must have ended when MakeLinks returns, even if there was nothing to read.
    EXPECT_FALSE(document->IsBeingRead());
}

TEST_F(LinkBuilderTest, EndsAreFoundByNumberAndCreator)
{
    // Two notes hold number 7, so the number alone cannot pick the source.
    Node* ann7 = MakeWithID("ann 7", 7, "ann");
    Node* bob7 = MakeWithID("bob 7", 7, "bob");
    Node* ann8 = MakeWithID("ann 8", 8, "ann");
    Node* end = MakeWithID("end", 50, "ann");
    struct Case {
        const char* name;
        uint32_t number;
        const char* creator;
        // Null means that the element must give no link.
        Node* source;
    };
    // The creator must match exactly, case included, and an empty creator is no wildcard: 7 with
    // "Ann" or "" finds nothing although two notes carry that number.
    const Case cases[] = {
        {"creator matches", 7, "ann", ann7},
        {"creator decides", 7, "bob", bob7},
        {"next number", 8, "ann", ann8},
        {"unknown creator", 7, "cid", nullptr},
        {"creator case", 7, "Ann", nullptr},
        {"no creator", 7, "", nullptr},
        {"unknown number", 9, "ann", nullptr},
    };
    for (const Case& c : cases)
        AddLink(c.name, c.number, c.creator, 50, "ann");
    // The destination is matched as strictly as the source: 50 exists under ann, but 50 with bob
    // drops the whole link.
    AddLink("destination creator differs", 8, "ann", 50, "bob");
    Build();

    const std::map<std::string, Link*> links = ByName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = links.find(c.name);
        // An assertion, because a mismatch has to end the test before the iterator is dereferenced
        // below.
        ASSERT_EQ(found != links.end(), c.source != nullptr);
        if (c.source) {
            EXPECT_EQ(found->second->SourceNode(), c.source);
            EXPECT_EQ(found->second->DestNode(), end);
        }
    }
    EXPECT_EQ(links.count("destination creator differs"), 0u);
}

TEST_F(LinkBuilderTest, WebLinksPointAtTheRootAndNeedASpanInsideTheText)
{
    Node* page = MakeWithID("page", 1, "ann");
    // The elements name this note as their destination, yet their URL makes the links end at the
    // root instead.
    MakeWithID("elsewhere", 2, "ann");
    // Six UTF-16 units: the face takes two.
    NodeText(page).SetText("h\xF0\x9F\x98\x80llo");
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int64_t start;
        int64_t length;
        bool made;
    };
    // A span needs at least one unit, a start of zero or more, and an end no further than 6: 2 + 4
    // = 6 is accepted, while 1 + 6 = 7 is refused.
    const Case cases[] = {
        {"whole text", 0, 6, true},
        {"ends at the end", 2, 4, true},
        {"one unit", 5, 1, true},
        {"empty", 0, 0, false},
        {"empty at the end", 6, 0, false},
        {"one past the end", 1, 6, false},
        {"starts past the end", 7, 1, false},
        {"negative start", -1, 2, false},
        {"negative length", 3, -2, false},
        // In 32 bits the sum wraps below zero and would pass as inside the text.
        {"sum past the limit", 1, kMax, false},
        {"both at the limit", kMax, kMax, false},
    };
    for (const Case& c : cases)
        AddLink(c.name, 1, "ann", 2, "ann",
            {{"URL", "https://example.org/"}, {"sstart", std::to_string(c.start)}, {"slen", std::to_string(c.length)}});
    Build();

    const std::map<std::string, Link*> links = ByName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = links.find(c.name);
        ASSERT_EQ(found != links.end(), c.made);
        if (c.made) {
            EXPECT_EQ(found->second->DestNode(), Root());
            EXPECT_TRUE(found->second->IsWebLink());
        }
    }
}

TEST_F(LinkBuilderTest, ALinkIntoAnotherDocumentKeepsItsDestinationNumber)
{
    MakeWithID("here", 1, "ann");
    // The destination is not looked up here, because destDoc names another document. Naming that
    // document in sourceDoc as well does not stop the link from being made.
    AddLink("elsewhere", 1, "ann", 77, "ann", {{"destDoc", kOtherDocument}, {"sourceDoc", kOtherDocument}});
    // With no destDoc the number 77 has to be found in this document, and since no such note
    // exists there is no link.
    AddLink("nowhere", 1, "ann", 77, "ann");
    // A destination in another document does not excuse a missing source: number 5 finds no note,
    // so the element is dropped.
    AddLink("from nowhere", 5, "ann", 1, "ann", {{"destDoc", kOtherDocument}});
    Build();

    const std::map<std::string, Link*> links = ByName();
    // Asserted first because at() throws when the name is absent.
    ASSERT_EQ(links.count("elsewhere"), 1u);
    const Link* link = links.at("elsewhere");
    // With no note to point at, the number and the document identifier are what the link keeps of
    // its destination.
    EXPECT_EQ(link->DestNode(), nullptr);
    EXPECT_EQ(link->DestID(), 77u);
    EXPECT_EQ(link->DestDocument(), DocumentIdentifier::FromText(kOtherDocument));
    EXPECT_EQ(links.count("nowhere"), 0u);
    EXPECT_EQ(links.count("from nowhere"), 0u);
}

TEST_F(LinkBuilderTest, GuardCommentAndNumbersComeFromTheElement)
{
    MakeWithID("from", 3, "ann");
    MakeWithID("to", 4, "ann");
    AddLink("kept", 3, "ann", 4, "ann", {{"guard", "$Checked"}, {"comment", "see also"}});
    Build();
    const std::map<std::string, Link*> links = ByName();
    ASSERT_EQ(links.count("kept"), 1u);
    EXPECT_EQ(links.at("kept")->Guard(), "$Checked");
    EXPECT_EQ(links.at("kept")->Comment(), "see also");
    EXPECT_EQ(links.at("kept")->SourceID(), 3u);
    EXPECT_EQ(links.at("kept")->DestID(), 4u);
}

TEST_F(LinkBuilderTest, NotesSharingAnIdentityKeepTheOrderOfTheList)
{
    Node* first = MakeWithID("first", 7, "ann");
    Node* second = MakeWithID("second", 7, "ann");
    Node* other = MakeWithID("other", 7, "bob");
    NodeVector list;
    // The nulls at both ends must be passed over by the index. They are cast because a braced list
    // in a range-based for needs elements of one type, and a bare nullptr has its own.
    for (Node* note : {static_cast<Node*>(nullptr), second, other, first, static_cast<Node*>(nullptr)})
        list.push_back(note);
    const IndexedNodeVector index(list);
    // For equal identities the earlier place in the list wins: second is listed before first,
    // though it was made after it.
    EXPECT_EQ(index.Find(7, "ann"), second);
    EXPECT_EQ(index.Find(7, "bob"), other);
    EXPECT_EQ(index.Find(7, "cid"), nullptr);
    EXPECT_EQ(index.Find(6, "ann"), nullptr);
    EXPECT_EQ(IndexedNodeVector(NodeVector()).Find(7, "ann"), nullptr);
}

// A document object that starts to close once the document holds a number of links.
class ClosingDocument : public FakeVylDocument {
public:
    // The links are counted anew on each call, so the answer can turn true while the builder is
    // still working. The inherited closing flag is honoured as well.
    bool IsClosing() const override
    {
        return closing.load() || (hypertext && HypertextFacade(hypertext).LinkCount() >= closeAt);
    }

    // Not owned. While it is null only the closing flag decides.
    Hypertext* hypertext = nullptr;
    // At 0 a document with no links already counts as closing, so this has to be set before the
    // object is handed to the document.
    int64_t closeAt = 0;
};

TEST_F(LinkBuilderTest, ClosingMidwaySkipsTheRest)
{
    MakeWithID("a", 1, "ann");
    MakeWithID("b", 2, "ann");
    for (int i = 0; i < 10; ++i)
        AddLink("link " + std::to_string(i), 1, "ann", 2, "ann");
    const auto closing = boost::make_shared<ClosingDocument>();
    closing->hypertext = document.get();
    // Links 0 to 3 are made; from then on the count of 4 reads as closing, and the other six
    // elements are skipped.
    closing->closeAt = 4;
    document->SetDocument(closing);
    Build();
    // Raised out of reach so that the document no longer reads as closing during the checks below.
    closing->closeAt = std::numeric_limits<int64_t>::max();

    const LinkBundle made = StoreLinks();
    ASSERT_EQ(made.size(), 4u);
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->Name(), "link " + std::to_string(i));
    // Puts the fixture's own object back in place of the closing one.
    document->SetDocument(object);
}

TEST_F(LinkBuilderTest, LinksKeepFileOrderOnEveryRead)
{
    constexpr int kNotes = 40;
    constexpr int kElements = 1000;
    for (int i = 0; i < kNotes; ++i)
        MakeWithID("note " + std::to_string(i), static_cast<uint32_t>(100 + i), "ann");
    // Sources run through 100 to 139 and start again. Element 0 links 100 to 103, element 1 links
    // 101 to 110, and element 40 links 100 to 103 again, so elements 40 apart share both ends and
    // only the name tells them apart.
    for (int i = 0; i < kElements; ++i)
        AddLink("link " + std::to_string(i), static_cast<uint32_t>(100 + i % kNotes), "ann",
            static_cast<uint32_t>(100 + (i * 7 + 3) % kNotes), "ann");
    for (int read = 0; read < 3; ++read) {
        SCOPED_TRACE(read);
        Build();
        const LinkBundle made = StoreLinks();
        // Each read adds another 1000 links behind the earlier ones, so the block for read 2
        // covers places 2000 to 2999. The assertion also keeps the indexing below within the
        // bundle.
        ASSERT_EQ(made.size(), static_cast<size_t>(kElements) * (read + 1));
        // Mismatches are counted so that a wrong order is reported as one failure per read, not as
        // up to a thousand.
        int wrong = 0;
        for (int i = 0; i < kElements; ++i)
            if (made[static_cast<size_t>(read * kElements + i)]->Name() != "link " + std::to_string(i))
                ++wrong;
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_FALSE(document->IsBeingRead());
}

} // namespace
