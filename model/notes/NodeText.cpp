/*
 * Reads and writes a note's text through the store kept on the note's original, so an alias and
 * its original share one text. Readers fetch the store with GetContent and answer an empty value,
 * a zero or a fixed default when it is null; writers go through ContentForWriting, which makes a
 * missing store. Append and the styled overload of SetRTFD end in the byte overload of SetRTFD,
 * which marks the note for indexing. SetText also stamps the original and records the change,
 * while SetRTF and DoSetText touch the store alone.
 */
#include "model/notes/NodeText.h"

#include "foundation/unicode/Utf16.h"
#include "graphics/styledtext/RTFDReader.h"
#include "graphics/styledtext/RTFDWriter.h"
#include "graphics/styledtext/RTFReader.h"
#include "model/links/ChangeFacets.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/notes/Content.h"
#include "model/notes/History.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFont.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <vector>

// A null answer covers both the null note and a note without a store, so readers need only this
// one test before they use note_.
Content* NodeText::GetContent() const { return Valid() ? note_->GetOriginal()->GetContent() : nullptr; }

Node* NodeText::GoBack() const
{
    Node* previous = nullptr;
    if (History* history = ReadingHistory())
        history->Pop(previous);
    return previous;
}

bool NodeText::CanGoBack() const
{
    History* history = ReadingHistory();
    return history && history->CanBackup();
}

History* NodeText::ReadingHistory() const
{
    Hypertext* document = Valid() ? note_->GetHypertext() : nullptr;
    return document ? document->GetHistory() : nullptr;
}

// Null only for the null note, so callers that have already returned on Invalid() dereference it
// unchecked.
Content* NodeText::ContentForWriting() const { return Valid() ? &note_->GetOriginal()->EnsureContent() : nullptr; }

bool NodeText::HasText() const
{
    const Content* content = GetContent();
    // Hiding is asked of the wrapped note, not of its original: a hidden alias reports no text
    // even when its original shows some.
    return content && !note_->IsHidden() && content->HasText();
}

std::string NodeText::GetText() const
{
    const Content* content = GetContent();
    return content ? content->GetText() : std::string();
}

std::string NodeText::IndexText() const
{
    const Content* content = GetContent();
    return content ? content->GetAttributedString(note_)->Text() : std::string();
}

void NodeText::SetText(std::string_view text)
{
    // A note without a store reads as empty, so setting empty text on it returns here and makes no
    // store.
    if (Invalid() || GetText() == text)
        return;
    // The stamp goes to the original, which holds the text; the change and the index mark below go
    // to the wrapped note.
    note_->GetOriginal()->HasBeenModified();
    ContentForWriting()->SetText(text);
    note_->Changed(ChangeFacet::kContent);
    note_->NeedsToBeIndexed(true);
}

void NodeText::DoSetText(std::string_view text)
{
    if (Invalid() || GetText() == text)
        return;
    ContentForWriting()->SetText(text);
}

int32_t NodeText::TextSize() const
{
    const Content* content = GetContent();
    return content ? content->TextSize() : 0;
}

bool NodeText::HasRTF() const
{
    const Content* content = GetContent();
    return content && content->HasRTF();
}

bool NodeText::HasRTFD() const
{
    const Content* content = GetContent();
    return content && content->HasRTFD();
}

std::string NodeText::GetRTF() const
{
    const Content* content = GetContent();
    return content ? content->GetRTF() : std::string();
}

std::string NodeText::GetRTFD() const
{
    const Content* content = GetContent();
    return content ? content->GetRTFD() : std::string();
}

void NodeText::SetRTF(std::string_view bytes)
{
    // Clearing rich text a note never had leaves it without a store.
    if (Content* content = bytes.empty() ? GetContent() : ContentForWriting())
        content->SetRTF(bytes);
}

void NodeText::SetRTFD(std::string_view bytes)
{
    if (Invalid())
        return;
    if (Content* content = bytes.empty() ? GetContent() : ContentForWriting())
        content->SetRTFD(bytes);
    // Reached even when empty bytes found no store to clear.
    note_->NeedsToBeIndexed(true);
}

void NodeText::SetRTFD(const StyledText& text)
{
    if (Valid())
        SetRTFD(RTFDWriter::Write(text));
}

void NodeText::Append(const StyledText& text)
{
    if (Invalid())
        return;
    StyledText joined = CreateAttributedString();
    // The line break carries a default style, so neither neighbour's font or colour runs onto it.
    if (!joined.Empty())
        joined.Append("\n", CharacterStyle());
    joined.Append(text);
    SetRTFD(joined);
}

StyledText NodeText::CreateAttributedString() const
{
    const Content* content = GetContent();
    return content ? *content->GetAttributedString(note_) : StyledText();
}

std::shared_ptr<const StyledText> NodeText::CreateAttributedString(double scale) const
{
    const Content* content = GetContent();
    if (!content)
        return std::make_shared<const StyledText>();
    std::shared_ptr<const StyledText> text = content->GetAttributedString(note_);
    if (scale == 0 || scale == 1)
        return text;
    // The store's text is shared, so the scaling works on a copy.
    auto scaled = std::make_shared<StyledText>(*text);
    // Runs that name no face keep their size; a 12 point run with a face becomes 18 at a scale of
    // 1.5.
    scaled->UpdateRuns([scale](CharacterStyle& style, size_t, size_t) {
        if (!style.face.empty())
            style.size = static_cast<float>(style.size * scale);
    });
    scaled->UpdateParagraphs([](ParagraphStyle& style, size_t, size_t) { style.lineSpacing = 0; });
    return scaled;
}

