/*
 * Checks the list that holds a note's own attribute values, first by itself and then through real
 * notes. The first group covers storing, replacing, removing, renaming and copying, with attention
 * to who owns a value after each call. The second covers what a note writes as XML, what happens
 * to values taken out while someone may still read them, and which values are copied between
 * notes. Entries are found by attribute name, so a renamed attribute loses its value until the
 * list is rekeyed. Lists made inside a test are emptied by hand before they go.
 */
#include "model/attributes/PropertyList.h"
#include "foundation/xml/XMLWriter.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/attributes/Value.h"
#include "model/attributes/ValueRecyclingPool.h"
#include "tests/model/attributes/AttributesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Type = AttributeType::Type;

class PropertyListTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the list is emptied while the attributes
    // used to fill it still exist.
    ~PropertyListTest() override { list.DeleteValues(); }

    // The attributes have no parent and belong to no registry, so these tests depend on the list
    // alone.
    BasicAttribute color{"Color", nullptr, true, Type::kColor};
    BasicAttribute number{"Count", nullptr, true, Type::kNumber};
    PropertyList list;
};

TEST_F(PropertyListTest, SetReportsChangesAndAnswersTheReplacedValue)
{
    bool changed = false;
    OwnedValue first = Value::ForString("red");
    // The raw pointer is kept because the value itself moves into the list. Later checks compare
    // addresses, which tells one "red" from another equal "red".
    const Value* firstStored = first.get();
    EXPECT_EQ(list.Set(&color, std::move(first), changed), nullptr);
    EXPECT_TRUE(changed);

    // An equal value is stored but counts as no change; the old one is the caller's.
    OwnedValue equal = Value::ForString("red");
    const Value* equalStored = equal.get();
    // Set hands back the replaced value and the caller must release it, which the owning wrapper
    // does at the end of the test.
    OwnedValue replaced(list.Set(&color, std::move(equal), changed));
    EXPECT_EQ(replaced.get(), firstStored);
    EXPECT_FALSE(changed);
    EXPECT_EQ(list.Get(&color), equalStored);

    // A counted date's clone is the very object already stored: nothing changes and the
    // clone comes back to the caller.
    OwnedValue date = Value::ForDate(STime(1700000000.0));
    const Value* dateStored = date.get();
    OwnedValue none(list.Set(&number, std::move(date), changed));
    OwnedValue again(list.Set(&number, dateStored->Clone(), changed));
    EXPECT_EQ(again.get(), dateStored);
    EXPECT_FALSE(changed);

    OwnedValue other(list.Set(&color, Value::ForString("blue"), changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(list.Get(&color)->AsString(), "blue");
}

TEST_F(PropertyListTest, EntriesAreFiledByNameNotByDefinition)
{
    BasicAttribute stray("Color", nullptr, true, Type::kColor);
    bool changed = false;
    // The result may be ignored here only because the list holds nothing under this name and so
    // has nothing to hand back.
    list.Set(&color, Value::ForString("red"), changed);
    EXPECT_EQ(list.Get(&stray)->AsString(), "red");
    // Removing through the second definition takes out the entry made through the first, so the
    // last call finds nothing and answers false.
    EXPECT_TRUE(list.Remove(&stray));
    EXPECT_EQ(list.Get(&color), nullptr);
    EXPECT_FALSE(list.Remove(&stray));
}

TEST_F(PropertyListTest, RekeyFilesTheValueUnderTheNewName)
{
    bool changed = false;
    list.Set(&color, Value::ForString("red"), changed);
    // Renaming changes only the attribute. The entry still lies under "Color", so the lookup by
    // "Hue" misses until Rekey moves it.
    color.SetName("Hue");
    EXPECT_EQ(list.Get(&color), nullptr);
    EXPECT_TRUE(list.Rekey("Color", &color));
    EXPECT_EQ(list.Get(&color)->AsString(), "red");
    EXPECT_EQ(list.Names(), std::vector<std::string>{"Hue"});
    // Nothing is left under the old name, so a second call answers false and leaves the moved
    // value alone.
    EXPECT_FALSE(list.Rekey("Color", &color));
}

TEST_F(PropertyListTest, CloneFromCopiesEveryValue)
{
    bool changed = false;
    list.Set(&color, Value::ForString("red"), changed);
    list.Set(&number, Value::ForInt(7), changed);
    PropertyList copy;
    copy.CloneFrom(list);
    EXPECT_EQ(copy.Get(&number)->AsLong(), 7);
    // Different addresses mean that the copy holds a value of its own, so emptying the copy below
    // does not take the value from the original.
    EXPECT_NE(copy.Get(&color), list.Get(&color));
    EXPECT_EQ(copy.Get(&color)->AsString(), "red");
    copy.DeleteValues();
    EXPECT_EQ(copy.Count(), 0u);
}

// A list longer than a note usually holds, thinned out and renamed in between: every
// value stays under its own name, whatever place the list gives it.
TEST_F(PropertyListTest, ManyValuesStayUnderTheirNamesThroughRemovalAndRekeying)
{
    constexpr int kCount = 30;
    std::vector<std::unique_ptr<BasicAttribute>> attributes;
    for (int i = 0; i < kCount; ++i)
        attributes.push_back(
            std::make_unique<BasicAttribute>(std::string("A").append(std::to_string(i)), nullptr, true, Type::kNumber));
    bool changed = false;
    for (int i = 0; i < kCount; ++i)
        list.Set(attributes[i].get(), Value::ForInt(i), changed);
    // Takes out every third value, 0, 3, 6 and so on up to 27, which leaves 20 of the 30.
    for (int i = 0; i < kCount; i += 3)
        EXPECT_TRUE(list.Remove(attributes[i].get()));
    // Onto a free name, and onto a name still holding a value, which gives way.
    attributes[1]->SetName("Moved");
    EXPECT_TRUE(list.Rekey("A1", attributes[1].get()));
    attributes[2]->SetName("A4");
    // Attribute 2 now bears the name of attribute 4, and its value 2 replaces the 4 stored there.
    // From here on both definitions find the same entry.
    EXPECT_TRUE(list.Rekey("A2", attributes[2].get()));

    // Attribute 1 appears under its new name. Attribute 2 is left out by the i > 2 test below
    // because its name "A4" is added when i is 4, which gives 19 names in all.
    std::vector<std::string> expected{"Moved"};
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        const Value* value = list.Get(attributes[i].get());
        if (i % 3 == 0) {
            EXPECT_EQ(value, nullptr);
            continue;
        }
        ASSERT_NE(value, nullptr);
        // Attribute 4 reads 2, the value that Rekey moved onto its name; the others keep their own
        // numbers.
        EXPECT_EQ(value->AsLong(), i == 4 ? 2 : i);
        if (i > 2)
            expected.push_back(attributes[i]->Name());
    }
    // Names come back in text order, where "A10" stands before "A2", so the expected list is
    // sorted as strings too.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(list.Names(), expected);
}

// More names than a list keeps bits for, stored in opposite orders by two lists and read
// from both in turn: each lookup lands on its own value, wherever the other list holds it.
TEST_F(PropertyListTest, ListsHoldingNamesInDifferentOrdersEachFindTheirOwn)
{
    constexpr int kCount = 40;
    std::vector<std::unique_ptr<BasicAttribute>> attributes;
    for (int i = 0; i < kCount; ++i)
        attributes.push_back(
            std::make_unique<BasicAttribute>(std::string("B").append(std::to_string(i)), nullptr, true, Type::kNumber));
    PropertyList reversed;
    bool changed = false;
    // The last name goes nowhere, so every read of it must miss.
    for (int i = 0; i < kCount - 1; ++i) {
        list.Set(attributes[i].get(), Value::ForInt(i), changed);
        // Runs downwards from the last name but one: the first turn stores 1038 under "B38", the
        // last stores 1000 under "B0". The added 1000 shows at once if a lookup answers from the
        // wrong list.
        reversed.Set(attributes[kCount - 2 - i].get(), Value::ForInt(1000 + kCount - 2 - i), changed);
    }
    // Leaves a name that one list holds and the other does not, so a hit in the first must not
    // turn into a hit in the second.
    EXPECT_TRUE(reversed.Remove(attributes[7].get()));
    // The second round repeats each lookup after both lists have been read from end to end, so the
    // answers must not depend on which list was asked before.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kCount; ++i) {
            SCOPED_TRACE(i);
            const Value* mine = list.Get(attributes[i].get());
            const Value* theirs = reversed.Get(attributes[i].get());
            if (i == kCount - 1) {
                EXPECT_EQ(mine, nullptr);
                EXPECT_EQ(theirs, nullptr);
                continue;
            }
            ASSERT_NE(mine, nullptr);
            EXPECT_EQ(mine->AsLong(), i);
            if (i == 7) {
                EXPECT_EQ(theirs, nullptr);
                continue;
            }
            ASSERT_NE(theirs, nullptr);
            EXPECT_EQ(theirs->AsLong(), 1000 + i);
        }
    }
    // Emptied and refilled with one value, the list holds only that one.
    reversed.DeleteValues();
    // Only "B3" goes back in. The other names were all but two held before the list was emptied,
    // and a lookup for them must now miss.
    reversed.Set(attributes[3].get(), Value::ForInt(3), changed);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reversed.Get(attributes[i].get()) != nullptr, i == 3);
    }
    reversed.DeleteValues();
}

