#pragma once

#include "graphics/styledtext/Attachment.h"
#include "graphics/styledtext/CharacterStyle.h"
#include "graphics/styledtext/StyledText.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class Node;

// A note's text store: the plain text, and the rich text as RTF and as flattened RTFD
// (RTF with attached files), with the flags that say which form holds. RTFD wins over
// RTF, RTF over the plain text. What is parsed from the stored bytes is kept per
// revision and handed out as immutable snapshots, so a reader on any thread keeps what
// it was given while another thread stores new text.
class Content {
public:
    // The justification of a store that never had one.
    static constexpr int32_t kNeverJustified = -2;
    // Rich text longer than this counts as text even when its characters are blank.
    static constexpr size_t kLongRichText = 10000;

    Content() = default;
    // The stored forms and the justification; the copy parses again when asked.
    Content(const Content& other);
    // The stored forms, the justification and the source's parse.
    Content& operator=(const Content& other);
    ~Content();

    // Makes the text plain: both rich forms are dropped.
    void SetText(std::string_view text);
    // RTF holds when the bytes are not empty; RTFD no longer holds.
    void SetRTF(std::string_view bytes);
    // RTFD holds when the bytes are not empty; the RTF flag stays as it was.
    void SetRTFD(std::string_view bytes);

    bool HasRTF() const;
    bool HasRTFD() const;
    // The RTFD bytes while RTFD holds, else empty.
    std::string GetRTFD() const;
    // While RTFD holds, the RTFD written as RTF (its files left behind); else the RTF
    // bytes while RTF holds; else empty.
    std::string GetRTF() const;
    // The characters of the rich text when there is any, else the plain text.
    std::string GetText() const;
    // Plain text, long rich bytes, or rich text with characters.
    bool HasText() const;
    // The plain-text field as last stored by SetText, copied.
    std::string Text() const;

    // The rich text parsed, or, for plain text, the plain text in the note's standard
    // style (unstyled without a note). Rich text that cannot be read falls through:
    // RTFD, then RTF, then the plain text.
    std::shared_ptr<const StyledText> GetAttributedString(const Node* note) const;
    // The parse of the rich text; null for plain text and for rich text that cannot be read.
    std::shared_ptr<const StyledText> RichText() const;
    // The length in UTF-16 units of the unstyled attributed text.
    int32_t TextSize() const;

    // Words of the plain-text field, never of the rich text.
    int32_t WordCount() const;
    int32_t NewWordCount() const;
    int32_t OldWordCount() const;
    // White space and punctuation break words; an apostrophe and any byte of a
    // multi-byte character do not.
    static bool IsWordBreak(char c);
    // Word, number, kana and ideograph segments of a text.
    static int32_t CountWords(std::string_view text);
    // Calls visit(attachment, UTF-16 position) for each attachment character of the text,
    // in text order, until it answers false.
    static void ForEachAttachment(
        const StyledText& text, const std::function<bool(const AttachmentRef&, size_t)>& visit);

    // Pictures are the attachments of the rich text that are neither checkboxes nor
    // expressions, numbered from 0 in text order.
    int16_t CountPictures() const;
    // Null when there are fewer pictures.
    AttachmentRef GetPicture(int32_t n) const;
    // The picture's UTF-16 position; 0 when there are fewer pictures.
    int32_t GetPicturePosition(int32_t n) const;

    // -1 right, 1 centre, any other value left; kNeverJustified when never set.
    int32_t Justification() const { return justification.load(); }
    void SetJustification(int32_t value) { justification.store(value); }
    // The face of a new note's text.
    static std::string InitialFont();
    // The note's text font and colour; the default style without a note.
    static CharacterStyle StandardStyleFor(const Node* note);

    // Bumped by every store, so that what is derived from the text can be kept per revision.
    uint64_t Revision() const;

private:
    // What the stored forms give when read, each made once per revision and then shared.
    struct Derived {
        // What GetText answers, and a view of it. The view comes first, so a pass that reads
        // every note's text finds it in the lock's cache line and goes straight to the
        // characters.
        std::string_view characterView;
        std::shared_ptr<const std::string> characters;
        bool parsed = false;
        // Read from the RTFD (rather than from the RTF).
        bool fromRTFD = false;
        std::shared_ptr<const StyledText> rich;
        std::shared_ptr<const std::string> rtfFromRTFD;
    };

    // The parse of the rich text, made at most once per revision. Call with lock held.
    const std::shared_ptr<const StyledText>& ParsedLocked() const;
    // What GetRTF answers. Call with lock held.
    std::string RTFLocked() const;
    // What GetText answers, valid while the lock is held. Call with lock held.
    std::string_view CharactersLocked() const;
    // The characters of this revision, made once. Call with lock held.
    std::shared_ptr<const std::string> MakeCharactersLocked() const;
    // Drops what was derived from the stored forms. Call with lock held.
    void StoredChangedLocked();
    // Calls visit(attachment, position) for each picture until it answers false.
    void ForEachPicture(const std::function<bool(const AttachmentRef&, size_t)>& visit) const;

    mutable std::mutex lock;
    // Right after the lock, for the view at its start.
    mutable Derived derived;
    std::string plain;
    std::string rtf;
    std::string rtfd;
    bool hasRTFD = false;
    bool hasRTF = false;
    std::atomic<int32_t> justification{kNeverJustified};
    uint64_t revision = 0;
};
