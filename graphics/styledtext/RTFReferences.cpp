/*
 * Keeps the text of field instructions and attachment names as it arrives in pieces, and
 * interprets it only when a link or attachment is asked for.
 */
#include "graphics/styledtext/RTFReferences.h"

#include "graphics/styledtext/RTFText.h"

std::string RTFReferences::Link() const
{
    constexpr std::string_view kHyperlink = "HYPERLINK";
    const std::string_view trimmed = RTFText::Trimmed(instruction);
    if (trimmed.size() < kHyperlink.size())
        return {};
    for (size_t i = 0; i < kHyperlink.size(); ++i) {
        // Clearing bit 0x20 makes small letters match capitals, so "hyperlink" is accepted too.
        if ((trimmed[i] & ~0x20) != kHyperlink[i])
            return {};
    }
    const std::string_view rest = RTFText::Trimmed(trimmed.substr(kHyperlink.size()));
    const size_t open = rest.find('"');
    const size_t close = rest.rfind('"');
    // A quoted target runs from the first quote to the last and may contain spaces; an unquoted
    // one ends at the first space.
    if (open != std::string_view::npos && close > open)
        return std::string(rest.substr(open + 1, close - open - 1));
    return std::string(rest.substr(0, rest.find(' ')));
}

AttachmentRef RTFReferences::TakeAttachment(const RTFReader::AttachmentLookup& lookup)
{
    const std::string name(RTFText::Trimmed(attachmentName));
    attachmentName.clear();
    AttachmentRef found = lookup ? lookup(name) : AttachmentRef();
    return found ? found : Attachment::Make(name, {}, Attachment::FileTypeForName(name));
}