// In a registry every definition of a name, registered or not, files under one entry, and
// a rename moves the entry only when the notes are told (Rekey).
TEST_F(PropertyListTest, RegistryDefinitionsOfOneNameShareAnEntryAndRenamesRekey)
{
    Props props;
    Attribute* hue = props.CreateBasicAttribute("Hue", props.Root(), true, Type::kString);
    // The name is already taken, yet the call answers a separate definition. The list treats both
    // alike because they share the name.
    Attribute* stray = props.CreateDeprecatedAttribute("Hue", "anything", true, Type::kString);
    ASSERT_NE(stray, hue);
    bool changed = false;
    list.Set(hue, Value::ForString("red"), changed);
    EXPECT_EQ(list.Get(stray)->AsString(), "red");

    ASSERT_TRUE(props.Rename(hue, "Tint"));
    // The registry renames the definition but does not touch this list, so the value cannot be
    // reached under "Tint" until Rekey is called.
    EXPECT_EQ(list.Get(hue), nullptr);
    EXPECT_TRUE(list.Rekey("Hue", hue));
    EXPECT_EQ(list.Get(hue)->AsString(), "red");
    // The definition left under the old name no longer reaches the moved value.
    EXPECT_EQ(list.Get(stray), nullptr);
    EXPECT_EQ(list.Names(), std::vector<std::string>{"Tint"});
    // The registry is local to this test and goes before the fixture's destructor runs, so the
    // list is emptied while the definitions still exist.
    list.DeleteValues();
}

