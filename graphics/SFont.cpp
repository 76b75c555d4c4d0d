/*
 * Resolves a face name, size and style to a platform font and answers metric and text-size
 * questions from it. The fields are read and written on the font's own serial queue, so a query
 * lines up behind any resolution already started. DoResolve is the centre: it tries the shared
 * cache, then the backend, then the system font, and may rename the face on the way. Measuring
 * first gets the resolved font through AsNSFont and then works outside the queue.
 */
#include "graphics/SFont.h"

#include "graphics/SinglePrecision.h"
#include "graphics/VylFontManager.h"

#include <algorithm>

SFont::SFont() : name("HelveticaNeue"), size(10) {}

SFont::SFont(std::string_view name, float size) : name(name), size(size) { Resolve(); }

SFont::SFont(const SFont& other)
{
    // Resolved first so the copy receives a finished font and the face name that goes with it. The
    // new object has its own queue, which needs no lock here because nothing else can reach the
    // object yet.
    other.ResolveNow();
    other.serial.Sync([&] {
        name = other.name;
        size = other.size;
        style = other.style;
        uppercaseNumbers = other.uppercaseNumbers;
        font = other.font;
    });
}

SFont& SFont::operator=(const SFont& other)
{
    if (this == &other)
        return *this;
    other.ResolveNow();
    // Taken first so the two queues are never held together.
    struct Fields {
        std::string name;
        float size;
        int32_t style;
        bool uppercaseNumbers;
        NativeFontRef font;
    };
    Fields taken = other.serial.Sync([&] {
        return Fields{other.name, other.size, other.style, other.uppercaseNumbers, other.font};
    });
    serial.Sync([&] {
        name = std::move(taken.name);
        size = taken.size;
        style = taken.style;
        uppercaseNumbers = taken.uppercaseNumbers;
        font = std::move(taken.font);
    });
    return *this;
}

SFont::~SFont()
{
    // Queued resolutions use this object, so an empty block is run behind them before the fields
    // are destroyed.
    serial.Sync([] {});
}

VylFontCache& SFont::FontCache()
{
    static VylFontCache cache;
    return cache;
}

void SFont::SetSize(double newSize)
{
    serial.Sync([&] {
        size = ToSingle(newSize);
        font.reset();
    });
}

std::string SFont::Name() const
{
    return serial.Sync([&] { return name; });
}

NativeFontRef SFont::AsNSFont() const
{
    // DoResolve runs on every query, not only when font is empty; that is how a changed size or
    // lining-figure setting gets picked up.
    return serial.Sync([&] {
        DoResolve();
        return font;
    });
}

int32_t SFont::GetStyle() const
{
    return serial.Sync([&] { return style; });
}

void SFont::ChangeStyle(int32_t keep, int32_t add)
{
    serial.Sync([&] {
        // Italic is 2, so Bold() on an italic font gives (2 & ~0) | 1 = 3, while Plain() keeps no
        // bits and gives 0.
        style = (style & keep) | add;
        font.reset();
    });
    ResolveNow();
}

void SFont::SetStyle(int32_t newStyle) { ChangeStyle(0, newStyle); }
void SFont::Plain() { ChangeStyle(0, 0); }
void SFont::Bold() { ChangeStyle(~0, kBoldStyle); }
void SFont::Italic() { ChangeStyle(~0, kItalicStyle); }
bool SFont::IsBold() const { return (GetStyle() & kBoldStyle) != 0; }
bool SFont::IsItalic() const { return (GetStyle() & kItalicStyle) != 0; }

FontMetrics SFont::Metrics() const
{
    NativeFontRef resolved = AsNSFont();
    return resolved ? FontBackend::Current()->Metrics(*resolved) : FontMetrics();
}

float SFont::Ascent() const { return static_cast<float>(Metrics().ascender); }
float SFont::Descent() const { return -static_cast<float>(Metrics().descender); }
float SFont::Leading() const { return static_cast<float>(Metrics().leading); }
float SFont::CapHeight() const { return static_cast<float>(Metrics().capHeight); }

float SFont::LineHeight() const
{
    // The descender is negative below the baseline, so subtracting it adds to the height: 9.5,
    // -2.5 and a leading of 0 make 12.
    const FontMetrics metrics = Metrics();
    return static_cast<float>(metrics.ascender) - static_cast<float>(metrics.descender)
        + static_cast<float>(metrics.leading);
}

void SFont::UppercaseNumbers(bool on)
{
    serial.Sync([&] { uppercaseNumbers = on; });
}

bool SFont::UppercaseNumbers() const
{
    return serial.Sync([&] { return uppercaseNumbers; });
}

