/*
 * Does the arithmetic and text conversions of a colour. Changes of hue, saturation or value go
 * through ToHSV, adjust the three numbers and return through HSV, which wraps the hue and scales
 * down excessive values, so callers need not do either. Arithmetic directly on channels passes
 * through Channel, which truncates and clamps. The only changeable state outside the objects is
 * the dark mode hook, an atomic function pointer.
 */
#include "graphics/PColor.h"

#include "graphics/DC.h"

#include "foundation/scan/ClassicTextStream.h"
#include "foundation/unicode/CharacterClass.h"
#include "graphics/SinglePrecision.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace {

constexpr double kFull = 65535;

// The interface layer's answer to whether the desktop shows the dark appearance.
std::atomic<bool (*)()> darkModeHook{nullptr};

// A channel value made from arithmetic, clamped into 16 bits so that results
// outside the channel range never wrap.
uint16_t Channel(double value)
{
    // Written as a negated test so that NaN, which fails every ordering comparison, also gives 0
    // and never reaches the cast.
    if (!(value > 0))
        return 0;
    if (value >= kFull)
        return 65535;
    return static_cast<uint16_t>(value);
}

// Rounds where Channel alone truncates: 32767.5 becomes 32768 here and 32767 there.
uint16_t RoundedChannel(double value) { return Channel(std::round(value)); }

double Fraction(uint16_t channel) { return channel / kFull; }

// A word listed here is stripped by BaseColor, while Modify decides separately what it does to the
// colour, so a new modifier has to be considered in both places.
constexpr std::array<std::string_view, 10> kModifierWords
    = {"lightest", "lighter", "light", "dark", "darker", "darkest", "muted", "warmer", "cooler", "pale"};

// The first word of a text and where it ends.
std::pair<std::string_view, size_t> FirstWord(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && ClassicTextStream::IsSpace(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && !ClassicTextStream::IsSpace(text[end]))
        ++end;
    return {text.substr(start, end - start), end};
}