// Writing goes through real notes: whether a value is written depends on the note.
class PropertyListWriting : public AttributesTest {};

TEST_F(PropertyListWriting, ItemsAreWrittenByteExactInNameOrder)
{
    for (const char* name : {"Zeta", "Alpha", "alpha", "Quote"})
        Define(name, Type::kString);
    Node* note = Make("Plan");
    // Drops whatever making the note stored, so that the output holds only the four values set
    // below.
    note->Properties()->DeleteValues();
    note->Set("Zeta", "z");
    note->Set("Alpha", "a&b");
    note->Set("alpha", "x");
    // The control character with code 1 does not appear in the output, while quotes, angle
    // brackets and apostrophes are turned into entities.
    note->Set("Quote", std::string("say \"<hi>\"\x01 'ok'"));
    XMLWriter writer;
    note->WriteProperties(writer);
    // Names are ordered by their bytes, so capitals come before small letters: "Zeta" stands
    // before "alpha", whatever the order of the writes.
    EXPECT_EQ(writer.Result(),
        "<attribute name=\"Alpha\" >a&amp;b</attribute>\n"
        "<attribute name=\"Quote\" >say &quot;&lt;hi&gt;&quot; &apos;ok&apos;</attribute>\n"
        "<attribute name=\"Zeta\" >z</attribute>\n"
        "<attribute name=\"alpha\" >x</attribute>\n");
}

