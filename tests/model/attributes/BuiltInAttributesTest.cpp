/*
 * Checks the attribute table that a new document starts with: its size and shape, reads and writes
 * through particular entries, defaults, descriptions, and the colour scheme loaded alongside. Each
 * test makes its own NewDocument, so a changed definition or note does not reach another test. The
 * shared secret store and the dark mode hook live outside the document; they are put in place
 * before the document that needs them is made and reset after it is gone.
 */
#include "graphics/Colors.h"
#include "graphics/PColor.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/PreferenceAttributes.h"
#include "model/attributes/Props.h"
#include "model/attributes/Value.h"
#include "model/notes/Hypertext.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"
#include "app/preferences/Prefs.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/secrets/SecretStore.h"
#include "tests/support/FakeVylDocument.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Type = AttributeType::Type;

// A new document with the built-in table, as every document is made.
struct NewDocument {
    NewDocument() : object(new FakeVylDocument()), document(new Hypertext()) { document->SetDocument(object); }
    ~NewDocument()
    {
        // The queue is drained on both sides of the release, so that tasks queued by this document
        // are not left for the next test.
        platform::MainQueue::RunPending();
        document.reset();
        platform::MainQueue::RunPending();
    }

    Props& Registry() const { return *document->AttributeStorage(); }
    Attribute* Get(std::string_view name) const { return Registry().GetAttribute(name); }

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
};

