/*
 * Moves text and folder values between members and element text, removing the leading separator on
 * reading and encoding on writing.
 */
#include "app/preferences/PreferenceTextItems.h"

#include "foundation/files/SFile.h"

void PreferenceTextItem::FromXML(std::string_view text)
{
    // A lone separator empties the member, while an empty text leaves it alone.
    if (!text.empty())
        *member_ = AfterSeparator(text);
}

void PreferenceTextItem::FromStream(std::istream& stream)
{
    *member_ = FirstLineAfterSeparator(stream, lineLimit_);
}

void PreferenceTextItem::PutValue(std::ostream& stream) const { Write(stream, Encode(*member_)); }

void PreferenceFolderItem::FromXML(std::string_view text)
{
    // Unlike the text items, an empty text here also clears the member.
    const std::string_view path = text.empty() ? text : AfterSeparator(text);
    if (path.empty()) {
        *member_ = SFile();
        return;
    }
    // A plain path stays exactly as written ("~/Desktop" included); only a file
    // URL needs decoding.
    *member_ = path.starts_with("file://") ? SFile::FromPlatformString(path) : SFile(path);
}

void PreferenceFolderItem::PutValue(std::ostream& stream) const
{
    // An empty reference does not survive a round trip: it is written as "~/Desktop" and read back
    // as that path.
    const std::string path = member_->IsValid() ? member_->UnixPath() : "~/Desktop";
    Write(stream, path.empty() ? " " : Encode(path));
}
