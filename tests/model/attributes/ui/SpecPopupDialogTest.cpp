/*
 * Sets a dialog's popup from a boolean attribute of a prototype note, through
 * NodeSpec::AdaptPopupToPrototype. The fixture registers one two-row popup with the dialog under
 * an item number; the call looks at the prototype's value, writes it to a text and selects the
 * matching row. Both outputs are checked, also for an item without a popup and for a null
 * prototype.
 */
#include "model/attributes/ui/SpecPopupDialog.h"
#include "foundation/ui/SMenu.h"
#include "model/attributes/NodeSpec.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/FakeVylDocument.h"
#include "tests/support/QtTestApp.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SpecPopupDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }
    SpecPopupDialogTest() : popup(new QComboBox)
    {
        document->SetDocument(object);
        // Row order matters: "off" is row 0 and "on" row 1, matching the boolean's value.
        popup.Add("off");
        popup.Add("on");
        popup.SetCurrentItem(0);
        dialog.SetPopup(kLockItem, &popup);
    }
    ~SpecPopupDialogTest() override
    {
        // Queued work runs once with the document alive and once after it has gone.
        platform::MainQueue::RunPending();
        document.reset();
        platform::MainQueue::RunPending();
    }

    static constexpr int kLockItem = 3;
    boost::shared_ptr<FakeVylDocument> object{new FakeVylDocument()};
    std::unique_ptr<Hypertext> document{new Hypertext()};
    // Declared before the dialog, which is given its address, so it is destroyed after it.
    SMenu popup;
    SpecPopupDialog dialog;
};

TEST_F(SpecPopupDialogTest, ThePopupShowsThePrototypesChoice)
{
    Node* prototype = Node::Create("Task", document->Root(), nullptr, 0, 0);
    const NodeSpec spec;
    struct Case {
        bool lock;
        int item;
        int shown;
    };
    const Case cases[] = {
        {true, kLockItem, 1},
        {false, kLockItem, 0},
        // An item without a popup leaves the popup as it was.
        {true, kLockItem + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item * 10 + c.lock);
        // Each case starts from "off", so the last one can show that nothing moved.
        popup.SetCurrentItem(0);
        prototype->SetBoolean("Lock", c.lock);
        std::string text;
        spec.AdaptPopupToPrototype(&dialog, prototype, "Lock", text, c.item);
        // The text is one character with the value 0 or 1, not the digit. The text is filled even
        // when the item has no popup.
        EXPECT_EQ(text, std::string(1, static_cast<char>(c.lock)));
        EXPECT_EQ(popup.GetCurrentItem(), c.shown);
    }
}

TEST_F(SpecPopupDialogTest, WithoutAPrototypeThePopupKeepsItsChoice)
{
    // Starts at "on", so a reset to the first row would show.
    popup.SetCurrentItem(1);
    std::string text = "kept";
    NodeSpec().AdaptPopupToPrototype(&dialog, nullptr, "Lock", text, kLockItem);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(popup.GetCurrentItem(), 1);
}

} // namespace
