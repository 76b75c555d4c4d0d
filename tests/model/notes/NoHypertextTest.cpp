/*
 * Exercises NoHypertext, a real object that stands in where there is no document. It has a root
 * note and preferences, yet facades over it call it invalid and give mostly the same defaults as
 * for a null pointer. Writes to its notes, settings and colours are dropped, and so is an attempt
 * to attach a document object. The tests that write use a document of their own, so the shared one
 * is not touched.
 */
#include "tests/model/notes/NotesFixture.h"

#include "app/preferences/Prefs.h"
#include "graphics/Colors.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/NoHypertext.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/SelectionPolicy.h"

#include <boost/make_shared.hpp>

namespace {

TEST(NoHypertextTest, OneSharedNullDocument)
{
    EXPECT_EQ(NoHypertext::Get(), NoHypertext::Get());
    EXPECT_EQ(HypertextFacade::NoHypertext(), NoHypertext::Get());
}

TEST(NoHypertextTest, FacadesOverItAnswerTheirDefaults)
{
    const HypertextFacade facade(NoHypertext::Get());
    int visits = 0;
    facade.Apply([&visits](Node*) { ++visits; });
    EXPECT_FALSE(facade.Valid());
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(facade.GetDocument(), nullptr);
    EXPECT_TRUE(facade.IsClosing());
    EXPECT_EQ(facade.CellCount(), 0);
    EXPECT_FALSE(facade.CanEdit());
    EXPECT_EQ(&facade.GetColorTable(), &Colors::NoColors());
    // Only the answers that need no usable document reach its empty tree.
    ASSERT_NE(facade.Root(), nullptr);
    // Nodes reaches the tree and finds the root alone, while CellCount above is guarded and
    // answers 0 for the same tree.
    EXPECT_EQ(facade.Nodes().GetCount(), 1);
    EXPECT_EQ(facade.GetPreferences(), NoHypertext::Get()->GetPreferences());
}

TEST(NoHypertextTest, WritesThroughTheFacadesAreIgnored)
{
    NoHypertext document;
    const HypertextFacade facade(&document);
    NodeFacade root(facade.Root());
    const std::string name = document.Root()->Name();
    root.SetString("Name", "changed");
    EXPECT_EQ(document.Root()->Name(), name);

    // Writing the opposite of the present value makes sure that a write which got through would be
    // seen, whatever the default is.
    const bool zoom = document.GetPreferences()->ShouldAllowMapZoom();
    facade.AllowMapZoom(!zoom);
    facade.SetHiddenTabBar(true);
    facade.DontRename(false);
    // A name no colour scheme defines, so only the ignored write could add it.
    facade.GetColorTable().Add("sea", PColor(1, 1, 1), false);
    EXPECT_EQ(document.GetPreferences()->ShouldAllowMapZoom(), zoom);
    EXPECT_EQ(document.GetPreferences()->hiddenTabBar, 0);
    // The call above asked for false, but the answer stays true, as it is for a missing document.
    EXPECT_TRUE(facade.DontRename());
    EXPECT_FALSE(document.GetColorTable().Has("sea"));

    // A real object is offered here, so the null afterwards shows that it was refused and not just
    // that none was set.
    document.SetDocument(boost::make_shared<FakeVylDocument>());
    EXPECT_EQ(document.GetDocument(), nullptr);
}

TEST(NoHypertextTest, ItsSelectionNeverHoldsANote)
{
    NoHypertext document;
    SelectionPolicy* selection = document.Selection();
    selection->SetSelection(document.Root(), false);
    EXPECT_EQ(selection->SelectionCount(), 0);
    EXPECT_FALSE(selection->IsSelected(document.Root()));
    EXPECT_EQ(selection->GetSelectedCell(), nullptr);
    // The two direction flags are kept even here, unlike the selected notes, and both can be true
    // at once.
    selection->IsSelectingUp(true);
    selection->IsSelectingDown(true);
    EXPECT_TRUE(selection->IsSelectingUp());
    EXPECT_TRUE(selection->IsSelectingDown());
}

} // namespace
