/*
 * Pairs a path text with its file and checks for the file's existence at each AsXML or
 * AsFile(file) call, so the answers can change over time.
 */
#include "model/attributes/FileValue.h"

FileValue::FileValue(std::string_view text) : text_(text), file_(text.empty() ? SFile::NoFile() : SFile(text))
{
}

std::string FileValue::AsXML() const
{
    if (text_.size() > kMaximumStoredLength)
        return {};
    return file_.Exists() ? file_.UnixPath() : text_;
}

bool FileValue::AsFile(SFile& file) const
{
    // Set even when the answer is false.
    file = file_;
    return file_.Exists();
}

SFile FileValue::AsFile() const
{
    if (file_.IsValid())
        return file_;
    return text_.empty() ? SFile::NoFile() : SFile(text_);
}

OwnedValue FileValue::MakeClone() const { return OwnedValue(new FileValue(text_, file_)); }