bool Lists(const std::vector<std::string>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The names that have the null attribute as their parent. The description test visits them by
// name, in addition to its walk down from System.
const char* const kOutsideEveryCategory[] = {
    "AIM", "RSSChannelTemplate", "RSSItemTemplate", "RSSItemLimit", "ReadCount", "Color2"};

TEST(BuiltInAttributesTest, TheRegistryHoldsTheWholeTable)
{
    NewDocument doc;
    // The total takes in the root and the categories as well as the attributes, so adding a single
    // built-in definition changes it here and in MissingFilesFallBackAndLogOnce.
    EXPECT_EQ(doc.Registry().GetCount(), 504);
    const std::vector<Attribute*> categories = doc.Registry().Children(doc.Get("System"));
    EXPECT_EQ(categories.size(), 29u);
    // Names are compared by character code, so a capital letter sorts before any small one.
    EXPECT_TRUE(std::is_sorted(categories.begin(), categories.end(),
        [](const Attribute* a, const Attribute* b) { return a->Name() < b->Name(); }));
    EXPECT_TRUE(doc.Registry().Children(doc.Get("User")).empty());
}

TEST(BuiltInAttributesTest, SixAttributesLieUnderTheNullAttribute)
{
    NewDocument doc;
    Attribute* null = doc.Registry().NullAttribute();
    // Their categories are made after them, so no category lists them.
    const std::map<std::string, std::string> namedCategory = {{"AIM", "People"}, {"RSSChannelTemplate", "Net"},
        {"RSSItemTemplate", "Net"}, {"RSSItemLimit", "Net"}, {"ReadCount", "General"}, {"Color2", "Map"}};
    // The lookup with at() throws for a name that is missing from the map, so the array and the
    // map have to be extended together.
    for (const char* name : kOutsideEveryCategory) {
        SCOPED_TRACE(name);
        Attribute* attribute = doc.Get(name);
        ASSERT_TRUE(attribute->IsValid());
        EXPECT_EQ(attribute->Father(), null);
        EXPECT_FALSE(Lists(doc.Registry().AttributesFor(namedCategory.at(name)), name));
    }
    EXPECT_TRUE(null->IsAttributeCategory());
}

TEST(BuiltInAttributesTest, Color2ForwardsToAccentColor)
{
    NewDocument doc;
    Node* note = Node::Create("note", doc.document->Root(), nullptr, 0, 0);
    // Nothing has been set on the note yet, so this is the default. The write through Color2 is
    // then read back under AccentColor, which shows that both names reach one value.
    EXPECT_EQ(note->GetString("Color2"), "dark warm gray dark");
    note->Set("Color2", "red");
    EXPECT_EQ(note->GetString("AccentColor"), "red");
    // The attribute hangs under the null attribute, yet it still reports a category.
    EXPECT_EQ(doc.Get("Color2")->Category(), "Appearance");
}

TEST(BuiltInAttributesTest, CategoriesListTheShownOnes)
{
    NewDocument doc;
    const std::vector<std::string> categories = doc.Registry().Categories();
    EXPECT_FALSE(Lists(categories, "Internal"));
    EXPECT_TRUE(Lists(categories, "Agent"));
    // Agent is a category and a boolean attribute at once, so being listed as a category does not
    // rule out having a value type.
    EXPECT_EQ(doc.Get("Agent")->GetType(), Type::kBoolean);
    // Calling back() on an empty vector is undefined, so an empty list has to end the test here.
    ASSERT_FALSE(categories.empty());
    EXPECT_EQ(categories.back(), "User");
}

// A store that answers a token for every key, as the desktop's store would once the
// user has entered one.
class HoldingStore : public SecretStore {
public:
    std::optional<std::string> Find(std::string_view) override { return "secret-token"; }
    bool Store(std::string_view, std::string_view) override { return true; }
    bool Remove(std::string_view) override { return true; }
};

TEST(BuiltInAttributesTest, TheReadwiseTokenNeverShowsTheCredential)
{
    // The store is shared by the whole process. It stands from before the document is made until
    // the inner block has destroyed it.
    SecretStore::SetShared(std::make_unique<HoldingStore>());
    {
        NewDocument doc;
        // The credential now sits in the preferences as well as in the store, so an empty answer
        // below cannot come from there being nothing to show.
        doc.document->GetPreferences()->readwiseToken = "secret-token";
        auto* token = dynamic_cast<PreferenceAttribute*>(doc.Get("ReadwiseToken"));
        ASSERT_NE(token, nullptr);
        EXPECT_EQ(token->GetKind(), 28);
        const std::vector<std::string> references = doc.Registry().AttributesFor("References");
        // Counting instead of searching makes a name that is listed twice fail too.
        EXPECT_EQ(std::count(references.begin(), references.end(), "ReadwiseToken"), 1);

        Node* note = Node::Create("note", doc.document->Root(), nullptr, 0, 0);
        // A value typed into the note must not come back either. Both reads of the note and the
        // three ways of asking for the default, XML included, answer the empty text.
        note->Set("ReadwiseToken", "typed-token");
        EXPECT_EQ(NodeFacade(note).GetString("ReadwiseToken"), "");
        EXPECT_EQ(note->Get("ReadwiseToken")->AsString(), "");
        EXPECT_EQ(AttributeInfo(doc.document.get()).GetDefaultValueOf("ReadwiseToken"), "");
        EXPECT_EQ(token->GetTheDefaultValue()->AsString(), "");
        EXPECT_EQ(token->GetDefaultValueAsXML(doc.document.get()), "");
    }
    SecretStore::SetShared(nullptr);
}

TEST(BuiltInAttributesTest, EveryColourDefaultIsAColour)
{
    NewDocument doc;
    const HypertextFacade facade(doc.document.get());
    for (Attribute* attribute : doc.Registry().Descendants(doc.Registry().Root())) {
        // A preference attribute reads its default from the document's settings, so its text says
        // nothing about the table.
        if (!attribute->IsColor() || attribute->IsPreferenceAttribute())
            continue;
        // An empty default names no colour and is passed over; any other text has to translate to
        // something other than BadColor.
        const std::string text = attribute->GetDefaultValueAsString();
        if (text.empty())
            continue;
        SCOPED_TRACE(attribute->Name() + " = " + text);
        EXPECT_FALSE(facade.TranslateColor(text) == PColor::BadColor());
    }
}

TEST(BuiltInAttributesTest, EveryAttributeHasADescription)
{
    NewDocument doc;
    const AttributeInfo info(doc.document.get());
    for (Attribute* attribute : doc.Registry().Descendants(doc.Get("System"))) {
        if (attribute->IsAttributeCategory())
            continue;
        SCOPED_TRACE(attribute->Name());
        EXPECT_FALSE(info.DescriptionFromFile(attribute->Name()).empty());
    }
    for (const char* name : kOutsideEveryCategory) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(info.DescriptionFromFile(name).empty());
    }
}

