#pragma once

#include "graphics/PColor.h"
#include "graphics/SRect.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

// Writes the system's XML form into a string stream piece by piece: declaration, start
// tags with their attributes, text, end tags, empty elements. Every XML file and clipboard
// text goes through it, so it fixes the exact bytes: a blank before every ">" of a start
// tag, " />" for empty elements, one line feed per finished line, the number forms and the
// escaping. It checks nothing; the caller writes a well-formed sequence.
//
// Each operation that takes a stream writes there; its twin without one writes to the
// writer's own stream.
class XMLWriter {
public:
    static constexpr char kLineEnd = '\n';

    // Writes to a stream of its own.
    XMLWriter();
    // Writes to the caller's stream, which must outlive the writer.
    explicit XMLWriter(std::ostringstream& stream);
    virtual ~XMLWriter();
    XMLWriter(const XMLWriter&) = delete;
    XMLWriter& operator=(const XMLWriter&) = delete;

    // Writes to the caller's stream from now on; an own stream is destroyed.
    virtual void Using(std::ostringstream& stream);
    virtual std::ostringstream& OutputStream() { return *stream_; }
    // All text written to the stream so far.
    virtual std::string Result() const { return stream_->str(); }

    // `<?xml version="1.0" encoding="UTF-8" ?>` and a line end.
    virtual void XMLHeader();
    // "<name " : the start tag stays open for attributes.
    virtual void Open(std::ostream& stream, std::string_view name);
    void Open(std::string_view name) { Open(*stream_, name); }
    // ">", then a line end unless the element's text follows on the same line.
    virtual void EndTag(std::ostream& stream, bool sameLine);
    void EndTag(bool sameLine) { EndTag(*stream_, sameLine); }
    // "</name>" and a line end.
    virtual void Close(std::ostream& stream, std::string_view name);
    void Close(std::string_view name) { Close(*stream_, name); }
    // " />" and a line end: the open start tag becomes an empty element.
    virtual void Close(std::ostream& stream);
    void Close() { Close(*stream_); }
    // Raw text, not escaped: element text goes through ToXML first.
    virtual void Put(std::string_view text);

    // Attributes, each written as name="value" and a blank.
    // The text escaped as ToXML escapes it, and tab and line feed as character references
    // too: a reader turns literal ones in an attribute value into blanks.
    virtual void Put(std::ostream& stream, std::string_view name, std::string_view text);
    void Put(std::string_view name, std::string_view text) { Put(*stream_, name, text); }
    virtual void Put(std::ostream& stream, std::string_view name, int32_t value);
    void Put(std::string_view name, int32_t value) { Put(*stream_, name, value); }
    virtual void PutUnsigned(std::ostream& stream, std::string_view name, uint32_t value);
    void PutUnsigned(std::string_view name, uint32_t value) { PutUnsigned(*stream_, name, value); }
    // In the stream's general format: 6 significant digits unless its owner set another
    // precision, so 2.0 is "2" and 1e8 is "1e+08".
    virtual void PutDouble(std::ostream& stream, std::string_view name, double value);
    void PutDouble(std::string_view name, double value) { PutDouble(*stream_, name, value); }
    // The number alone: no name, quotes or blank.
    virtual void PutDouble(double value);
    // "1" or "0".
    virtual void PutBoolean(std::ostream& stream, std::string_view name, bool value);
    void PutBoolean(std::string_view name, bool value) { PutBoolean(*stream_, name, value); }

    // The rectangle's text form ("Rect[ left top right bottom]"), escaped; Put with a
    // rectangle writes the same.
    virtual void PutRect(std::ostream& stream, std::string_view name, const SRect& rect);
    void PutRect(std::string_view name, const SRect& rect) { PutRect(*stream_, name, rect); }
    virtual void Put(std::ostream& stream, std::string_view name, const SRect& rect)
    {
        PutRect(stream, name, rect);
    }
    void Put(std::string_view name, const SRect& rect) { Put(*stream_, name, rect); }
    // "#rrggbb" from the high byte of each channel.
    virtual void Put(std::ostream& stream, std::string_view name, const RGBColor& color);
    void Put(std::string_view name, const RGBColor& color) { Put(*stream_, name, color); }

    // A link identifier as the written document should hold it; the document writer renumbers.
    virtual uint32_t UpdateLinkID(uint32_t id) { return id; }

    // The text escaped for element text: the five special characters as entities (a double
    // quote kept when asked), a carriage return as "&#13;" so it survives reading, and every
    // character XML forbids dropped (other control bytes, U+FFFE, U+FFFF, bytes that are
    // not UTF-8). Text that needs none of this comes back as it is.
    static std::string ToXML(std::string_view text, bool keepDoubleQuotes = false);

protected:
    // The name given to the last Open, until its start tag is ended.
    std::string openTag_;

private:
    // Writes name="value" with the value as it is.
    static void WriteAttribute(std::ostream& stream, std::string_view name, std::string_view value);

    std::unique_ptr<std::ostringstream> ownStream_;
    std::ostringstream* stream_;
};
