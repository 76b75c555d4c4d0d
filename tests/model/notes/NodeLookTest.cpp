/*
 * Reads back a note's display settings after setting them as attribute strings: colours, border,
 * bevel, name alignment, shape and export extension. A look or export object is built anew for
 * each check, so a test can change an attribute and ask again. Some answers also depend on the
 * note's surroundings, such as its prototype or whether it has children.
 */
#include "model/notes/NodeLook.h"

#include "export/NodeExport.h"
#include "graphics/Colors.h"
#include "model/notes/NodePosition.h"
#include "tests/model/notes/NotesFixture.h"

#include <gtest/gtest.h>

namespace {

class NodeLookTest : public NotesTest {
protected:
    NodeLookTest() { document->GetColorTable().Add("plum", PColor(40000, 10000, 40000), false); }
};

TEST_F(NodeLookTest, NormalColorComesFromThePrototypeElseTheDefault)
{
    Node* prototype = Make("prototype");
    prototype->Set("Color", "plum");
    Node* note = Make("note");
    note->SetPrototype(prototype, false);
    // Setting normal on the note itself doesn't end the lookup; it passes on to the prototype's
    // plum.
    note->Set("Color", "normal");
    EXPECT_EQ(NodeLook(note).GetColor("Color"), PColor(40000, 10000, 40000));

    Node* plain = Make("plain");
    plain->Set("Color", "normal");
    EXPECT_EQ(NodeLook(plain).GetColor("Color"), NodeLook(plain).TranslateColor("warm gray dark"));
    EXPECT_EQ(NodeLook(nullptr).GetColor("Color"), PColor::Black());
}

TEST_F(NodeLookTest, AutomaticBorderOfAPlainBevelMixesTowardsTheContrast)
{
    struct Case {
        const char* fill;
        PColor border;
    };
    // For a plain bevel the border moves from the fill towards its opposite: black for a white
    // fill, white for a black one.
    const Case cases[] = {
        {"#ffffff", PColor::White().Mix(PColor::Black(), 0.75)},
        {"#000000", PColor::Black().Mix(PColor::White(), 0.75)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        Node* note = Make(c.fill);
        note->Set("Color", c.fill);
        note->Set("BorderColor", "automatic");
        note->Set("BorderBevel", "plain");
        EXPECT_EQ(NodeLook(note).GetBorderColor(), c.border);
        // A raised bevel gets no contrast: automatic then yields the fill itself.
        note->Set("BorderBevel", "raised");
        EXPECT_EQ(NodeLook(note).GetBorderColor(), NodeLook(note).GetColor("Color"));
    }
}

TEST_F(NodeLookTest, BevelType)
{
    struct Case {
        const char* bevel;
        bool container;
        int32_t code;
    };
    // Inherited, automatic and normal leave the choice to the note: raised without children, plain
    // with them. A named bevel wins over that, an empty string means none and an unknown name
    // falls back to plain.
    const Case cases[] = {
        {"inherited", false, NodeLook::kRaisedBevel},
        {"inherited", true, NodeLook::kPlainBevel},
        {"automatic", false, NodeLook::kRaisedBevel},
        {"normal", true, NodeLook::kPlainBevel},
        {"raised", true, NodeLook::kRaisedBevel},
        {"plain", false, NodeLook::kPlainBevel},
        {"none", false, NodeLook::kNoBevel},
        {"", false, NodeLook::kNoBevel},
        {"groovy", false, NodeLook::kPlainBevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bevel) + (c.container ? " container" : ""));
        Node* note = Make("note");
        if (c.container)
            Make("child", note);
        note->Set("BorderBevel", c.bevel);
        EXPECT_EQ(NodeLook(note).BevelType(), c.code);
    }
}

TEST_F(NodeLookTest, NameAlignmentShapeAndHTMLExtension)
{
    struct Alignment {
        const char* text;
        int32_t code;
    };
    // Case doesn't matter, and unknown or empty text gives 0.
    const Alignment alignments[]
        = {{"Center", 1}, {"center", 1}, {"RIGHT", -1}, {"left", -2}, {"middle", 0}, {"", 0}};
    Node* note = Make("note");
    for (const Alignment& a : alignments) {
        SCOPED_TRACE(a.text);
        note->Set("NameAlignment", a.text);
        EXPECT_EQ(NodeLook(note).GetNameAlignment(), a.code);
    }

    struct Extension {
        const char* stored;
        const char* answered;
    };
    // A missing leading dot is added, but an empty extension stays empty.
    const Extension extensions[] = {{".html", ".html"}, {"html", ".html"}, {"htm", ".htm"}, {"", ""}};
    for (const Extension& e : extensions) {
        SCOPED_TRACE(e.stored);
        note->Set("HTMLExportExtension", e.stored);
        EXPECT_EQ(NodeExport(note).GetHTMLExtension(), e.answered);
    }
    EXPECT_EQ(NodeExport(nullptr).GetHTMLExtension(), "");

    note->Set("Shape", "oval");
    EXPECT_EQ(NodeLook(note).GetShape(), "oval");
    // Having a child outranks the stored shape, so the oval has to be checked before this.
    Make("child", note);
    EXPECT_EQ(NodeLook(note).GetShape(), "container");
}

} // namespace