std::string_view TrimSpace(std::string_view text)
{
    while (!text.empty() && ClassicTextStream::IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && ClassicTextStream::IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The values of `count` hex pairs after the "#": characters are taken one at
// a time with blanks skipped, and digits missing at the end of the text count
// as 0, so a short text never reads past its end.
template <size_t count> std::array<uint32_t, count> HexPairs(std::string_view digits)
{
    std::array<char, count * 2> taken;
    // The fill supplies the missing digits: "12345" read as three pairs gives hex 12, 34 and 50.
    taken.fill('0');
    size_t n = 0;
    for (char c : digits) {
        if (n == taken.size())
            break;
        if (!ClassicTextStream::IsSpace(c))
            taken[n++] = c;
    }
    std::array<uint32_t, count> values{};
    for (size_t i = 0; i < count; ++i)
        values[i] = PColor::hexval(taken[2 * i], taken[2 * i + 1]);
    return values;
}

void AppendHexByte(std::string& text, uint32_t byte)
{
    constexpr char digits[] = "0123456789abcdef";
    text += digits[(byte >> 4) & 0xf];
    text += digits[byte & 0xf];
}

// The three numbers of an "rgb(" or "hsv(" form, each after one separating
// character: "120,100,100)".
template <class Read> std::array<double, 3> ReadTriple(std::string_view text, Read read)
{
    ClassicTextStream scanner(text);
    std::array<double, 3> values{};
    values[0] = read(scanner);
    for (size_t i = 1; i < 3; ++i) {
        char separator = 0;
        scanner.ReadSeparator(separator);
        values[i] = read(scanner);
    }
    // Reading ends with the third number, so a closing bracket is neither required nor checked.
    return values;
}

} // namespace

PColor::PColor(uint32_t r, uint32_t g, uint32_t b) : PColor(r, g, b, 1) {}

// The casts do not clamp: 65536 becomes 0. Results of arithmetic therefore go through Channel or
// RoundedChannel before they get here.
PColor::PColor(uint32_t r, uint32_t g, uint32_t b, double alpha)
    : color{static_cast<uint16_t>(r), static_cast<uint16_t>(g), static_cast<uint16_t>(b)}, alpha(alpha)
{
}

PColor::PColor(std::string_view text) : PColor(BadColor())
{
    // The flag has to be tested, because a failed read also returns black, which is a valid
    // colour. On failure the BadColor set by the delegated constructor stays.
    auto [found, read] = FromString(text);
    if (found)
        *this = read;
}

PColor& PColor::operator=(const RGBColor& channels)
{
    color = channels;
    alpha = 1;
    return *this;
}

bool PColor::operator==(const PColor& other) const
{
    return color.red == other.color.red && color.green == other.color.green && color.blue == other.color.blue
        && alpha == other.alpha;
}

bool PColor::IsCloseTo(const PColor& other) const
{
    const auto close = [](uint16_t a, uint16_t b) { return std::abs(int(a) - int(b)) <= 15; };
    return close(color.red, other.color.red) && close(color.green, other.color.green)
        && close(color.blue, other.color.blue);
}

bool PColor::DarkMode()
{
    // Loaded once into a local, so the test and the call use the same pointer even if the hook is
    // replaced in between.
    bool (*hook)() = darkModeHook.load(std::memory_order_acquire);
    return hook && hook();
}

// The release store pairs with the acquire load in DarkMode, so whatever the installing thread
// wrote beforehand is visible when the hook runs.
void PColor::SetDarkModeHook(bool (*hook)()) { darkModeHook.store(hook, std::memory_order_release); }

PColor PColor::Gray(int index)
{
    // The rows are no steady ramp: 0 to 13 run from white to black, 14 and 15 are two more greys,
    // and 16 to 19 are blue tints. Callers pass fixed indices, such as the 4 used for control
    // gradients, so reordering rows changes what they paint.
    static constexpr std::array<std::array<uint16_t, 3>, 20> kGrays = {{
        {65535, 65535, 65535},
        {61166, 61166, 61166},
        {56797, 56797, 56797},
        {52428, 52428, 52428},
        {48059, 48059, 48059},
        {43690, 43690, 43690},
        {39321, 39321, 39321},
        {34952, 34952, 34952},
        {30583, 30583, 30583},
        {26214, 26214, 26214},
        {21845, 21845, 21845},
        {17476, 17476, 17476},
        {8738, 8738, 8738},
        {0, 0, 0},
        {13107, 13107, 13107},
        {4369, 4369, 4369},
        {52428, 52428, 65535},
        {39321, 39321, 65535},
        {26214, 26214, 52428},
        {13107, 13107, 39321},
    }};
    if (index < 0 || index >= int(kGrays.size()))
        index = 0;
    const auto& entry = kGrays[static_cast<size_t>(index)];
    return PColor(entry[0], entry[1], entry[2]);
}

double PColor::Luma() const
{
    const double r = Fraction(color.red);
    const double g = Fraction(color.green);
    const double b = Fraction(color.blue);
    // The weights add up to 1, so white gives 1 and any grey gives its own channel fraction. Pure
    // green gives about 0.77.
    return std::sqrt(0.299 * r * r + 0.587 * g * g + 0.114 * b * b);
}

PColor PColor::ChooseContrastingBlackOrWhite() const
{
    // Both limits are exclusive. A grey at 0.6 gets yellow, while pure red, at about 0.547, falls
    // just short of the second limit and gets white.
    const double luma = Luma();
    if (luma > 0.7)
        return Black();
    if (luma > 0.55)
        return Yellow();
    return White();
}

void PColor::ToHSV(double& h, double& s, double& v) const
{
    const double r = Fraction(color.red);
    const double g = Fraction(color.green);
    const double b = Fraction(color.blue);
    v = std::max({r, g, b});
    // Leaving early avoids dividing by v. The hue of -1 does no harm in HSV: with saturation 0 the
    // hue is not used, so Lighter(1) turns black into a plain grey of value 20.
    if (v == 0) {
        h = -1;
        s = 0;
        return;
    }
    double d = v - std::min({r, g, b});
    s = d / v;
    // For a grey the differences divided by d below are 0 as well, so any divisor other than 0
    // gives hue 0.
    if (d == 0)
        d = 0.01;
    // The exact comparison works because v is a copy of one of the channels. Each branch centres
    // the hue on its primary, at 0, 120 or 240 degrees, and moves it by up to 60 either way. Ties
    // go to the earlier branch: yellow takes the red one with (1 - 0) / 1, giving 60.
    if (r == v)
        h = (g - b) / d;
    else if (g == v)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    h *= 60;
    if (h < 0)
        h += 360;
    s *= 100;
    v *= 100;
}

PColor PColor::HSV(double h, double s, double v)
{
    // The remainder of an infinite or NaN hue is NaN, and converting that to int for the switch
    // would be undefined.
    if (!std::isfinite(h))
        h = 0;
    h = std::fmod(h, 360.0);
    if (h < 0)
        h += 360;
    if (h >= 360) // a tiny negative hue rounds up to a whole turn
        h = 0;
    s /= 100;
    v /= 100;
    if (s == 0) {
        // Only the upper end is limited here; a negative value becomes 0 in Channel.
        const uint16_t grey = RoundedChannel(std::min(v, 1.0) * kFull);
        return PColor(grey, grey, grey);
    }
    // Hue 210, saturation 50 and value 80 give sector 3 and f 0.5, hence p 0.4, q 0.6 and, from
    // case 3, channels 0.4, 0.6 and 0.8, stored as 26214, 39321 and 52428.
    const double sector = std::floor(h / 60);
    // f, p, q and t are single precision, so a hue gives the channels that stored colours were made with.
    const float f = ToSingle(h / 60 - sector);
    const float p = ToSingle(v * (1 - s));
    const float q = ToSingle(v * (1 - f * s));
    const float t = ToSingle(v * (1 - (1 - f) * s));
    double red = 0, green = 0, blue = 0;
    switch (static_cast<int>(sector)) {
    case 0: red = v, green = t, blue = p; break;
    case 1: red = q, green = v, blue = p; break;
    case 2: red = p, green = v, blue = t; break;
    case 3: red = p, green = q, blue = v; break;
    case 4: red = t, green = p, blue = v; break;
    // The hue is below 360 by now, so this is sector 5.
    default: red = v, green = p, blue = q; break;
    }
    // Dividing all three by the largest keeps their ratios, where clamping each would shift the
    // hue. The floor of 1 leaves ordinary colours alone. Hue 0, saturation 50, value 200 gives 2,
    // 1, 1, which becomes 65535, 32768, 32768.
    const double m = std::max({red, green, blue, 1.0});
    return PColor(
        RoundedChannel(red / m * kFull), RoundedChannel(green / m * kFull), RoundedChannel(blue / m * kFull));
}

PColor PColor::ComplementaryColor() const
{
    double h, s, v;
    ToHSV(h, s, v);
    // The sum may pass a full turn; HSV wraps it, so hue 270 becomes 90.
    return HSV(h + 180, s, v);
}

PColor PColor::Darken() const { return PColor(color.red >> 1, color.green >> 1, color.blue >> 1); }

PColor PColor::Fade(double f) const
{
    // A factor above 1 brightens until Channel stops it: 40000 times 2 gives 65535 and does not
    // wrap.
    return PColor(Channel(color.red * f), Channel(color.green * f), Channel(color.blue * f));
}

PColor PColor::Mix(const PColor& other, double f) const
{
    // f is this colour's share. White mixed with black at 0.5 gives 32767, the truncated 32767.5.
    const auto mix = [f](uint16_t a, uint16_t b) { return Channel(a * f + b * (1 - f)); };
    return PColor(mix(color.red, other.color.red), mix(color.green, other.color.green),
        mix(color.blue, other.color.blue));
}

PColor PColor::Darker(double f) const
{
    double h, s, v;
    ToHSV(h, s, v);
    const double k = 1 + f / 2;
    // Saturation closes part of its distance to 100 and value is divided, so with f of 0 or more
    // neither leaves its range. For f 1, k is 1.5: saturation 40 becomes 60 and value 90 becomes
    // 60.
    PColor result = HSV(h, 100 - (100 - s) / k, v / k);
    // HSV returns an opaque colour, so the opacity has to be put back.
    result.alpha = alpha;
    return result;
}

PColor PColor::Lighter(double f) const
{
    double h, s, v;
    ToHSV(h, s, v);
    const double k = 1 + f / 4;
    // The reverse of Darker with a smaller step. For f 1, k is 1.25: saturation 50 becomes 40 and
    // value 50 becomes 60.
    PColor result = HSV(h, s / k, 100 - (100 - v) / k);
    result.alpha = alpha;
    return result;
}

PColor PColor::DarkenAndSaturate() const
{
    double h, s, v;
    ToHSV(h, s, v);
    PColor result = HSV(h, 100 - (100 - s) / 1.25, v / 1.5);
    result.alpha = alpha;
    return result;
}

PColor PColor::Desaturate() const
{
    double h, s, v;
    ToHSV(h, s, v);
    return HSV(h, s * 0.25, v);
}

PColor PColor::Warmer() const
{
    double h, s, v;
    ToHSV(h, s, v);
    return HSV(h - 10, s, v); // HSV brings the hue back into one turn
}

PColor PColor::Cooler() const
{
    double h, s, v;
    ToHSV(h, s, v);
    return HSV(h + 10, s, v);
}

std::pair<bool, PColor> PColor::FromString(std::string_view text)
{
    // Must come first, since front() below is undefined on an empty text.
    if (text.empty())
        return {false, Black()};
    if (text == "transparent")
        return {true, ClearColor()};
    if (text.front() == '#') {
        if (text.size() == 4) {
            // Each digit is doubled and placed in the high byte: "#f80" gives 65280, 34816 and 0.
            // The long form multiplies by 257 and gives 65535, 34952 and 0 for "#ff8800". The two
            // colours are therefore not equal, though ToString writes the same text for both.
            const auto channel = [](char c) { return hexval(c, c) * 256; };
            return {true, PColor(channel(text[1]), channel(text[2]), channel(text[3]))};
        }
        const auto pairs = HexPairs<3>(text.substr(1));
        return {true, PColor(pairs[0] * 257, pairs[1] * 257, pairs[2] * 257)};
    }
    const std::string_view prefix = text.substr(0, 4);
    if (prefix == "HSV(" || prefix == "hsv(") {
        const auto hsv = ReadTriple(text.substr(4), [](ClassicTextStream& s) {
            double value = 0;
            s.Read(value);
            return value;
        });
        return {true, HSV(hsv[0], hsv[1], hsv[2])};
    }
    if (prefix == "RGB(" || prefix == "rgb(") {
        const auto rgb = ReadTriple(text.substr(4), [](ClassicTextStream& s) {
            uint32_t value = 0;
            s.Read(value);
            return double(value);
        });
        // Components are expected in 0 to 255, where 255 gives 65280. The constructor keeps only
        // 16 bits, so 256 would come out as 0.
        const auto channel = [](double value) { return static_cast<uint32_t>(value) * 256; };
        return {true, PColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]))};
    }
    return {false, Black()};
}

