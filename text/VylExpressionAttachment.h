#pragma once

#include "graphics/styledtext/Attachment.h"

#include <string_view>

// An expression in note text: an attachment whose file, named "expression",
// holds either an XML document with the expression or, in the bare form, the
// expression text itself. Here only the test that tells one from any other
// attachment.
class VylExpressionAttachment {
public:
    static constexpr std::string_view kFileName = "expression";
    static constexpr std::string_view kDocumentElement = "expressionValue";

    // False for none and for a file that is not UTF-8. A file that parses as XML
    // is one exactly when its document element is "expressionValue"; any other
    // file is the bare form exactly when it is named "expression".
    static bool isExpression(const AttachmentRef& attachment);
};
