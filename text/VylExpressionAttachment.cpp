/*
 * Tells an expression by its root element, or by its file name when there is none.
 */
#include "text/VylExpressionAttachment.h"

#include "foundation/unicode/Utf16.h"
#include "text/AttachmentXML.h"

bool VylExpressionAttachment::isExpression(const AttachmentRef& attachment)
{
    if (!attachment || !Utf16::IsValidUtf8(attachment->Contents()))
        return false;
    if (const auto root = AttachmentXML::DocumentElement(attachment->Contents()))
        return *root == kDocumentElement;
    // Broken XML gets here too.
    return attachment->Name() == kFileName;
}