std::pair<bool, PColor> PColor::FromRGBAString(std::string_view text)
{
    if (text.size() != 9 || text.front() != '#')
        return FromString(text);
    const auto pairs = HexPairs<4>(text.substr(1));
    // The opacity byte times 257 over 65535 is the byte over 255: hex 80 gives about 0.502 and ff
    // exactly 1.
    return {true, PColor(pairs[0] * 257, pairs[1] * 257, pairs[2] * 257, pairs[3] * 257 / kFull)};
}

uint32_t PColor::hexval(char c1, char c2)
{
    const char pair[] = {c1, c2};
    size_t i = 0;
    while (i < 2 && ClassicTextStream::IsSpace(pair[i]))
        ++i;
    uint32_t value = 0;
    // For 'a' followed by 'g' the result is 10, not 160, because a digit is shifted up only when
    // another follows it.
    for (; i < 2 && CharacterClass::HexDigitValue(pair[i]) >= 0; ++i)
        value = value * 16 + static_cast<uint32_t>(CharacterClass::HexDigitValue(pair[i]));
    return value;
}

std::string PColor::ToString(const RGBColor& channels)
{
    std::string text = "#";
    AppendHexByte(text, channels.red >> 8);
    AppendHexByte(text, channels.green >> 8);
    AppendHexByte(text, channels.blue >> 8);
    return text;
}

