/*
 * Stores a note's text as plain text, RTF and RTFD, and derives characters, sizes, word counts and
 * pictures from them. Rich reads try RTFD first, then RTF, and fall back to plain text. The parse,
 * the characters and the RTF written from RTFD are made on first use and cached in derived; a
 * setter drops that cache and raises the revision. One lock guards the stored forms and the cache,
 * and methods whose names end in Locked rely on their caller to hold it.
 */
#include "model/notes/Content.h"

#include "foundation/unicode/Utf16.h"
#include "graphics/styledtext/RTFDReader.h"
#include "graphics/styledtext/RTFReader.h"
#include "graphics/styledtext/RTFWriter.h"
#include "model/notes/NodeFacade.h"
#include "model/notes/NodeFont.h"
#include "text/VylCheckboxAttachment.h"
#include "text/VylExpressionAttachment.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cctype>

namespace {

constexpr std::string_view kAttachmentUtf8 = "\xEF\xBF\xBC";

// One word segmenter per thread, made once: counting runs over every note of a pass.
icu::BreakIterator* WordBreaker()
{
    thread_local std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        // If ICU cannot make the segmenter, the thread keeps null and CountWords answers 0 on that
        // thread.
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return breaker.get();
}

bool IsPicture(const AttachmentRef& attachment)
{
    // Anything attached that is neither a checkbox nor an expression counts as a picture.
    return !VylCheckboxAttachment::isCheckmark(attachment) && !VylExpressionAttachment::isExpression(attachment);
}

} // namespace

Content::Content(const Content& other)
{
    // Only the source needs locking, since no other thread can see an object under construction.
    // The cache is not copied, so the copy parses again when first asked.
    std::lock_guard guard(other.lock);
    plain = other.plain;
    rtf = other.rtf;
    rtfd = other.rtfd;
    hasRTFD = other.hasRTFD;
    hasRTF = other.hasRTF;
    justification.store(other.justification.load());
}

Content& Content::operator=(const Content& other)
{
    if (this == &other)
        return *this;
    // Takes both locks without risk of deadlock when two threads assign in opposite directions.
    // The self-assignment test must come first, or the same lock would be taken twice.
    std::scoped_lock guard(lock, other.lock);
    plain = other.plain;
    rtf = other.rtf;
    rtfd = other.rtfd;
    hasRTFD = other.hasRTFD;
    hasRTF = other.hasRTF;
    justification.store(other.justification.load());
    // The target's own count goes up rather than taking the source's, so a holder of the old
    // number sees a change.
    ++revision;
    // The source's snapshots are immutable and describe exactly the forms just copied.
    derived = other.derived;
    return *this;
}

Content::~Content() = default;

void Content::StoredChangedLocked()
{
    ++revision;
    derived = {};
}

void Content::SetText(std::string_view text)
{
    std::lock_guard guard(lock);
    // Rich forms are dropped because reads prefer them and would go on showing the old text.
    rtf.clear();
    rtfd.clear();
    hasRTF = false;
    hasRTFD = false;
    plain = text;
    StoredChangedLocked();
}

void Content::SetRTF(std::string_view bytes)
{
    std::lock_guard guard(lock);
    rtf = bytes;
    hasRTF = !bytes.empty();
    // The old RTFD would win over the new RTF, so it is switched off; its bytes stay but are not
    // read while the flag is false. The plain text is left as it was.
    hasRTFD = false;
    StoredChangedLocked();
}

void Content::SetRTFD(std::string_view bytes)
{
    std::lock_guard guard(lock);
    rtfd = bytes;
    // Empty bytes mean no RTFD, and reads go back to the RTF, which this setter keeps.
    hasRTFD = !bytes.empty();
    StoredChangedLocked();
}

bool Content::HasRTF() const
{
    std::lock_guard guard(lock);
    return hasRTF;
}

bool Content::HasRTFD() const
{
    std::lock_guard guard(lock);
    return hasRTFD;
}

std::string Content::GetRTFD() const
{
    std::lock_guard guard(lock);
    return hasRTFD ? rtfd : std::string();
}

const std::shared_ptr<const StyledText>& Content::ParsedLocked() const
{
    if (derived.parsed)
        return derived.rich;
    // Set before reading, so a form that cannot be parsed is not tried again until the stored text
    // changes. Unreadable RTFD falls through to the RTF, and a null result means that plain text
    // is all there is to show.
    derived.parsed = true;
    if (hasRTFD) {
        if (std::optional<StyledText> read = RTFDReader::Read(rtfd, true)) {
            derived.fromRTFD = true;
            derived.rich = std::make_shared<const StyledText>(std::move(*read));
            return derived.rich;
        }
    }
    if (hasRTF) {
        if (std::optional<StyledText> read = RTFReader::Read(rtf))
            derived.rich = std::make_shared<const StyledText>(std::move(*read));
    }
    return derived.rich;
}

