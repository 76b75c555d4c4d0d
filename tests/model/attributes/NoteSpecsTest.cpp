/*
 * Checks what applying a node or adornment description does to a note: which attributes are
 * written, removed or left alone, given what the note would inherit anyway. Most tests build a
 * note, give it a prototype or own values, clear its record, apply the description and compare the
 * record with the expected entries. The record only means something if it is cleared after the
 * setup, so the order of those steps matters. Other tests look at the stored and the readable
 * value side by side, because a readable value may come from the note, its prototype or the
 * registered default.
 */
#include "model/attributes/AdornmentSpec.h"
#include "model/attributes/NodeSpec.h"
#include "model/attributes/Props.h"
#include "model/links/Change.h"
#include "model/links/ChangeDocket.h"
#include "model/links/ChangeFacets.h"
#include "model/links/StChanges.h"
#include "model/notes/NotANode.h"
#include "tests/model/attributes/AttributesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Writes = std::vector<std::string>;

// A note that keeps a list of the writes and removals made through it by name, so a test
// can tell "written again with the same value" from "left alone".
class RecordingNote : public Node {
public:
    using Node::Node;
    using Node::Remove;
    using Node::Set;

    // The record is made by the override, so only calls that dispatch to it are seen. A call
    // spelled note->Node::Set(...) goes straight to the base and leaves no entry, which the tests
    // use for setup.
    void Set(std::string_view name, std::string_view text) override
    {
        Record("set", name);
        Node::Set(name, text);
    }
    void SetBoolean(std::string_view name, bool flag) override
    {
        Record("set", name);
        Node::SetBoolean(name, flag);
    }
    // Text, flags and integers are all recorded with the same word "set", so the expected lists do
    // not depend on which typed setter a description uses.
    void SetLong(std::string_view name, int64_t number) override
    {
        Record("set", name);
        Node::SetLong(name, number);
    }
    // The entry is made before the base is asked, so a removal is listed even when the note holds
    // no value of that name.
    void Remove(std::string_view name) override
    {
        Record("remove", name);
        Node::Remove(name);
    }

    // The writes of one attribute, or of all.
    Writes Of(std::string_view name = {}) const
    {
        Writes found;
        // Entries come out in call order as single texts such as "set Color", and an attribute
        // written twice appears twice. A test that expects one entry therefore also proves there
        // was no second write.
        for (const auto& [what, attribute] : writes)
            if (name.empty() || attribute == name)
                found.push_back(what + " " + attribute);
        return found;
    }
    void Forget() { writes.clear(); }

private:
    // The name arrives as a view that may not outlive the call, so the record keeps its own copy.
    void Record(const char* what, std::string_view name) { writes.emplace_back(what, std::string(name)); }

    // Pairs of action and attribute name, oldest first.
    std::vector<std::pair<std::string, std::string>> writes;
};

class NoteSpecsTest : public AttributesTest {
protected:
    // A recording note under the parent (the root when none), its setup writes forgotten.
    RecordingNote* MakeRecording(std::string_view name = "note", Node* parent = nullptr)
    {
        auto* note = new RecordingNote(name, parent ? parent : document->Root(), nullptr, 0, 0);
        note->Initialize();
        // This has to follow Initialize, or named writes made there would turn up in the first
        // comparison of a test.
        note->Forget();
        return note;
    }
    bool HasOwn(const Node* note, std::string_view name) const
    {
        // Asks for the value stored on the note itself. An inherited or default value gives null
        // here although GetString would still answer it.
        return note->DoGetImmediate(Registry().GetAttribute(name)) != nullptr;
    }
};

TEST_F(NoteSpecsTest, ToBooleanIsFalseOnlyForTheEmptyTextAndTwoSpellingsOfFalse)
{
    struct Case {
        const char* text;
        bool expected;
    };
    // The match is exact: no trimming, no case folding beyond the one capitalised spelling, no
    // reading of numbers. So "FALSE", "0" and " false" with its leading blank all count as true.
    const Case cases[] = {
        {"", false},
        {"false", false},
        {"False", false},
        {"FALSE", true},
        {"no", true},
        {"0", true},
        {"falsehood", true},
        {" false", true},
        {"true", true},
    };
    const NodeSpec spec;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(spec.ToBoolean(c.text), c.expected);
    }
}