std::string PColor::ToRGBAString() const
{
    std::string text = ToString(color);
    const double steps = std::floor(alpha * 256);
    // Opacity 0.5 gives 128, written "80"; opacity 1 gives 256 and is cut to 255. Negative values
    // and NaN fail the test and give 0 before any cast. A byte read by FromRGBAString is written
    // back unchanged.
    AppendHexByte(text, steps > 0 ? static_cast<uint32_t>(std::min(steps, 255.0)) : 0);
    return text;
}

std::string PColor::GetColorModifier(std::string_view text)
{
    const std::string_view word = FirstWord(text).first;
    // The whole first word must match, so "lightblue" has no modifier.
    for (std::string_view modifier : kModifierWords) {
        if (word == modifier)
            return std::string(modifier);
    }
    return {};
}

std::string PColor::BaseColor(std::string_view text)
{
    if (GetColorModifier(text).empty())
        return std::string(text);
    // Only one modifier is removed: "dark muted blue" leaves "muted blue".
    return std::string(TrimSpace(text.substr(FirstWord(text).second)));
}

PColor PColor::Modify(std::string_view word) const
{
    // The three dark words divide the value by 1.5, 2 and 2.5; the three light words use divisors
    // of 1.25, 1.5 and 1.75 in Lighter.
    if (word == "dark")
        return Darker(1);
    if (word == "darker")
        return Darker(2);
    if (word == "darkest")
        return Darker(3);
    if (word == "light")
        return Lighter(1);
    if (word == "lighter")
        return Lighter(2);
    if (word == "lightest")
        return Lighter(3);
    if (word == "muted")
        return Desaturate();
    if (word == "warmer")
        return Warmer();
    if (word == "cooler")
        return Cooler();
    return *this;
}

void PColor::Stroke(DC* dc) const
{
    if (!dc)
        return;
    dc->SetStrokeColor(*this);
    dc->SetStroke(*this);
}

void PColor::Stroke(DC* dc, double) const { Stroke(dc); }

void PColor::Fill(DC* dc) const
{
    if (dc)
        dc->SetFillColor(*this);
}

void PColor::Fill(DC* dc, double opacity) const
{
    // The opacity is set on a copy, so this colour keeps its own; the test for a missing context
    // is left to the other Fill.
    PColor colour = *this;
    colour.alpha = opacity;
    colour.Fill(dc);
}