double SFont::Measure(std::string_view text, SPoint within, const TextMeasure& measure, bool height) const
{
    NativeFontRef resolved = AsNSFont();
    const SPoint bounds = FontBackend::Current()->BoundingSize(resolved.get(), text, within, measure);
    return height ? bounds.y : bounds.x;
}

namespace {
constexpr double kUnbounded = 9999;
constexpr uint32_t kHeightOptions
    = TextMeasure::kUsesLineFragmentOrigin | TextMeasure::kUsesFontLeading | TextMeasure::kUsesDeviceMetrics;
constexpr uint32_t kWidthOptions = TextMeasure::kUsesLineFragmentOrigin | TextMeasure::kUsesFontLeading;
} // namespace

double SFont::NeededHeight(std::string_view text, const SRect& rect) const
{
    TextMeasure measure;
    measure.options = kHeightOptions;
    // The maximum gives empty text the height of one line.
    return std::max<double>(LineHeight(), Measure(text, SPoint(rect.Width(), kUnbounded), measure, true));
}

double SFont::NeededHeight(std::string_view text, const SRect& rect, double spacing) const
{
    TextMeasure measure;
    measure.options = kHeightOptions;
    // A spacing of 0 sets neither limit. With -2 and a bounding height of 14, lines are at most 12
    // high.
    if (spacing > 0)
        measure.lineHeightMultiple = spacing;
    else if (spacing < 0)
        measure.maximumLineHeight = spacing + Metrics().boundingHeight;
    return std::max<double>(LineHeight(), Measure(text, SPoint(rect.Width(), kUnbounded), measure, true));
}

double SFont::Width(std::string_view text, const SRect& rect) const
{
    TextMeasure measure;
    measure.options = kWidthOptions;
    return Measure(text, SPoint(kUnbounded, rect.Height()), measure, false);
}

double SFont::Width(std::string_view text) const
{
    // Only the height of this rectangle counts, since the other overload measures against an
    // unbounded width.
    return Width(text, SRect(0, 0, kUnbounded, 2 * LineHeight()));
}

float SFont::GetSize() const
{
    return serial.Sync([&] { return size; });
}

void SFont::Resolve()
{
    serial.Async([this] { DoResolve(); });
}

void SFont::ResolveNow() const
{
    serial.Sync([&] { DoResolve(); });
}

NativeFontRef SFont::FallbackFont() const { return FontBackend::Current()->SystemFont(GetSize()); }

VylFontDescriptor SFont::Descriptor() const
{
    return {name, size, (style & kBoldStyle) != 0, (style & kItalicStyle) != 0, uppercaseNumbers};
}

void SFont::DoResolve() const
{
    // This runs on the queue already, so here and below the fields are read directly; the public
    // getters would wait on the same queue again.
    font = FontCache().Lookup(Descriptor());
    if (font)
        return;
    const boost::shared_ptr<FontBackend> backend = FontBackend::Current();
    NativeFontRef resolved = backend->FontNamed(name, size);
    const bool bold = (style & kBoldStyle) != 0;
    const bool italic = (style & kItalicStyle) != 0;
    const int32_t mask
        = (bold ? VylFontManager::kBoldTrait : 0) + (italic ? VylFontManager::kItalicTrait : 0);
    // Resolving renames a bold font to its bold face; the bold trait must not
    // then switch that face back to its book face at the next resolution.
    const int32_t missing = VylFontManager::IsBoldFace(name) ? mask & ~VylFontManager::kBoldTrait : mask;
    // A bold italic font whose name is already a bold face asks for the italic trait alone. If the
    // conversion gives nothing, the name stays as it was and the system font is tried below.
    if (missing != 0) {
        resolved = VylFontManager::ConvertFont(*backend, resolved, missing);
        if (resolved)
            name = resolved->FaceName();
    }
    if (!resolved) {
        // The whole mask is used here because the system font has none of the traits yet. The face
        // name is not changed to the fallback's.
        NativeFontRef fallback = backend->SystemFont(size);
        resolved = mask != 0 ? VylFontManager::ConvertFont(*backend, fallback, mask) : fallback;
        if (!resolved) {
            // Not cached: the next query tries the traits again.
            font = fallback;
            return;
        }
    }
    // When the backend has no lining variant, the font is used without it.
    if (uppercaseNumbers) {
        if (NativeFontRef lining = backend->WithLiningFigures(resolved))
            resolved = lining;
    }
    font = resolved;
    // The descriptor is built afresh because name may have changed above; the font is stored under
    // the key this object will look up next time.
    FontCache().SetFont(font, Descriptor());
}