std::string Content::RTFLocked() const
{
    // ParsedLocked must be called before fromRTFD is tested, because the parse sets that flag.
    // When the RTFD cannot be read, the stored RTF is the answer.
    if (hasRTFD && ParsedLocked() && derived.fromRTFD) {
        if (!derived.rtfFromRTFD)
            derived.rtfFromRTFD = std::make_shared<const std::string>(RTFWriter::Write(*derived.rich));
        return *derived.rtfFromRTFD;
    }
    return hasRTF ? rtf : std::string();
}

std::string Content::GetRTF() const
{
    std::lock_guard guard(lock);
    return RTFLocked();
}

std::string_view Content::CharactersLocked() const
{
    if (derived.characters)
        return derived.characterView;
    derived.characters = MakeCharactersLocked();
    // The view points into the cached string, so it holds only until the stored text changes;
    // GetText therefore copies it while still holding the lock.
    derived.characterView = *derived.characters;
    return derived.characterView;
}

std::shared_ptr<const std::string> Content::MakeCharactersLocked() const
{
    const std::shared_ptr<const StyledText>& rich = ParsedLocked();
    if (!rich)
        return std::make_shared<const std::string>(plain);
    // With both forms held the characters are those of the RTFD written as RTF.
    if (derived.fromRTFD && hasRTF) {
        // If the written RTF cannot be read back, the characters of the RTFD parse are used below.
        if (std::optional<StyledText> reread = RTFReader::Read(RTFLocked()))
            return std::make_shared<const std::string>(reread->Text());
    }
    // The parse's own characters, shared rather than copied.
    return std::shared_ptr<const std::string>(rich, &rich->Text());
}

std::string Content::GetText() const
{
    std::lock_guard guard(lock);
    return std::string(CharactersLocked());
}

bool Content::HasText() const
{
    std::lock_guard guard(lock);
    if (!plain.empty())
        return true;
    // Cheapest tests first; any one answers.
    if (hasRTFD && rtfd.size() > kLongRichText)
        return true;
    const std::shared_ptr<const StyledText>& rich = ParsedLocked();
    if (rich && !rich->Empty())
        return true;
    // Last because it may have to write the whole RTFD out as RTF.
    return RTFLocked().size() > kLongRichText;
}

std::string Content::Text() const
{
    std::lock_guard guard(lock);
    return plain;
}

std::shared_ptr<const StyledText> Content::RichText() const
{
    std::lock_guard guard(lock);
    return ParsedLocked();
}

std::shared_ptr<const StyledText> Content::GetAttributedString(const Node* note) const
{
    std::string text;
    {
        std::lock_guard guard(lock);
        if (const std::shared_ptr<const StyledText>& rich = ParsedLocked())
            return rich;
        // Copied out so that the lock is released before StandardStyleFor asks the note for its
        // font and colour.
        text = plain;
    }
    // Plain text is rendered anew each time, so it follows the note's current font and colour.
    if (!Utf16::IsValidUtf8(text))
        text.clear();
    return std::make_shared<const StyledText>(text, StandardStyleFor(note));
}

int32_t Content::TextSize() const
{
    std::lock_guard guard(lock);
    if (const std::shared_ptr<const StyledText>& rich = ParsedLocked())
        return static_cast<int32_t>(rich->Length());
    // Plain text is measured in UTF-16 units, so an emoji of four UTF-8 bytes counts as 2. Invalid
    // UTF-8 measures 0, in line with GetAttributedString, which shows it as empty.
    return Utf16::IsValidUtf8(plain) ? static_cast<int32_t>(Utf16::Length(plain)) : 0;
}

int32_t Content::WordCount() const { return NewWordCount(); }

// Counts the plain form even when rich text is held, so the count is as current as that form.
int32_t Content::NewWordCount() const { return CountWords(Text()); }

int32_t Content::OldWordCount() const
{
    const std::string text = Text();
    int32_t words = 0;
    bool inWord = false;
    for (char c : text) {
        const bool breaks = IsWordBreak(c);
        // A word is counted where it begins, at the first non-breaking byte after a break. "it's
        // a-b" gives 3: the apostrophe does not break, while the space and the hyphen do.
        if (!breaks && !inWord)
            ++words;
        inWord = !breaks;
    }
    return words;
}

bool Content::IsWordBreak(char c)
{
    // The cast matters because isspace and ispunct are undefined for negative values. Bytes from
    // 0x80 up do not break, so a multi-byte character is not split.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || c == '\'')
        return false;
    return std::isspace(byte) || std::ispunct(byte);
}

