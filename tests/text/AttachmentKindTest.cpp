/*
 * Puts the checkbox test and the expression test to the same table of small files and expects at
 * most one of them to claim each file. The type is the same in every row, so only the bytes and
 * the name can decide. A second test covers a missing attachment.
 */
#include "text/VylCheckboxAttachment.h"
#include "text/VylExpressionAttachment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Which kind a file in note text is follows from its bytes first and its name
// only for text that is no XML, so pictures and stray XML are never taken for
// checkboxes or expressions.
TEST(AttachmentKindTest, CheckboxesAndExpressionsAreToldApartByTheirFiles)
{
    struct Case {
        const char* label;
        const char* name;
        // A std::string, because the picture row holds NUL bytes at which a plain C string would
        // end.
        std::string contents;
        bool checkmark;
        bool expression;
    };
    const std::string checkbox = "<checkbox>\n<state>\n1</state>\n</checkbox>\n";
    const std::string expression
        = "<expressionValue>\n<expression>$A&lt;5&amp;$B</expression>\n<state>0</state>\n<path>/a</path>\n"
          "</expressionValue>\n";
    // The name counts only when the bytes give no root element. The note document named
    // "expression" is refused by its root, while the unclosed checkbox tag under the same name
    // does not parse and so passes as a bare expression. Bytes that are not UTF-8 are refused
    // before the name is looked at.
    const Case cases[] = {
        {"checked box", "checkmark", checkbox, true, false},
        {"empty box", "checkmark", "<checkbox>\n<state>\n0</state>\n</checkbox>\n", true, false},
        {"box under another name", "expression", checkbox, true, false},
        {"expression document", "expression", expression, false, true},
        {"expression document under another name", "notes.xml", expression, false, true},
        {"other XML named expression", "expression", "<note>x</note>", false, false},
        {"checkbox only nested", "checkmark", "<list><checkbox/></list>", false, false},
        {"unclosed box", "checkmark", "<checkbox>\n<state>\n1</state>\n", false, false},
        {"box followed by junk", "checkmark", "<checkbox/>junk", false, false},
        {"unclosed box named expression is bare", "expression", "<checkbox>", false, true},
        {"bare expression", "expression", "$A<5&$B", false, true},
        {"bare text under another name", "note.txt", "$A<5&$B", false, false},
        {"empty expression file", "expression", "", false, true},
        {"empty checkmark file", "checkmark", "", false, false},
        {"picture", "expression", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false, false},
        {"garbage", "expression", "\xFF\xFE<checkbox/>", false, false},
        {"Latin-1 declared box with a byte that is no UTF-8", "expression",
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><checkbox>\xE9</checkbox>", false, false},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since the loop goes on after a failed EXPECT.
        SCOPED_TRACE(c.label);
        const AttachmentRef attachment = Attachment::Make(c.name, c.contents, "public.data");
        EXPECT_EQ(VylCheckboxAttachment::isCheckmark(attachment), c.checkmark);
        EXPECT_EQ(VylExpressionAttachment::isExpression(attachment), c.expression);
    }
}

TEST(AttachmentKindTest, NoAttachmentIsNeitherKind)
{
    // Both functions check for null before they read the contents.
    EXPECT_FALSE(VylCheckboxAttachment::isCheckmark(nullptr));
    EXPECT_FALSE(VylExpressionAttachment::isExpression(nullptr));
}

} // namespace
