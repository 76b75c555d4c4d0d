/*
 * Checks the menus that list a note's links. A builder is given a menu and a note, Build fills the
 * menu, and the filled menu is read back as plain items whose title, tag, state and action are
 * compared at once. The tag of an item is what GetNode turns back into a note, so the tests check
 * both sides of that pairing. The last test fills a popup with link type names instead and looks
 * at their order and the one selected.
 */
#include "foundation/ui/SMenu.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/links/NodeLinks.h"
#include "model/links/ui/InboundLinkStubMenu.h"
#include "model/links/ui/OutboundLinkStubMenu.h"
#include "model/links/ui/OutlineLinkMenu.h"
#include "tests/model/links/NoteTreeFixture.h"
#include "tests/support/QtTestApp.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// What a user sees of one menu item, and what choosing it sends.
struct Item {
    std::string title;
    int64_t tag = 0;
    bool separator = false;
    bool enabled = true;
    std::string action;

    // Comparing all fields lets one check on a vector cover the number, order and content of the
    // items.
    bool operator==(const Item&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Item& item)
{
    return out << (item.separator ? "---" : item.title) << " #" << item.tag << (item.enabled ? "" : " off")
               << " " << item.action;
}

Item Entry(const std::string& title, int64_t tag, const std::string& action)
{
    return {title, tag, false, true, action};
}

Item Separator() { return {"", 0, true, true, ""}; }

// A document with notes in containers, a context menu to fill, and a way to
// read the filled menu back.
//   root: Home (note, sibling), Far (b, b), top, web
class LinkMenusTest : public NoteTreeTest {
protected:
    // Qt needs its application object before any widget, and this runs before the first fixture
    // makes a QMenu.
    static void SetUpTestSuite() { EnsureQtApp(); }

    LinkMenusTest() : menu(new QMenu)
    {
        home = Make("Home");
        note = Make("note", home);
        sibling = Make("sibling", home);
        far = Make("Far");
        // Two notes share a name and a container, so their menu titles are the same and the tag
        // has to tell them apart.
        b1 = Make("b", far);
        b2 = Make("b", far);
        top = Make("top");
        web = Make("web");
    }

    static Link* Connect(Node* source, Node* destination, const char* type = "")
    {
        return NodeLinks(source).CreateLink(source, destination, type);
    }

    static Link* ConnectWeb(Node* source, Node* destination)
    {
        LinkRecord record(source, destination);
        record.sourceStart = 0;
        record.sourceLength = 1;
        record.url = "https://example.org/";
        Link* link = record.CreateLink();
        // The menus leave web links out, so a record that made another kind of link would upset
        // the tests that use this.
        EXPECT_TRUE(link && link->IsWebLink());
        return link;
    }

    std::vector<Item> Items() const
    {
        std::vector<Item> items;
        for (QAction* action : menu.GetMenu()->actions()) {
            if (action->isSeparator()) {
                // The separator is pushed with fixed values, and it has to be pushed: the number
                // of items so far is also the position that GetString reads below.
                items.push_back(Separator());
                continue;
            }
            items.push_back(
                {menu.GetString(static_cast<int>(items.size())), action->data().toLongLong(), false,
                    action->isEnabled(), action->property(SMenu::kActionProperty).toString().toStdString()});
        }
        return items;
    }

    bool Autoenables() const { return menu.GetMenu()->property(SMenu::kAutoenablesProperty).toBool(); }