StyledText NodeText::SetRightMargin(const StyledText& text, double)
{
    StyledText copy = text;
    copy.UpdateParagraphs([](ParagraphStyle& style, size_t, size_t) { style.tailIndent = 0; });
    return copy;
}

StyledText NodeText::CreateAttributedThumbnail() const
{
    const Content* content = GetContent();
    if (!content)
        return {};
    if (std::shared_ptr<const StyledText> rich = content->RichText())
        return SetRightMargin(*rich, 0);
    // Rich bytes are stored but gave no styled text: this is logged, and the thumbnail falls back
    // to the plain characters.
    if (content->HasRTF() || content->HasRTFD())
        platform::Log::Write("Text", "Unable to read RTF or RTFD for " + Name());
    std::string characters = GetText();
    // Characters that are not valid UTF-8 give an empty thumbnail.
    return StyledText(Utf16::IsValidUtf8(characters) ? characters : std::string());
}

double NodeText::ConstantFontSize(size_t location, size_t length) const
{
    const StyledText text = CreateAttributedString();
    if (location > text.Length())
        return 0;
    // Clamping the length before adding keeps the sum from overflowing: in a text of 10 units,
    // location 4 with length 100 ends at 10. A location equal to the text's length passes the test
    // above and gives an empty range, hence -1.
    const size_t end = location + std::min(length, text.Length() - location);
    // -1 means that no run has been seen yet. Runs of 12, 12 and 14 points take it to 12, 12 and
    // then 0, and once a mismatch has made it 0 it stays 0.
    double size = -1;
    if (end == location)
        return size;
    for (const StyledText::CharacterRun& run : text.Runs()) {
        if (run.start + run.length <= location || run.start >= end)
            continue;
        // A run without a face counts as size 0, so it differs from any sized run beside it.
        const double runSize = run.style.face.empty() ? 0 : run.style.size;
        if (size == -1)
            size = runSize;
        if (size != runSize)
            size = 0;
    }
    return size;
}

int32_t NodeText::WordCount() const
{
    const Content* content = GetContent();
    return content ? content->WordCount() : 0;
}

int64_t NodeText::RecursiveWordCount() const
{
    if (Invalid() || note_->IsAlias())
        return 0;
    // A walk with its own stack: outlines can be deeper than the call stack allows.
    int64_t words = 0;
    std::vector<const Node*> pending{note_};
    while (!pending.empty()) {
        const Node* note = pending.back();
        pending.pop_back();
        const Content* content = note->GetContent();
        // An alias below the starting note adds no words of its own, since they belong to its
        // original, but its children are still walked.
        if (content && !note->IsAlias())
            words += Content::CountWords(content->Text());
        std::vector<const Node*> children;
        for (const Node* child = note->Son(); child; child = child->Brother())
            children.push_back(child);
        // Pushed last to first, so the first child is popped next and the walk follows outline
        // order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return words;
}

int64_t NodeText::ImageCount() const
{
    const Content* content = GetContent();
    // Plain text holds no attachments.
    std::shared_ptr<const StyledText> rich = content ? content->RichText() : nullptr;
    if (!rich)
        return 0;
    int64_t count = 0;
    Content::ForEachAttachment(*rich, [&count](const AttachmentRef&, size_t) {
        ++count;
        return true;
    });
    return count;
}

int64_t NodeText::PictureCount() const
{
    const Content* content = GetContent();
    return content ? content->CountPictures() : 0;
}

int64_t NodeText::EstimatedNoteSize() const
{
    if (Invalid())
        return 0;
    // For rich text the characters count twice, once inside the RTFD and once as plain text.
    return static_cast<int64_t>(GetRTFD().size() + GetText().size() + Name().size());
}

int32_t NodeText::Justification() const
{
    if (Invalid())
        return Content::kNeverJustified;
    // The attribute wins over the store; any value other than "right" or "center" falls through to
    // the stored justification.
    const std::string align = GetString("TextAlign");
    if (align == "right")
        return -1;
    if (align == "center")
        return 1;
    const Content* content = GetContent();
    return content ? content->Justification() : Content::kNeverJustified;
}

std::string NodeText::InitialTextFont() const { return Valid() ? Content::InitialFont() : "HelveticaNeue"; }

NativeFontRef NodeText::GetTextFont() const { return NodeFont(note_, NodeFont::FontKind::kindText).AsNSFont(); }

std::string NodeText::TextFont() const { return GetString("TextFont"); }

int64_t NodeText::TextFontSize() const { return Valid() ? GetLong("TextFontSize") : 12; }

PColor NodeText::TextColor() const { return GetColor("TextColor"); }

void NodeText::CopyContentFrom(const Node* source)
{
    if (!source || Invalid())
        return;
    const Node* original = source->GetOriginal();
    const Content* offered = original->GetContent();
    // A source without a store changes nothing: this note keeps its text and its links.
    if (!offered)
        return;
    // Copying a note's text onto itself changes nothing, and must not lose its links.
    if (original == note_->GetOriginal())
        return;
    *ContentForWriting() = *offered;
    NodeLinks own(note_);
    // The old text links go before the source's are copied, or the new ones would be deleted with
    // them.
    own.DeleteLinks(own.OutboundTextLinks());
    NodeLinks(source).OutboundTextLinks().Apply([this](Link* link) {
        // Each link is copied through a record in which only the source note is replaced, so the
        // source keeps its own links.
        LinkRecord record(*link);
        record.SetSourceNode(note_);
        record.CreateLink();
    });
}