int32_t Content::CountWords(std::string_view text)
{
    icu::BreakIterator* breaker = WordBreaker();
    if (text.empty() || !breaker)
        return 0;
    const icu::UnicodeString string
        = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The segmenter refers to the string rather than copying it, so the string must outlive the
    // loop.
    breaker->setText(string);
    int32_t words = 0;
    for (int32_t end = breaker->next(); end != icu::BreakIterator::DONE; end = breaker->next()) {
        // Spaces and punctuation are segments too, but with a status below UBRK_WORD_NUMBER. "Two,
        // 3." has the segments Two, comma, space, 3 and full stop, and counts 2.
        if (breaker->getRuleStatus() >= UBRK_WORD_NUMBER)
            ++words;
    }
    // The segmenter must not keep a pointer to the string beyond this call.
    breaker->setText(icu::UnicodeString());
    return words;
}

void Content::ForEachAttachment(
    const StyledText& text, const std::function<bool(const AttachmentRef&, size_t)>& visit)
{
    const std::string& characters = text.Text();
    for (const StyledText::CharacterRun& run : text.Runs()) {
        if (!run.style.attachment)
            continue;
        // Runs are measured in UTF-16 units but the search works on UTF-8 bytes, so both ends are
        // converted here and each hit is converted back. In a run that starts at 4 and holds two
        // attachment characters of three bytes, the hits at bytes 0 and 3 are reported as
        // positions 4 and 5.
        const size_t begin = Utf16::Utf8Offset(characters, run.start);
        const std::string_view bytes
            = std::string_view(characters).substr(begin, Utf16::Utf8Offset(characters, run.start + run.length) - begin);
        // Equal neighbouring attachments share one run, so each character counts.
        for (size_t at = bytes.find(kAttachmentUtf8); at != std::string_view::npos;
             at = bytes.find(kAttachmentUtf8, at + kAttachmentUtf8.size())) {
            // A visitor that returns false ends the whole walk, not just this run.
            if (!visit(run.style.attachment, run.start + Utf16::Length(bytes.substr(0, at))))
                return;
        }
    }
}

void Content::ForEachPicture(const std::function<bool(const AttachmentRef&, size_t)>& visit) const
{
    // The shared pointer keeps this parse alive while the visitor runs without the lock, even if
    // the text is replaced meanwhile.
    std::shared_ptr<const StyledText> rich = RichText();
    if (!rich)
        return;
    ForEachAttachment(*rich, [&visit](const AttachmentRef& attachment, size_t position) {
        // Other attachments answer true, so the walk goes on past them without calling the
        // visitor.
        return !IsPicture(attachment) || visit(attachment, position);
    });
}

int16_t Content::CountPictures() const
{
    int16_t count = 0;
    ForEachPicture([&count](const AttachmentRef&, size_t) {
        ++count;
        return true;
    });
    return count;
}

AttachmentRef Content::GetPicture(int32_t n) const
{
    AttachmentRef found;
    ForEachPicture([&found, &n](const AttachmentRef& attachment, size_t) {
        // Counts down from n, so numbering starts at 0: n = 1 passes one picture and takes the
        // next. A negative n or one past the last picture leaves the result empty.
        if (n-- != 0)
            return true;
        found = attachment;
        return false;
    });
    return found;
}

int32_t Content::GetPicturePosition(int32_t n) const
{
    // Also the answer when there is no such picture, so 0 alone does not prove that a picture
    // stands at the start.
    int32_t found = 0;
    ForEachPicture([&found, &n](const AttachmentRef&, size_t position) {
        if (n-- != 0)
            return true;
        found = static_cast<int32_t>(position);
        return false;
    });
    return found;
}

std::string Content::InitialFont() { return "IdealSansSSm-Book"; }

CharacterStyle Content::StandardStyleFor(const Node* note)
{
    NodeFacade facade(note);
    if (!note || facade.Invalid())
        return {};
    const SFont font = NodeFont(note, NodeFont::FontKind::kindText).AsSFont();
    if (font.Name().empty())
        return {};
    CharacterStyle style;
    style.face = font.Name();
    style.size = font.GetSize();
    // Only bold and italic are carried over; other style bits of the font are masked out.
    style.traits = font.GetStyle() & (SFont::kBoldStyle | SFont::kItalicStyle);
    style.foreground = facade.GetColor("TextColor");
    return style;
}

uint64_t Content::Revision() const
{
    std::lock_guard guard(lock);
    // Goes up with each setter call, even when the new text equals the old, so a different number
    // does not prove different text.
    return revision;
}
