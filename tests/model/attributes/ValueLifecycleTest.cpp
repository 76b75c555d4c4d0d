/*
 * Checks what cloning does to a value and which owner keeps the result alive. Three behaviours
 * appear: shared constants clone to themselves, private kinds clone to a new equal object, and
 * dates clone to the same object with a higher reference count. The tests tell them apart by
 * comparing raw pointers, then end owners one by one and read through those that remain.
 */
#include "model/attributes/DateValue.h"
#include "model/attributes/StValue.h"
#include "model/attributes/StringValue.h"
#include "model/attributes/Value.h"

#include "language/core/Action.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<const Value*> SharedValues()
{
    return {Value::True(), Value::False(), Value::Zero(), Value::One(), Value::Never(),
        Value::NullStringValue(), Value::LeftStringValue(), Value::CenterStringValue(),
        Value::RightStringValue()};
}

TEST(ValueLifecycle, SharedValuesCloneToThemselvesAndSurviveAnyNumberOfOwnersEnding)
{
    for (const Value* shared : SharedValues()) {
        const std::string text = shared->AsXML();
        SCOPED_TRACE(text);
        EXPECT_TRUE(shared->IsShared());
        // Each clone ends with its pass of the loop, so 2000 owners let go of the same object. The
        // text is read once more afterwards to show the constant is intact.
        for (int i = 0; i < 2000; ++i) {
            OwnedValue clone = shared->Clone();
            EXPECT_EQ(clone.get(), shared);
        }
        EXPECT_EQ(shared->AsXML(), text);
    }
}

TEST(ValueLifecycle, PrivateKindsCloneToEqualCopies)
{
    const char* const texts[]
        = {"words", "Rect[ 1234567.5 2 3 4]", "Long[ 7 ]", "Double[ 3.50 ]", "Color[ #ff0000"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        OwnedValue value(Value::Create(text));
        OwnedValue clone(value->Clone());
        EXPECT_NE(clone.get(), value.get());
        EXPECT_EQ(clone->AsXML(), value->AsXML());
        EXPECT_EQ(clone->compare(*value), 0);
    }
    OwnedValue tagged(Value::Create("Double[ 3.50 ]"));
    OwnedValue copy(tagged->Clone());
    // AsString returns the text the value was created from, while the clone prints its number
    // afresh. The loop above can compare AsXML because that form agrees for both.
    EXPECT_EQ(tagged->AsString(), "Double[ 3.50 ]");
    EXPECT_EQ(copy->AsString(), "3.5");
}

TEST(ValueLifecycle, DatesAreCountedAndTheLastOwnerDestroysThem)
{
    OwnedValue date = Value::ForDate(STime(1700000000.0));
    OwnedValue clone = date->Clone();
    EXPECT_EQ(clone.get(), date.get());
    // One reference belongs to date and one to clone, though both hold the same pointer.
    EXPECT_EQ(static_cast<DateValue*>(date.get())->ReferenceCount(), 2);
    const std::string stored = date->AsXML();
    date.reset();
    // The clone is still the caller's: reading it must not touch freed memory.
    EXPECT_EQ(clone->AsXML(), stored);
    EXPECT_EQ(static_cast<DateValue*>(clone.get())->ReferenceCount(), 1);
}

TEST(ValueLifecycle, ScopedCopyComparesAndLetsGoOfItsClone)
{
    OwnedValue date(Value::ForDate(STime(1700000000.0)));
    OwnedValue later(Value::ForDate(STime(1800000000.0)));
    {
        const StValue held(date.get(), nullptr);
        EXPECT_EQ(held.Get(), date.get());
        // The scoped copy holds its own clone, so the count is 2 inside the block and 1 after it.
        EXPECT_EQ(static_cast<DateValue*>(date.get())->ReferenceCount(), 2);
        EXPECT_EQ(held.compare(*later), -1);
    }
    EXPECT_EQ(static_cast<DateValue*>(date.get())->ReferenceCount(), 1);
    const StValue empty(nullptr, nullptr);
    // With no value held there is nothing to order, and the result is 0.
    EXPECT_EQ(empty.compare(*later), 0);
}

TEST(ValueLifecycle, ClonedTextSharesItsParsedActionAndOutlivesTheOriginal)
{
    OwnedValue original = Value::ForString("$Color=\"red\"");
    const boost::shared_ptr<Action> action = original->AsAgentAction(nullptr);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(original->AsAgentAction(nullptr), action);
    OwnedValue clone(original->Clone());
    original.reset();
    // The original is gone, so this same action can only come through the clone.
    EXPECT_EQ(clone->AsAgentAction(nullptr), action);
    EXPECT_GE(action.use_count(), 2);
}

TEST(ValueLifecycle, OnlyTextKindsHaveAgentActions)
{
    OwnedValue number(Value::ForInt(5));
    EXPECT_EQ(number->AsAgentAction(nullptr), nullptr);
    EXPECT_EQ(number->EvaluateFor(nullptr), "");
}

} // namespace
