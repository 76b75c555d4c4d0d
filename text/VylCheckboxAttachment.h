#pragma once

#include "graphics/styledtext/Attachment.h"

#include <string_view>

// A checkbox in note text: an attachment whose file, named "checkmark", holds a
// small XML document with the box's state. Here only the test that tells a
// checkbox from any other attachment.
class VylCheckboxAttachment {
public:
    static constexpr std::string_view kFileName = "checkmark";
    static constexpr std::string_view kDocumentElement = "checkbox";

    // The file is non-empty UTF-8 XML whose document element is "checkbox"; false for none.
    static bool isCheckmark(const AttachmentRef& attachment);
};