TEST_F(PropertyListWriting, OnlyValuesThatDifferFromWhatTheNoteWouldReadAreWritten)
{
    Attribute* count = Define("Count", Type::kNumber);
    count->SetDefault("3");
    Attribute* hidden = Define("Secret", Type::kString);
    hidden->Hide(true);
    Attribute* fixed = Define("Fixed", Type::kNumber);
    fixed->CanInherit(false);
    fixed->SetDefault("1");
    Attribute* sequence = Define("Sequence", Type::kNumber);
    sequence->BeSequential(true);
    Node* prototype = Make("Prototype");
    Node* instance = Make("Instance");
    Node* plain = Make("Plain");
    LinkPrototype(prototype, instance);
    prototype->Set("Count", "5");

    // A value may be left out only if reading the note would give it back. The instance inherits 5
    // while the default is 3, so its 5 can be dropped but its 3 must be written, or it would read
    // back as 5. Values that are not inherited, and sequential ones, are written even when equal
    // to the default, while hidden ones and Creator are left out.
    const struct Case {
        const char* label;
        Node* note;
        const char* attribute;
        const char* text;
        bool written;
    } cases[] = {
        {"equal to the default", plain, "Count", "3", false},
        {"differs from the default", plain, "Count", "4", true},
        {"equal to the prototype's", instance, "Count", "5", false},
        {"default, but the prototype differs", instance, "Count", "3", true},
        {"hidden", plain, "Secret", "x", false},
        {"not inheritable, equal to the default", plain, "Fixed", "1", true},
        {"sequential", plain, "Sequence", "0", true},
        {"Creator", plain, "Creator", "someone", false},
        {"a date", plain, "Created", "never", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Attribute* attribute = Registry().GetAttribute(c.attribute);
        // The value is built on the side and not stored on the note, so each row asks only whether
        // it would be written.
        OwnedValue value(Value::Create(attribute->GetType(), c.text));
        EXPECT_EQ(attribute->NeedToWrite(c.note, attribute, value.get()), c.written);
    }
}

TEST_F(PropertyListWriting, NotesOnAPrototypeLoopStillWriteTheirOwnValues)
{
    Define("Count", Type::kNumber)->SetDefault("3");
    Node* itself = Make("Itself");
    Node* first = Make("First");
    Node* second = Make("Second");
    // Following prototypes from these notes never reaches an end, since one is its own prototype
    // and the other two are each other's. Writing must still finish.
    LinkPrototype(itself, itself);
    LinkPrototype(first, second);
    LinkPrototype(second, first);
    for (Node* note : {itself, first, second}) {
        SCOPED_TRACE(note->Name());
        note->Set("Count", "5");
        XMLWriter writer;
        note->WriteProperties(writer);
        // The value must come out even where it equals the prototype's: when the second note is
        // written, the first already holds the same 5.
        EXPECT_NE(writer.Result().find("<attribute name=\"Count\" >5</attribute>\n"), std::string::npos);
    }
}

TEST_F(PropertyListWriting, RemovedAndReplacedValuesWaitInTheDocumentsPool)
{
    Attribute* status = Registry().GetAttribute("Status");
    Node* note = Make("Plan");
    note->Set("Status", "open");
    const Value* removed = note->Get("Status");
    // Setup may already have put values in the pool, so the checks count from here and not from
    // zero.
    const size_t before = document->ValuePool()->PoolSize();
    // The call that also takes the note puts the value in the document's pool instead of freeing
    // it, which keeps the pointer read above usable.
    EXPECT_TRUE(note->Properties()->Remove(status, note));
    EXPECT_EQ(document->ValuePool()->PoolSize(), before + 1);
    // Still readable by whoever read it before the removal.
    EXPECT_EQ(removed->AsString(), "open");
    EXPECT_EQ(note->GetString("Status"), "");

    Node* numbered = Make("Numbered");
    Attribute* sequence = Define("Sequence", Type::kNumber);
    sequence->BeSequential(true);
    sequence->SetDefault("7");
    const Value* counter = sequence->GetTheDefaultValue();
    // Raises the counter kept as the default from 7 to 8 and gives the note 8. The old default is
    // replaced by a new value and not changed in place, so it joins the pool and still reads 7 for
    // anyone holding it.
    sequence->InitializeSequentialValue(numbered);
    EXPECT_EQ(numbered->GetLong("Sequence"), 8);
    EXPECT_EQ(document->ValuePool()->PoolSize(), before + 2);
    EXPECT_EQ(counter->AsLong(), 7);
}

TEST_F(PropertyListWriting, CopyAttributesToTakesOnlyPerNoteValues)
{
    Attribute* position = Define("Place", Type::kNumber);
    position->CanInherit(false);
    Attribute* id = Registry().GetAttribute("ID");
    // Puts ID under the same rule as Place, so that its absence from the copy can only come from
    // an exception made for ID itself.
    id->CanInherit(false);
    Node* source = Make("Source");
    Node* target = Make("Target");
    source->Set("Place", "4");
    source->Set("Status", "open");
    source->SetUnsigned("ID", 99);
    const uint64_t targetID = target->GetUnsignedLong("ID");
    source->Properties()->CopyAttributesTo(target);
    EXPECT_EQ(target->GetLong("Place"), 4);
    // Status can be inherited, so it is not copied, although the source holds an own value for it.
    EXPECT_EQ(target->GetString("Status"), "");
    EXPECT_EQ(target->GetUnsignedLong("ID"), targetID);
}

} // namespace
