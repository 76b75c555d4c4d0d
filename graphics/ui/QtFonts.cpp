#include "graphics/ui/QtFonts.h"

#include "graphics/SFont.h"
#include "graphics/SinglePrecision.h"
#include "graphics/ui/QtFontBackend.h"

QFont QtFonts::FontFor(std::string_view name, double size)
{
    const float points = ToSingle(size);
    // Drawing asks for the same few fonts over and over: a cached font answers
    // without a resolution on the font's queue.
    NativeFontRef font = SFont::FontCache().Lookup(VylFontDescriptor{std::string(name), points});
    if (!font)
        font = SFont(name, points).AsNSFont();
    if (const auto* qt = dynamic_cast<const QtNativeFont*>(font.get()))
        return qt->Font();
    // Another back end is installed (or none): match the face directly.
    return QtFontBackend::Match(FaceName::Parse(name), size).value_or(QFont());
}
