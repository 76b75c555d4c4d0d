/*
 * Checks JsonValue as an editable tree: members keep their insertion order, operations on the
 * wrong kind do nothing, and copies share no state. Trees are built with the factory functions,
 * changed through the pointers that Set, Find and At return, and mostly compared by their compact
 * JSON text, which shows order as well as content. The last test builds a tree far deeper than
 * recursion could handle and puts it through copying, comparing, writing and destruction.
 */
#include "foundation/json/JsonValue.h"
#include "foundation/json/JsonWriter.h"
#include "foundation/scan/Concat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Compact(const JsonValue& value) { return JsonWriter::Write(value); }

// The members are added in the order listed, which the order and equality tests rely on.
JsonValue Object(std::initializer_list<std::pair<const char*, int64_t>> members)
{
    JsonValue object = JsonValue::MakeObject();
    for (const auto& [key, value] : members)
        object.Set(key, JsonValue::Integer(value));
    return object;
}

TEST(JsonValue, ObjectMembersKeepInsertionOrder)
{
    JsonValue object = Object({{"b", 1}, {"a", 2}, {"c", 3}});
    // The member comes back as stored, whether it replaced one or was added.
    EXPECT_EQ(object.Set("a", JsonValue::String("x")), object.Find("a"));
    // Set returns the stored member, so a nested object can be filled in place after it has been
    // added.
    JsonValue* added = object.Set("new", JsonValue::MakeObject());
    ASSERT_EQ(added, object.Find("new"));
    EXPECT_NE(added->Set("inner", JsonValue()), nullptr);
    EXPECT_EQ(Compact(object), R"({"b":1,"a":"x","c":3,"new":{"inner":null}})");
    EXPECT_TRUE(object.Erase("new"));
    EXPECT_EQ(Compact(object), R"({"b":1,"a":"x","c":3})");
    EXPECT_TRUE(object.Erase("b"));
    EXPECT_FALSE(object.Erase("b"));
    EXPECT_EQ(Compact(object), R"({"a":"x","c":3})");
    ASSERT_NE(object.Find("c"), nullptr);
    EXPECT_EQ(object.Find("c")->AsInteger(), 3);
    EXPECT_EQ(object.Find("C"), nullptr);
    // The member c is an integer, so this call changes nothing, and the size below confirms that
    // the outer object did not gain a member either.
    object.Find("c")->Set("ignored", JsonValue());
    EXPECT_EQ(object.size(), 2u);
}

TEST(JsonValue, WrongKindsChangeNothingAndReadAsDefaults)
{
    JsonValue text = JsonValue::String("s");
    // On anything but an object Set returns null, so its result must be checked before use when
    // the kind is not certain.
    EXPECT_EQ(text.Set("k", JsonValue()), nullptr);
    EXPECT_FALSE(text.Append(JsonValue()));
    EXPECT_FALSE(text.Erase("k"));
    EXPECT_EQ(text, JsonValue::String("s"));
    EXPECT_EQ(text.At(0), nullptr);
    EXPECT_EQ(text.Find("k"), nullptr);
    EXPECT_EQ(text.size(), 0u);
    EXPECT_FALSE(text.AsBoolean());
    EXPECT_EQ(text.AsDouble(), 0);
    // A fraction is not truncated to 2 but read as the default 0. The other direction does
    // convert: the integer 7 reads as 7.0.
    EXPECT_EQ(JsonValue::Number(2.5).AsInteger(), 0);
    EXPECT_EQ(JsonValue::Integer(7).AsDouble(), 7);
    EXPECT_EQ(JsonValue::Integer(7).AsString(), "");

    JsonValue array = JsonValue::MakeArray();
    EXPECT_TRUE(array.Append(JsonValue::Boolean(true)));
    ASSERT_NE(array.At(0), nullptr);
    EXPECT_TRUE(array.At(0)->AsBoolean());
    EXPECT_EQ(array.At(1), nullptr);
}

