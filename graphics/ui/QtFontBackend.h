#pragma once

#include "graphics/FaceName.h"
#include "graphics/FontBackend.h"

#include <QFont>

#include <optional>
#include <string>

// A resolved font of the Qt text system: the face name it answers to and the
// installed face that draws it.
class QtNativeFont : public NativeFont {
public:
    QtNativeFont(std::string face, QFont font, bool liningFigures = false);

    std::string FaceName() const override { return face; }
    std::string FamilyName() const override;
    double PointSize() const override { return font.pointSizeF(); }
    bool HasLiningFigures() const override { return liningFigures; }
    const QFont& Font() const { return font; }

private:
    std::string face;
    QFont font;
    bool liningFigures;
};

// The font back end of the interface: a face name is matched through
// fontconfig to the nearest installed face (a "Family-BoldItalic" name asks
// for the family at that weight and slant), so a document's fonts always draw,
// while the face name stays what the document said. Metrics and measures are
// in points, the unit the drawing context draws type in. Safe on any thread
// once made, TextColor aside.
class QtFontBackend : public FontBackend {
public:
    // Takes the system font, so make it on the main thread.
    QtFontBackend();

    // Makes a Qt back end the current font back end; main thread only.
    static void Install();
    // The point size a Qt font can take for the size asked: the default size
    // for 0, less or none, and no more than Qt measures correctly.
    static double UsableSize(double size);
    // The installed face nearest to the face name; none only when fontconfig has no fonts.
    static std::optional<QFont> Match(const FaceName& face, double size);

    NativeFontRef FontNamed(std::string_view face, double size) override;
    NativeFontRef SystemFont(double size) override;
    NativeFontRef WithTraits(const NativeFontRef& font, int32_t traitMask) override;
    NativeFontRef WithLiningFigures(const NativeFontRef& font) override;
    FontMetrics Metrics(const NativeFont& font) override;
    SPoint BoundingSize(
        const NativeFont* font, std::string_view text, SPoint within, const TextMeasure& measure) override;
    PColor TextColor() override;

private:
    QFont systemFont;
};
