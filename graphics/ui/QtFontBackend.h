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
// while the face name stays what the document said. Safe on any thread once
// the application object exists.
class QtFontBackend : public FontBackend {
public:
    // Makes a Qt back end the current font back end.
    static void Install();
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
};