// A new note is handed only to the definitions that can give it a value of its own; the
// registry keeps that list, so it must follow every change that decides membership.
TEST(BuiltInAttributesTest, NewNotesFollowChangesToTheDefinitionsThatActOnThem)
{
    NewDocument doc;
    Attribute* due = AttributeInfo(doc.document.get()).CreateBasicAttribute("Due", "User", true, Type::kDate);
    Attribute* ticket = AttributeInfo(doc.document.get()).CreateBasicAttribute("Ticket", "User", true, Type::kNumber);
    Node* root = doc.document->Root();
    // Every question makes a fresh note, because only a note made after a change shows whether the
    // definition now acts on new notes. ImmediateValue is null while the note holds nothing of its
    // own and merely falls back on the default.
    auto ownValue = [&](Attribute* attribute) {
        Node* note = Node::Create("note", root, nullptr, 0, 0);
        return attribute->ImmediateValue(note) != nullptr;
    };
    EXPECT_FALSE(ownValue(due));
    due->SetDefault("2024-03-05");
    EXPECT_TRUE(ownValue(due));
    // A date with a default gives new notes a value, but the same definition as a string does not,
    // so the type decides membership as well as the default.
    due->SetType(Type::kString);
    EXPECT_FALSE(ownValue(due));

    EXPECT_FALSE(ownValue(ticket));
    ticket->BeSequential(true);
    EXPECT_TRUE(ownValue(ticket));
    ticket->BeSequential(false);
    EXPECT_FALSE(ownValue(ticket));

    // This definition is added after notes have already been made from the list, so a list built
    // once and then kept would miss it.
    Attribute* later = AttributeInfo(doc.document.get()).CreateBasicAttribute("Reviewed", "User", true, Type::kDate);
    later->SetDefault("2024-03-05");
    EXPECT_TRUE(ownValue(later));
}

// The dark appearance takes the dark colour scheme; without the scheme of the
// appearance, "colors.xml" serves; without "linkTypes.xml" the document keeps its link
// types and the reader says why once.
bool Dark() { return true; }

TEST(BuiltInAttributesTest, TheAppearanceChoosesTheColourScheme)
{
    {
        // With no hook set, the light scheme applies. Each scheme is checked for a name it has and
        // for one that only the other has, so a table merged from both would fail.
        NewDocument light;
        EXPECT_TRUE(light.document->GetColorTable().Has("navy"));
        EXPECT_FALSE(light.document->GetColorTable().Has("coral"));
    }
    // The hook is static state and is read for documents made after it is set. Clearing it at the
    // end gives later tests the light scheme again.
    PColor::SetDarkModeHook(&Dark);
    {
        NewDocument dark;
        EXPECT_TRUE(dark.document->GetColorTable().Has("coral"));
        EXPECT_FALSE(dark.document->GetColorTable().Has("navy"));
    }
    PColor::SetDarkModeHook(nullptr);
}

TEST(BuiltInAttributesTest, MissingFilesFallBackAndLogOnce)
{
    ScratchFolder resources;
    // This is the one file put into the folder. Both the scheme of the appearance and
    // "linkTypes.xml" are missing, so a single document goes through both fallbacks.
    resources.MakeFile("config/colors.xml", "<colors><color name=\"only here\" color=\"#123456\"/></colors>");
    // The folder and the log capture come before the document because it reads its files while it
    // is being made. Being declared first, they also outlive it.
    ScopedEnv folder("VYLANTHOR_RESOURCES", resources.Path());
    LogCapture log;
    NewDocument doc;
    EXPECT_TRUE(doc.document->GetColorTable().Has("only here"));
    const std::vector<std::string> lines = log.Lines();
    // The one line belongs to the missing link types; falling back to "colors.xml" adds no XML
    // error of its own.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("XML error:") != std::string::npos; }),
        1);
    // The attribute table does not depend on the resource files, so its size is the usual one.
    EXPECT_EQ(doc.Registry().GetCount(), 504);
}

} // namespace
