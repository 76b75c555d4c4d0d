/*
 * Tells a checkbox by its root element alone; a file without one compares unequal.
 */
#include "text/VylCheckboxAttachment.h"

#include "text/AttachmentXML.h"

bool VylCheckboxAttachment::isCheckmark(const AttachmentRef& attachment)
{
    if (!attachment || attachment->Contents().empty())
        return false;
    return AttachmentXML::DocumentElement(attachment->Contents()) == kDocumentElement;
}
