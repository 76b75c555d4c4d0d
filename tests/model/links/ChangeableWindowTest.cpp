/*
 * Checks that a window owning an adapter takes it off its document's view list before the adapter
 * is destroyed, both when another adapter replaces it and when the window itself goes. The
 * document would otherwise keep a pointer to a destroyed view. Registering is left to the caller,
 * which calls AddView itself.
 */
#include "model/links/ChangeableWindow.h"

#include "tests/model/links/ChangeFixture.h"
#include "tests/model/links/RecordingView.h"

#include <memory>

namespace {

TEST(ChangeableWindowTest, UnregistersItsAdapterFromItsDocumentBeforeLettingItGo)
{
    const auto object = boost::make_shared<RecordingView>();
    const auto first = boost::make_shared<FakeVylDocument>();
    const auto second = boost::make_shared<FakeVylDocument>();
    auto adapter = std::make_unique<ChangeableView>(object);
    ChangeableView* const registered = adapter.get();
    first->AddView(registered);
    {
        ChangeableWindow window;
        window.SetChangeable(std::move(adapter), first);
        EXPECT_EQ(window.GetChangeable(), registered);

        auto replacement = std::make_unique<ChangeableView>(object);
        ChangeableView* const next = replacement.get();
        second->AddView(next);
        window.SetChangeable(std::move(replacement), second);
        EXPECT_TRUE(first->views.empty());
        EXPECT_TRUE(second->views.Has(next));
        EXPECT_EQ(window.GetDocument(), second);
    }
    EXPECT_TRUE(second->views.empty());
}

TEST(ChangeableWindowTest, ADocumentAlreadyGoneIsNotTold)
{
    ChangeableWindow window;
    {
        // The document dies with this block while the window still has its adapter, so replacing
        // the adapter afterwards must work with no document to tell.
        const auto document = boost::make_shared<FakeVylDocument>();
        window.SetChangeable(std::make_unique<ChangeableView>(boost::make_shared<RecordingView>()), document);
    }
    EXPECT_FALSE(window.GetDocument());
    window.SetChangeable(nullptr, nullptr);
    EXPECT_EQ(window.GetChangeable(), nullptr);
}

} // namespace
