#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class DC;

// The three 16-bit channels of a colour, the part of a colour that the colour
// attributes of XML files carry.
struct RGBColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
};

// The colour value of the whole system: note, text, link and background
// colours. Three 16-bit channels (0 to 65535) and an opacity from 0 to 1, with
// hue/saturation/value conversions, the small colour arithmetic the views need
// and the colour text forms ("#rrggbb", "#rgb", "#rrggbbaa", "rgb(", "hsv(",
// "transparent" and the modifier words).
class PColor {
public:
    // Opaque black.
    PColor() = default;
    // Channels keep their low 16 bits; opaque.
    PColor(uint32_t r, uint32_t g, uint32_t b);
    PColor(uint32_t r, uint32_t g, uint32_t b, double alpha);
    // The colour FromString reads from the text, else BadColor.
    explicit PColor(std::string_view text);
    // Takes the channels and makes the colour opaque.
    PColor& operator=(const RGBColor& channels);

    // Channels and opacity equal.
    bool operator==(const PColor& other) const;
    // Each channel within 15 of the other's; the opacity is not compared.
    bool IsCloseTo(const PColor& other) const;

    static PColor Black() { return PColor(0, 0, 0); }
    static PColor White() { return PColor(65535, 65535, 65535); }
    // The colour of a colour text that cannot be read (#dc490b).
    static PColor BadColor() { return PColor(56524, 18841, 2816); }
    static PColor DebugColor() { return PColor(13107, 26214, 65535); }
    static PColor BrightRed() { return PColor(65535, 0, 0); }
    static PColor GuideColor() { return PColor(0, 36864, 36864); }
    static PColor Yellow() { return PColor(65535, 65535, 0); }
    static PColor BrightGreen() { return PColor(12288, 49152, 8192); }
    static PColor SketchColor() { return PColor(49152, 20480, 0); }
    // The colour "transparent": white with opacity 0.01.
    static PColor ClearColor() { return PColor(65535, 65535, 65535, 0.01); }
    // Whether the desktop shows the dark appearance. The interface layer installs the
    // question; without it (headless, tests) the answer is no.
    static bool DarkMode();
    static void SetDarkModeHook(bool (*hook)());

    // One of 20 fixed greys and blue tints; an index outside 0..19 gives white.
    static PColor Gray(int index);

    // Perceived brightness, 0 to 1.
    double Luma() const;
    // Black on light colours, yellow on middle ones, white on dark ones.
    PColor ChooseContrastingBlackOrWhite() const;

    // Hue in degrees [0, 360), saturation and value in percent; black gives hue -1.
    void ToHSV(double& h, double& s, double& v) const;
    // An opaque colour from hue in degrees and saturation and value in percent;
    // a value above 100 is scaled back until the largest channel is full.
    static PColor HSV(double h, double s, double v);
    PColor ComplementaryColor() const;

    // Channels halved; opaque.
    PColor Darken() const;
    // Channels times f, truncated; opaque.
    PColor Fade(double f) const;
    PColor Mix(const PColor& other) const { return Mix(other, 0.5); }
    // This colour times f plus the other times 1 - f, truncated; opaque.
    PColor Mix(const PColor& other, double f) const;
    // Darker and more saturated by 1 + f/2; keeps the opacity.
    PColor Darker(double f) const;
    // Lighter and less saturated by 1 + f/4; keeps the opacity.
    PColor Lighter(double f) const;
    // Keeps the opacity.
    PColor DarkenAndSaturate() const;
    // A quarter of the saturation; opaque.
    PColor Desaturate() const;
    // The hue 10 degrees lower; opaque.
    PColor Warmer() const;
    // The hue 10 degrees higher; opaque.
    PColor Cooler() const;

    // (found, colour): "#" and three, six or more hex digits (opacity digits
    // after the sixth are not read), "transparent", "rgb(r,g,b)" with 0..255
    // values, "hsv(h,s,v)"; anything else is not found and black.
    static std::pair<bool, PColor> FromString(std::string_view text);
    // (found, colour): "#rrggbbaa" with its opacity, else FromString.
    static std::pair<bool, PColor> FromRGBAString(std::string_view text);
    // Two characters as one hex number: leading blanks skipped, reading stops at
    // the first character that is no hex digit; 0 when there is none.
    static uint32_t hexval(char c1, char c2);
    // "#rrggbb" from the high byte of each channel; "#000000" for black.
    static std::string ToString(const RGBColor& channels);
    std::string AsString() const { return ToString(color); }
    // "#rrggbbaa", the opacity as 256 steps, at most ff.
    std::string ToRGBAString() const;

    // The modifier word ("lightest", "lighter", "light", "dark", "darker",
    // "darkest", "muted", "warmer", "cooler" or "pale") that is the first word
    // of the text, else the empty text. Case-sensitive.
    static std::string GetColorModifier(std::string_view text);
    static std::string Modifier(std::string_view text) { return GetColorModifier(text); }
    // The text without its modifier word, trimmed; the text itself when it has none.
    static std::string BaseColor(std::string_view text);
    // This colour changed by a modifier word, as colour schemes apply it
    // ("pale" and unknown words change nothing).
    PColor Modify(std::string_view word) const;

    // Makes this colour, with its opacity, the context's stroke colour and records
    // it as the context's current stroke (GetStroke); nothing without a context.
    void Stroke(DC* dc) const;
    // The same; strokes always carry this colour's own opacity, the argument is not used.
    void Stroke(DC* dc, double opacity) const;
    // Makes this colour, with its opacity, the context's fill colour.
    void Fill(DC* dc) const;
    // The same with the given opacity in place of this colour's.
    void Fill(DC* dc, double opacity) const;

    RGBColor color;
    double alpha = 1;
};
