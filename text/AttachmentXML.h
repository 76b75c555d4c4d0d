#pragma once

#include <optional>
#include <string>
#include <string_view>

// Recognises the small XML documents that checkbox and expression files hold,
// without building a tree or logging: pictures and other files are asked the
// same question on every scan of a text, and are no error.
class AttachmentXML {
public:
    // The name of the document element, as written, when the bytes are valid
    // UTF-8 and a well-formed XML document; none otherwise. An encoding named by
    // the declaration is not honoured: these files are UTF-8 text.
    static std::optional<std::string> DocumentElement(std::string_view contents);
};
