#include "model/notes/Content.h"

Content::Content(const Content& other) : text_(other.GetText()) {}

std::string Content::GetText() const
{
    std::lock_guard guard(lock_);
    return text_;
}

void Content::SetText(std::string_view text)
{
    std::lock_guard guard(lock_);
    text_ = text;
}
