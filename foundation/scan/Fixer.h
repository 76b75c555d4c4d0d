#pragma once

#include <string>
#include <string_view>

// The small text repairs applied to values, list items, attribute texts and
// template arguments. Pure functions: each returns a new UTF-8 text.
class Fixer {
public:
    // Without leading and trailing white space and line breaks; "encoding error"
    // for text that is not valid UTF-8.
    static std::string Trim(std::string_view text);
    // Trim of a text known to be valid UTF-8, such as a token a reader has just
    // gathered: done in place, without validating the text again.
    static void TrimValid(std::string& text);
    // Every byte equal to `c` removed.
    static std::string Strip(std::string_view text, char c);
    // Every line feed removed (carriage returns stay).
    static std::string CRLF(std::string_view text);
    // A backslash before every double quote, single quote and backslash.
    static std::string EscapeQuotes(std::string_view text);
    // Every backslash removed and the byte after it kept; a final backslash stays.
    static std::string UnescapeQuotes(std::string_view text);
    // Backslash-n, -t and -r turned into line feed, tab and carriage return.
    static std::string EscapeCharacters(std::string_view text);
    // Tab, line feed and carriage return written as backslash-t, -n and -r.
    static std::string EncodeCharacters(std::string_view text);
    // A first and last character that are the same quote (single or double) removed.
    static std::string TrimQuotes(std::string_view text);
    // The inside of a text that is, once trimmed, one bracketed block; else the trimmed text.
    static std::string TrimBrackets(std::string_view text);
    // The inside of the braced block a text starts with (comments kept); else the text.
    static std::string TrimBraces(std::string_view text);
    // The inside of the parenthesised expression a text starts with.
    static std::string TrimParens(std::string_view text);
};