    ContextualMenu menu;
    Node* home;
    Node* note;
    Node* sibling;
    Node* far;
    Node* b1;
    Node* b2;
    Node* top;
    Node* web;
};

TEST_F(LinkMenusTest, OutboundStubsListNotesOutsideTheContainer)
{
    Connect(note, b1);
    // sibling shares note's container Home and is left out. The web link is left out too and takes
    // no tag, so the tags run 0, 1, 2.
    Connect(note, sibling);
    Connect(note, b2);
    ConnectWeb(note, web);
    Connect(note, top);
    menu.Add("stale");

    OutboundLinkStubMenu stubs(&menu, note);
    stubs.Build();
    const char* action = OutboundLinkStubMenu::kAction;
    // Same titles stay apart; a note in the root container goes by its own name.
    EXPECT_EQ(Items(),
        (std::vector<Item>{
            Entry("Far : b", 0, action), Entry("Far : b", 1, action), Entry("top", 2, action)}));
    EXPECT_FALSE(Autoenables());
    EXPECT_EQ(stubs.GetNode(0), b1);
    EXPECT_EQ(stubs.GetNode(1), b2);
    EXPECT_EQ(stubs.GetNode(2), top);
    for (int64_t tag : {-1, 3, 100})
        EXPECT_EQ(stubs.GetNode(tag), nullptr) << tag;
}

TEST_F(LinkMenusTest, InboundStubsListTheSourcesOutsideTheContainer)
{
    Connect(b2, note);
    Connect(sibling, note);
    // top links to note twice, once as "prototype", but is expected as a single item with a single
    // tag.
    Connect(top, note, "prototype");
    Connect(top, note);

    InboundLinkStubMenu stubs(&menu, note);
    stubs.Build();
    const char* action = InboundLinkStubMenu::kAction;
    EXPECT_EQ(Items(), (std::vector<Item>{Entry("Far : b", 0, action), Entry("top", 1, action)}));
    EXPECT_EQ(stubs.GetNode(0), b2);
    EXPECT_EQ(stubs.GetNode(1), top);
    EXPECT_EQ(stubs.GetNode(2), nullptr);
    EXPECT_EQ(stubs.GetNode(-1), nullptr);
}

TEST_F(LinkMenusTest, TheOutlineMenuListsBothWaysAroundASeparator)
{
    ConnectWeb(note, web);
    Connect(note, b1);
    Connect(note, top);
    Connect(top, note);

    OutlineLinkMenu outline(&menu, note);
    outline.Build();
    const char* action = OutlineLinkMenu::kAction;
    // The web link keeps its place in the tags though it has no item.
    EXPECT_EQ(Items(),
        (std::vector<Item>{
            Entry("b", 1, action), Entry("top", 2, action), Separator(), Entry("\u279Btop", 3, action)}));
    EXPECT_EQ(outline.GetNode(1), b1);
    EXPECT_EQ(outline.GetNode(2), top);
    EXPECT_EQ(outline.GetNode(3), top);
    EXPECT_EQ(outline.GetNode(4), nullptr);
    EXPECT_EQ(outline.GetNode(-1), nullptr);
}

TEST_F(LinkMenusTest, ANoteWithoutLinksGivesEmptyMenus)
{
    OutboundLinkStubMenu outbound(&menu, note);
    outbound.Build();
    EXPECT_TRUE(Items().empty());
    InboundLinkStubMenu inbound(&menu, note);
    inbound.Build();
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(inbound.GetNode(0), nullptr);
    OutlineLinkMenu outline(&menu, note);
    outline.Build();
    // The outline menu puts in its separator even with nothing on either side.
    EXPECT_EQ(Items(), std::vector<Item>{Separator()});
    EXPECT_EQ(outline.GetNode(0), nullptr);
}

TEST_F(LinkMenusTest, WithoutAMenuNothingIsListed)
{
    Connect(note, top);
    OutboundLinkStubMenu stubs(nullptr, note);
    stubs.Build();
    // note does have a link, so null here means that Build listed nothing without a menu.
    EXPECT_EQ(stubs.GetNode(0), nullptr);
    OutlineLinkMenu outline(nullptr, note);
    outline.Build();
    EXPECT_EQ(outline.GetNode(0), nullptr);
}

TEST_F(LinkMenusTest, TheTypeMenuSelectsTheCurrentName)
{
    LinkTypes types;
    for (const char* name : {"cites", "Zeta", "*untitled"})
        types.Add(LinkType::ForName(name));
    QWidget window;
    auto* popup = new QComboBox(&window);
    popup->addItem("stale");
    struct Case {
        const char* current;
        int selected;
    };
    // The order is by character code, '*' before 'Z' before 'c', so capitals come before small
    // letters. A name not in the list selects the first item.
    const Case cases[] = {{"cites", 2}, {"Zeta", 1}, {"unknown", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        types.BuildMenu(popup, c.current);
        // The count stays 3 from case to case because BuildMenu empties the popup first, "stale"
        // included.
        ASSERT_EQ(popup->count(), 3);
        EXPECT_EQ(popup->itemText(0).toStdString(), "*untitled");
        EXPECT_EQ(popup->itemText(1).toStdString(), "Zeta");
        EXPECT_EQ(popup->itemText(2).toStdString(), "cites");
        EXPECT_EQ(popup->currentIndex(), c.selected);
    }
    // A null popup or menu is accepted; the casts choose the overload.
    types.BuildMenu(static_cast<QComboBox*>(nullptr), "cites");
    types.BuildMenu(static_cast<SMenu*>(nullptr), "cites");
}

} // namespace
