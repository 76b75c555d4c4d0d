#pragma once

#include "graphics/styledtext/StyledText.h"

#include <functional>
#include <optional>
#include <string_view>

// Reads the RTF that notes store, in the dialect the platform's text system
// writes and RTFWriter writes back: font and colour tables (with the expanded
// colour table), character and paragraph controls, Unicode and code-page
// escapes, hyperlink fields and attachment references. Unknown destinations
// are skipped. The reader walks the text with an explicit group stack and
// never recurses, so hostile input costs no more than its length.
class RTFReader {
public:
    // The file an attachment reference names, null when there is none.
    using AttachmentLookup = std::function<AttachmentRef(std::string_view name)>;

    // Deeper nesting than this is refused.
    static constexpr size_t kMaxDepth = 200;

    // No value when the bytes are no complete RTF text: another header, a
    // group left open at the end, nesting past the limit, binary data that
    // runs past the end. References to files the lookup does not know (or
    // without a lookup) get an attachment of that name without contents.
    static std::optional<StyledText> Read(std::string_view rtf, const AttachmentLookup& lookup = {});
};
