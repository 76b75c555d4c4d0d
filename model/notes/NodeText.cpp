#include "model/notes/NodeText.h"

#include "foundation/unicode/Utf16.h"
#include "model/links/ChangeFacets.h"
#include "model/notes/Content.h"
#include "model/notes/Node.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

// One word segmenter per thread, made once: counting runs over every note of a pass.
icu::BreakIterator* WordBreaker()
{
    thread_local std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createWordInstance(icu::Locale::getEnglish(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return breaker.get();
}

int32_t CountWords(std::string_view text)
{
    icu::BreakIterator* breaker = WordBreaker();
    if (text.empty() || !breaker)
        return 0;
    icu::UnicodeString string = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    breaker->setText(string);
    int32_t words = 0;
    for (int32_t end = breaker->next(); end != icu::BreakIterator::DONE; end = breaker->next()) {
        if (breaker->getRuleStatus() != UBRK_WORD_NONE)
            ++words;
    }
    // The segmenter must not keep a pointer to the string beyond this call.
    breaker->setText(icu::UnicodeString());
    return words;
}

} // namespace

Content* NodeText::GetContent() const { return Valid() ? note_->GetContent() : nullptr; }

std::string NodeText::GetText() const
{
    const Content* content = GetContent();
    return content ? content->GetText() : std::string();
}

void NodeText::SetText(std::string_view text)
{
    Content* content = GetContent();
    if (!content || content->GetText() == text)
        return;
    note_->GetOriginal()->HasBeenModified();
    content->SetText(text);
    note_->Changed(ChangeFacet::kContent);
    note_->NeedsToBeIndexed(true);
}

// The store keeps no rich text yet, so there is nothing to set or clear.
void NodeText::SetRTF(std::string_view) {}

void NodeText::SetRTFD(std::string_view)
{
    if (GetContent())
        note_->NeedsToBeIndexed(true);
}

int32_t NodeText::TextSize() const { return static_cast<int32_t>(Utf16::Length(GetText())); }

int32_t NodeText::WordCount() const { return CountWords(GetText()); }

// Plain text holds no attachments.
int64_t NodeText::ImageCount() const { return 0; }

int64_t NodeText::EstimatedNoteSize() const
{
    if (!GetContent())
        return 0;
    return static_cast<int64_t>(GetText().size() + note_->Name().size());
}