TEST(JsonValue, MadeObjectKeepsLastValueOfARepeatedKeyAtItsFirstPlace)
{
    // The second a overwrites the first one's value but not its position, giving a = 3 ahead of b.
    JsonValue::Object few
        = {{"a", JsonValue::Integer(1)}, {"b", JsonValue::Integer(2)}, {"a", JsonValue::Integer(3)}};
    EXPECT_EQ(Compact(JsonValue::MakeObject(few)), R"({"a":3,"b":2})");

    // Enough members for the sorting path.
    JsonValue::Object many;
    std::string expected = "{";
    // Keys k0 to k19 occur twice, first with values 0 to 19 and then with 20 to 39. The later
    // value wins, so k0 ends as 20 and k19 as 39, still in the order of their first appearance.
    for (int i = 0; i < 40; ++i) {
        many.emplace_back(Concat({"k", std::to_string(i % 20)}), JsonValue::Integer(i));
        if (i < 20)
            expected += (i > 0 ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i + 20);
    }
    EXPECT_EQ(Compact(JsonValue::MakeObject(many)), expected + "}");
}

TEST(JsonValue, CopiesAreIndependent)
{
    JsonValue original = JsonValue::MakeObject();
    original.Set("list", JsonValue::MakeArray({JsonValue::Integer(1), Object({{"x", 2}})}));
    JsonValue copy = original;
    EXPECT_EQ(copy, original);
    // Changes the copy two levels down, where a shallow copy would have altered the original as
    // well.
    copy.Find("list")->At(1)->Set("x", JsonValue::Integer(9));
    copy.Find("list")->Append(JsonValue());
    EXPECT_EQ(Compact(original), R"({"list":[1,{"x":2}]})");
    EXPECT_EQ(Compact(copy), R"({"list":[1,{"x":9},null]})");

    copy = original;
    EXPECT_EQ(copy, original);
}

TEST(JsonValue, TakesOverItsOwnPart)
{
    JsonValue value
        = JsonValue::MakeArray({JsonValue::MakeArray({Object({{"deep", 1}})}), JsonValue::Integer(2)});
    // The right side is owned by the value being assigned to, so it must be detached before the
    // old tree is released. The outer array becomes its first element, and the copy below then
    // does the same one level further in.
    value = std::move(*value.At(0));
    EXPECT_EQ(Compact(value), R"([{"deep":1}])");
    value = *value.At(0);
    EXPECT_EQ(Compact(value), R"({"deep":1})");
}

TEST(JsonValue, EqualityLooksAtIntegersAndOrder)
{
    // An integer and a double differ even when they are numerically equal, and the order of
    // members counts. Zero and negative zero compare equal, as doubles do.
    EXPECT_NE(JsonValue::Integer(3), JsonValue::Number(3.0));
    EXPECT_EQ(JsonValue::Number(0.0), JsonValue::Number(-0.0));
    EXPECT_NE(JsonValue(), JsonValue::Boolean(false));
    EXPECT_NE(Object({{"a", 1}, {"b", 2}}), Object({{"b", 2}, {"a", 1}}));
    EXPECT_NE(JsonValue::MakeArray({JsonValue::Integer(1)}), JsonValue::MakeArray());
    EXPECT_NE(JsonValue::String("a"), JsonValue::String("b"));
}

// A value nested this deep would overflow the stack of any walk that recursed.
constexpr int kCodeDepth = 100000;

TEST(JsonValue, DeepValuesMadeByCodeCopyCompareWriteAndDestroy)
{
    JsonValue deep = JsonValue::Integer(1);
    // Even steps wrap the value in an object and odd steps in an array, so the outermost layer,
    // from step 99999, is an array.
    for (int i = 0; i < kCodeDepth; ++i) {
        JsonValue wrapper = i % 2 ? JsonValue::MakeArray() : JsonValue::MakeObject();
        if (i % 2)
            wrapper.Append(std::move(deep));
        else
            wrapper.Set("k", std::move(deep));
        deep = std::move(wrapper);
    }
    JsonValue copy = deep;
    EXPECT_EQ(copy, deep);
    const std::string text = JsonWriter::Write(copy);
    // Half of the layers add two brackets and half add the six characters {"k":}, so 50000 * 8
    // plus the innermost digit makes 400001.
    EXPECT_EQ(text.size(), static_cast<size_t>(kCodeDepth / 2 * (2 + 6)) + 1);
    EXPECT_EQ(text.substr(0, 9), R"([{"k":[{")");
    JsonValue replaced = copy;
    // Assigning over the deep tree forces its release inside the assignment, not just at the end
    // of the scope.
    replaced = JsonValue();
    EXPECT_TRUE(replaced.IsNull());
}

} // namespace