TEST_F(NoteSpecsTest, ATextIsWrittenOnlyWhereItDiffersFromTheInheritedOne)
{
    struct Case {
        const char* what;
        const char* inherited; // the prototype's value; none means the default, ""
        const char* own; // the note's own value before; none means none
        const char* value;
        Writes writes;
        const char* shown;
    };
    // The new value is compared with the inherited one, not with the note's own. With "draft"
    // inherited and "done" held, applying "draft" removes the own value and the note reads "draft"
    // through its prototype. Applying "done" writes it again although it is already there. An own
    // value equal to the inherited one is left in place, since only a differing one is removed.
    const Case cases[] = {
        {"equal, no own value: untouched", "draft", nullptr, "draft", {}, "draft"},
        {"equal, a differing own value goes", "draft", "done", "draft", {"remove Status"}, "draft"},
        {"differs: written though already held", "draft", "done", "done", {"set Status"}, "done"},
        {"compared byte for byte", "Draft", nullptr, "draft", {"set Status"}, "draft"},
        {"no prototype: the default counts", nullptr, nullptr, "", {}, ""},
        {"no prototype: an own value equal to the default stays", nullptr, "", "", {}, ""},
        {"no prototype, differing from the default", nullptr, nullptr, "done", {"set Status"}, "done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeSpec spec;
        RecordingNote* note = MakeRecording();
        // The description and the note get the same prototype, so both agree on what is inherited.
        if (c.inherited) {
            spec.prototype = Make("prototype");
            spec.prototype->Set("Status", c.inherited);
            LinkPrototype(spec.prototype, note);
        }
        // The qualified call bypasses the record; the Forget below drops whatever linking the
        // prototype may have recorded.
        if (c.own)
            note->Node::Set("Status", c.own);
        note->Forget();
        spec.SetIfNotInherited(note, "Status", std::string(c.value));
        // Both checks are needed: the record tells a rewrite from an untouched value, and the text
        // shows what a reader of the note ends up with.
        EXPECT_EQ(note->Of(), c.writes);
        EXPECT_EQ(note->GetString("Status"), c.shown);
    }
}

TEST_F(NoteSpecsTest, FlagsAndIntegersFollowTheSameRule)
{
    using Apply = std::function<void(const AbstractSpec&, Node*)>;
    // The closures copy the name pointer and the value. The names are string literals, so the
    // pointers stay valid when the cases run later.
    const auto flag = [](const char* name, bool value) {
        return [=](const AbstractSpec& spec, Node* note) { spec.SetIfNotInherited(note, name, value); };
    };
    const auto integer = [](const char* name, int64_t value) {
        return [=](const AbstractSpec& spec, Node* note) { spec.SetIfNotInheritedInt(note, name, value); };
    };
    struct Case {
        const char* what;
        // Given, the prototype that the description and the note have, made by the setup.
        std::function<void(Node* prototype)> prototype;
        std::function<void(Node* note)> own;
        Apply apply;
        Writes writes;
    };
    const auto none = [](Node*) {};
    // AgentPriority has the default 1 in the registry, so 1 is left alone and 0 is written. A note
    // holding 4 that is given 1 loses its own value, and under a prototype holding 7 the integer 7
    // needs no write.
    const Case cases[] = {
        {"a flag equal to the default", nullptr, none, flag("Lock", false), {}},
        {"a flag differing from the default", nullptr, none, flag("Lock", true), {"set Lock"}},
        {"a true own flag under a false default goes", nullptr,
            [](Node* n) { n->Node::SetBoolean("Lock", true); }, flag("Lock", false), {"remove Lock"}},
        {"a false flag differing from the prototype's", [](Node* p) { p->SetBoolean("Lock", true); }, none,
            flag("Lock", false), {"set Lock"}},
        {"an integer equal to the default text", nullptr, none, integer("AgentPriority", 1), {}},
        {"an integer differing from the default", nullptr, none, integer("AgentPriority", 0),
            {"set AgentPriority"}},
        {"a differing own integer goes", nullptr, [](Node* n) { n->Node::SetLong("AgentPriority", 4); },
            integer("AgentPriority", 1), {"remove AgentPriority"}},
        {"an integer equal to the prototype's", [](Node* p) { p->SetLong("AgentPriority", 7); }, none,
            integer("AgentPriority", 7), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdornmentSpec spec;
        RecordingNote* note = MakeRecording();
        // A row with nullptr makes an empty function, which tests false, so the note then has no
        // prototype and the registered default is what it inherits.
        if (c.prototype) {
            spec.prototype = Make("prototype");
            c.prototype(spec.prototype);
            LinkPrototype(spec.prototype, note);
        }
        // Called without a test, so each row must supply a function; calling an empty
        // std::function throws. Rows with nothing to set up pass "none" for that reason.
        c.own(note);
        note->Forget();
        c.apply(spec, note);
        EXPECT_EQ(note->Of(), c.writes);
    }
}

TEST_F(NoteSpecsTest, ANoteOutsideAnyDocumentInheritsFalseAndZero)
{
    struct Case {
        const char* what;
        std::function<void(const AbstractSpec&, Node*)> apply;
        Writes writes;
    };
    // Without a document the integer 0 counts as inherited and is not written, while the same 0 on
    // a note in a document is written because the default there is 1. The flag false is left alone
    // in both settings.
    const Case cases[] = {
        {"true", [](const AbstractSpec& s, Node* n) { s.SetIfNotInherited(n, "Lock", true); }, {"set Lock"}},
        {"false", [](const AbstractSpec& s, Node* n) { s.SetIfNotInherited(n, "Lock", false); }, {}},
        {"3", [](const AbstractSpec& s, Node* n) { s.SetIfNotInheritedInt(n, "AgentPriority", 3); },
            {"set AgentPriority"}},
        {"0", [](const AbstractSpec& s, Node* n) { s.SetIfNotInheritedInt(n, "AgentPriority", 0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Default constructed, so it has no parent and no document from which a registered default
        // could be found. It lives on the stack and starts with an empty record, so no Forget is
        // needed.
        RecordingNote loose;
        c.apply(AdornmentSpec(), &loose);
        EXPECT_EQ(loose.Of(), c.writes);
    }
}

TEST_F(NoteSpecsTest, DefaultDescriptionsStoreTheirOwnSortTransforms)
{
    RecordingNote* note = MakeRecording();
    NodeSpec().Set(note);
    RecordingNote* adornment = MakeRecording("band");
    AdornmentSpec().Set(adornment);
    for (const char* name : {"SortTransform", "SortAlsoTransform"}) {
        SCOPED_TRACE(name);
        // The text alone would not show where it comes from, so the own value is checked first. A
        // plain node description stores an empty text, an adornment description stores "normal".
        EXPECT_TRUE(HasOwn(note, name));
        EXPECT_EQ(note->GetString(name), "");
        EXPECT_TRUE(HasOwn(adornment, name));
        EXPECT_EQ(adornment->GetString(name), "normal");
    }
}

TEST_F(NoteSpecsTest, OnlyANoteStoresIsPrototypeWhateverItInherits)
{
    RecordingNote* note = MakeRecording();
    NodeSpec().Set(note);
    // Exactly one entry is expected, although the flag is false and there is nothing to override:
    // the usual comparison with the inherited value does not apply to this attribute on a note.
    EXPECT_EQ(note->Of("IsPrototype"), Writes{"set IsPrototype"});
    EXPECT_TRUE(HasOwn(note, "IsPrototype"));
    RecordingNote* adornment = MakeRecording("band");
    AdornmentSpec().Set(adornment);
    EXPECT_EQ(adornment->Of("IsPrototype"), Writes{});
    // On an adornment the flag follows the usual rule: the default description above left no
    // entry, and only a true flag, which differs from the inherited false, is stored.
    AdornmentSpec prototypeSpec;
    prototypeSpec.isPrototype = true;
    prototypeSpec.Set(adornment);
    EXPECT_TRUE(adornment->GetBoolean("IsPrototype"));
}

TEST_F(NoteSpecsTest, NormalColourMeansInheritForANoteButIsWrittenOnAnAdornment)
{
    struct Case {
        const char* what;
        bool adornment;
        const char* own;
        const char* color;
        Writes writes;
    };
    // With "normal" a note loses its own "red" and goes back to inheriting, while an adornment
    // stores the word itself. A colour the note already holds is not written again, unlike in
    // SetIfNotInherited, where a differing value is rewritten even when held.
    const Case cases[] = {
        {"note, normal", false, "red", "normal", {"remove Color"}},
        {"note, the colour it has", false, "red", "red", {}},
        {"note, another colour", false, "red", "blue", {"set Color"}},
        {"adornment, normal", true, "red", "normal", {"set Color"}},
        {"adornment, the colour it has", true, "red", "red", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingNote* note = MakeRecording();
        note->Node::Set("Color", c.own);
        note->Forget();
        if (c.adornment) {
            AdornmentSpec spec;
            spec.Color = c.color;
            spec.Set(note);
        } else {
            NodeSpec spec;
            spec.Color = c.color;
            spec.Set(note);
        }
        // Applying a whole description also touches other attributes, IsPrototype on a note for
        // one, so only the entries for Color are compared.
        EXPECT_EQ(note->Of("Color"), c.writes);
    }
}

TEST_F(NoteSpecsTest, DisplayedAttributesDropTheDefaultMarker)
{
    struct Case {
        const char* field;
        bool own;
        const char* shown;
    };
    // The marker by itself means no own value. Among other names it is dropped and the rest come
    // out sorted, so "Width;*default;Name" becomes "Name;Width". An empty field is a real choice
    // and is stored as an own empty text.
    const Case cases[] = {
        {"*default", false, nullptr},
        {"Width;*default;Name", true, "Name;Width"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Node* note = Make("note");
        // Gives the note an own value to lose; without it the first row would pass even if nothing
        // were removed.
        note->Set("DisplayedAttributes", "Xpos");
        NodeSpec spec;
        spec.DisplayedAttributes = c.field;
        spec.Set(note);
        EXPECT_EQ(HasOwn(note, "DisplayedAttributes"), c.own);
        if (c.shown) {
            EXPECT_EQ(note->GetString("DisplayedAttributes"), c.shown);
        }
    }
}

TEST_F(NoteSpecsTest, AnAdornmentsNameAlignmentAndNameColour)
{
    struct Case {
        int32_t alignment;
        const char* nameColor;
        const char* shownAlignment; // none: no own value
        bool ownNameColor;
    };
    // Alignment 0 takes away the own value; the other numbers are stored as words, 1 as "Center",
    // -1 as "Right", -2 as "Left" and 2 as "Normal". The name colour "automatic" likewise means no
    // own value, and a named colour is kept.
    const Case cases[] = {
        {0, "automatic", nullptr, false},
        {1, "red", "Center", true},
        {-1, "automatic", "Right", false},
        {-2, "automatic", "Left", false},
        {2, "automatic", "Normal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        Node* adornment = Make("band");
        // Both attributes start with own values, so a row that expects none shows a removal and
        // not just a missing write.
        adornment->Set("NameAlignment", "Right");
        adornment->Set("NameColor", "blue");
        AdornmentSpec spec;
        spec.NameAlignment = c.alignment;
        spec.NameColor = c.nameColor;
        spec.Set(adornment);
        EXPECT_EQ(HasOwn(adornment, "NameAlignment"), c.shownAlignment != nullptr);
        if (c.shownAlignment) {
            EXPECT_EQ(adornment->GetString("NameAlignment"), c.shownAlignment);
        }
        EXPECT_EQ(HasOwn(adornment, "NameColor"), c.ownNameColor);
    }
}

TEST_F(NoteSpecsTest, ANoteWithChildrenIsMarkedChangedInItsChildren)
{
    for (const bool withChild : {false, true}) {
        SCOPED_TRACE(withChild);
        Node* note = Make("note");
        if (withChild)
            Make("child", note);
        StChanges scope(document.get());
        // Cleared after the note and its child are made, so marks left by building them do not
        // count and only those from applying the description remain. The scope above stays open
        // until after the check.
        document->Changes()->Clear();
        NodeSpec().Set(note);
        // The loop flag is also the expected answer: the same default description marks the
        // children of a note that has one and leaves a childless note unmarked.
        EXPECT_EQ(document->Changes()->HasChange(note, ChangeFacet::kChildren), withChild);
    }
}

TEST_F(NoteSpecsTest, AppliedDescriptionsNameTheNoteAndGiveItThePrototype)
{
    Node* prototype = Make("Task");
    prototype->Set("IsPrototype", "true");
    prototype->Set("OnAdd", "$Status=\"new\"");

    NodeSpec noteSpec;
    noteSpec.name = "Write report";
    noteSpec.prototype = prototype;
    // The same text as the prototype's, so applying it must leave no own value on the note, while
    // reading OnAdd still answers the text through the prototype. That works only if the prototype
    // given by the description is what the value is compared with.
    noteSpec.OnAdd = "$Status=\"new\"";
    Node* note = Make("untitled");
    noteSpec.Set(note);
    EXPECT_EQ(note->Name(), "Write report");
    EXPECT_EQ(note->GetPrototype(), prototype);
    EXPECT_FALSE(HasOwn(note, "OnAdd"));
    EXPECT_EQ(note->GetString("OnAdd"), "$Status=\"new\"");

    AdornmentSpec adornmentSpec;
    adornmentSpec.name = "Backlog";
    adornmentSpec.prototype = prototype;
    Node* adornment = Make("");
    adornmentSpec.Set(adornment);
    EXPECT_EQ(adornment->Name(), "Backlog");
    EXPECT_EQ(adornment->GetPrototype(), prototype);

    // A description without a prototype leaves the note without one.
    Node* plain = Make("plain");
    NodeSpec().Set(plain);
    EXPECT_EQ(plain->GetPrototype(), nullptr);
}

TEST_F(NoteSpecsTest, AdaptingToAPrototypeTakesItsValues)
{
    Node* prototype = Make("Task");
    prototype->Set("Status", "open");
    prototype->SetBoolean("Lock", true);
    const NodeSpec spec;
    struct Case {
        const char* what;
        Node* prototype;
        std::string text;
        bool flag;
        std::string popup;
    };
    // The popup text takes a single character whose code is the flag, so a true Lock gives the
    // character with code 1, not the digit "1". Without a prototype the three arguments keep what
    // they held before the call.
    const Case cases[] = {
        {"with a prototype", prototype, "open", true, std::string(1, '\1')},
        {"without", nullptr, "kept", false, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set afresh for each row, so a value taken from the prototype in one row cannot pass for
        // a kept one in the next.
        std::string text = "kept";
        bool flag = false;
        std::string popup = "kept";
        spec.AdaptToPrototype(nullptr, c.prototype, "Status", text, 0);
        spec.AdaptToPrototype(nullptr, c.prototype, "Lock", flag, 0);
        spec.AdaptPopupToPrototype(nullptr, c.prototype, "Lock", popup, 0);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(popup, c.popup);
    }
    std::string off = "kept";
    spec.AdaptPopupToPrototype(nullptr, prototype, "Sticky", off, 0);
    // An unset flag reads as false and gives one character of code 0, so the text has length one
    // and is not empty. It is built by count because a literal "\0" would convert to an empty
    // string.
    EXPECT_EQ(off, std::string(1, '\0'));

    NodeSpec chooser;
    chooser.DoChoosePrototype(nullptr, prototype);
    EXPECT_EQ(chooser.prototype, prototype);
    EXPECT_EQ(chooser.Root(document.get()), document->Root());
    // A missing document gives no root instead of being followed.
    EXPECT_EQ(chooser.Root(nullptr), nullptr);
}

TEST_F(NoteSpecsTest, OwnAndDefaultValueQuestions)
{
    Node* prototype = Make("Task");
    prototype->Set("Status", "open");
    Node* note = Make("note");
    LinkPrototype(prototype, note);
    const AdornmentSpec spec;
    // The note reads "open" from its prototype, so it has no own value and yet does not use the
    // default either. The two questions are not opposites: both may be false at once.
    EXPECT_FALSE(spec.HasImmediate(note, "Status"));
    EXPECT_FALSE(spec.UsesDefaultValue(note, "Status"));
    note->Set("Status", "done");
    EXPECT_TRUE(spec.HasImmediate(note, "Status"));
    // Rule is set neither on the note nor on the prototype, so the registered default applies.
    EXPECT_TRUE(spec.UsesDefaultValue(note, "Rule"));
    // Without a note both answers are false, even for Rule, where a real note has just answered
    // true.
    EXPECT_FALSE(spec.HasImmediate(nullptr, "Status"));
    EXPECT_FALSE(spec.UsesDefaultValue(nullptr, "Rule"));
}

TEST_F(NoteSpecsTest, NoNoteOrTheNullNoteChangesNothing)
{
    NodeSpec noteSpec;
    // The fields are moved away from their defaults, so that both descriptions would have
    // something to write if they did not stop at the note.
    noteSpec.name = "x";
    noteSpec.isPrototype = true;
    AdornmentSpec adornmentSpec;
    adornmentSpec.Lock = true;
    // The casts give both entries the type Node*, which the braced list needs to deduce one
    // element type.
    for (Node* note : {static_cast<Node*>(nullptr), static_cast<Node*>(NotANode::Get())}) {
        noteSpec.Set(note);
        adornmentSpec.Set(note);
        AbstractSpec::SetPrototype(note, Make("Task"));
    }
    // For the null pointer it is enough that the calls return. The null note can be read, so its
    // name and flag are checked to have kept their values.
    EXPECT_EQ(NotANode::Get()->Name(), "not a node");
    EXPECT_FALSE(NotANode::Get()->GetBoolean("Lock"));
}

} // namespace
