#pragma once

// The character sets that scanners test characters against. Each takes a code
// point; a UTF-16 code unit passes as itself, so a lone surrogate belongs to
// no set. Latin-1 is answered from a table, the rest from Unicode general
// categories; white space and line breaks answer ASCII inline, since scanners
// ask about nearly every character they skip.
class CharacterClass {
public:
    // U+0009..U+000D, U+0085 and general category Z (Zs, Zl, Zp).
    static bool IsWhitespaceOrNewline(char32_t c)
    {
        if (c < 0x80)
            return c == U' ' || (c >= 0x09 && c <= 0x0D);
        return IsWhitespaceOrNewlineBeyondAscii(c);
    }
    // U+000A..U+000D, U+0085, U+2028, U+2029.
    static bool IsNewline(char32_t c)
    {
        if (c < 0x80)
            return c >= 0x0A && c <= 0x0D;
        return IsNewlineBeyondAscii(c);
    }
    // The value of an ASCII hexadecimal digit of either case, or -1.
    static constexpr int HexDigitValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
    // General categories L and M.
    static bool IsLetter(char32_t c);
    // General categories L, M and N.
    static bool IsAlphanumeric(char32_t c);

private:
    static bool IsWhitespaceOrNewlineBeyondAscii(char32_t c);
    static bool IsNewlineBeyondAscii(char32_t c);
};
