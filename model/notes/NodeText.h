#pragma once

#include "graphics/FontBackend.h"
#include "graphics/PColor.h"
#include "graphics/styledtext/StyledText.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Content;
class History;
class SImage;

// The aspect through which every part of the system reads and stores a note's text:
// plain text, RTF and RTFD, the styled text the text pane and the views show, word and
// picture counts, and the text font, size, colour and alignment from the note's
// attributes. It keeps the plain and rich forms in step, stamps the note as modified
// and records the content change. An alias's text is its original's.
class NodeText : public NodeFacade {
public:
    explicit NodeText(const Node* note) : NodeFacade(note) {}

    // The text store; none on the null note or while the note has none.
    Content* GetContent() const;

    // The reading history of the note's document: takes the newest visit off it and
    // answers the note then newest (the only one, left in place, when there is one);
    // none without a document or with an empty history.
    Node* GoBack() const;
    bool CanGoBack() const;

    // Plain and rich text.
    bool HasText() const;
    // The characters of the rich text when there is any, else the plain text.
    std::string GetText() const;
    // The characters of the styled text, attachment characters included.
    std::string IndexText() const;
    // Stores a text that differs from the present one: the original is stamped as
    // modified, rich text is dropped, the content change is recorded and the note waits
    // for indexing. Storing the characters of the present rich text keeps it.
    void SetText(std::string_view text);
    // Stores a differing text and nothing else: no stamp, no change, no index mark.
    void DoSetText(std::string_view text);
    // In UTF-16 units.
    int32_t TextSize() const;
    bool HasRTF() const;
    bool HasRTFD() const;
    std::string GetRTF() const;
    std::string GetRTFD() const;
    // Rich text; empty bytes clear it. Neither touches the plain text.
    void SetRTF(std::string_view bytes);
    // Also marks the note for indexing.
    void SetRTFD(std::string_view bytes);
    void SetRTFD(const StyledText& text);
    // The present text, a line break when it is not empty, then the given text, as RTFD.
    void Append(const StyledText& text);

    // Styled text.
    // The note's styled text, its own copy; plain text comes in the note's text style.
    StyledText CreateAttributedString() const;
    // The styled text with every font scaled and no extra line spacing; a scale of 0
    // or 1 answers the shared text itself.
    std::shared_ptr<const StyledText> CreateAttributedString(double scale) const;
    // The text drawn inside the note's box on a map: the rich text without tail
    // indents, else the characters unstyled.
    StyledText CreateAttributedThumbnail() const;
    // A copy in which every paragraph has a tail indent of 0; the margin is not used.
    static StyledText SetRightMargin(const StyledText& text, double margin);
    // The point size shared by all text of the UTF-16 range: 0 when sizes differ or the
    // range starts past the end, -1 when the range is empty.
    double ConstantFontSize(size_t location, size_t length) const;

    // Counts.
    int32_t WordCount() const;
    // Words of the note's plain text and of all its descendants'; aliases count 0.
    int64_t RecursiveWordCount() const;
    // Every attachment of the styled text, pictures and checkboxes alike.
    int64_t ImageCount() const;
    // Pictures only.
    int64_t PictureCount() const;
    // Bytes of the RTFD, the text and the name together.
    int64_t EstimatedNoteSize() const;

    // Text attributes.
    // -1 right, 1 centre, else the stored justification (-2 when never set).
    int32_t Justification() const;
    std::string InitialTextFont() const;
    // The note's text font as a platform font.
    NativeFontRef GetTextFont() const;
    std::string TextFont() const;
    int64_t TextFontSize() const;
    PColor TextColor() const;

    // Gives this note the source's text and its text links in place of its own.
    void CopyContentFrom(const Node* source);

    // Restyling and pictures; a note without styled text is left as it is.
    // Leaves only the note's text colour on the text: fonts, paragraph styles, links
    // and attachments go.
    void UseTextColor();
    // Puts the note's text font over the whole text; other attributes stay.
    void UseTextFont();
    // Runs in the old face take the new face, at the new size where they had the old
    // size; runs in another face of the old family move to the new family.
    void UpdateFonts(const NativeFontRef& oldFont, const NativeFontRef& newFont);
    // Runs coloured close to the old colour take the new one.
    void UpdateTextColor(const PColor& oldColor, const PColor& newColor);
    void UpdateTextBackgroundColor(const PColor& oldColor, const PColor& newColor);
    // Pictures at least "ImageSizeLimit" points wide (1600 below 32) are redrawn that
    // wide as JPEG, kept only when smaller; files shown as icons become pictures.
    void CompressImages();
    // Picture number n of the text, from 0; none when there are fewer.
    AttachmentRef GetPicture(int32_t n) const;
    // Its UTF-16 position; 0 when there are fewer.
    int32_t GetPicturePosition(int32_t n) const;
    // The picture of the text's first attachment, made by the installed image back end;
    // none when that is no picture or no back end is installed (headless).
    std::unique_ptr<SImage> FirstImage() const;
    // The note's own picture, kept apart from its text (an adornment's background).
    Node::PictureData GetPicture() const;
    void SetPicture(Node::PictureData data) const;
    // The note's own picture read as an image; none without picture data or back end.
    std::unique_ptr<SImage> GetAdornmentPicture() const;
    // "img_" and the note's "ID"; empty on the null note.
    std::string AdornmentImageKey() const;

private:
    // The store to write into, made when missing; none on the null note.
    Content* ContentForWriting() const;
    History* ReadingHistory() const;
};
