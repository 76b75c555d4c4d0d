#pragma once

#include "graphics/FontBackend.h"
#include "graphics/SRect.h"
#include "graphics/VylFontCache.h"
#include "platform/dispatch/SerialQueue.h"

#include <cstdint>
#include <string>
#include <string_view>

// The font description of the system: a face name, a point size, bold and
// italic, and lining figures, resolved to a platform font through the shared
// font cache. Views, layout code and text styles ask it for the platform font,
// its metrics and the room a text needs. Each font resolves on its own serial
// queue: construction starts the resolution and returns, every query waits
// for it, and the destructor waits for whatever is still queued.
class SFont {
public:
    static constexpr std::string_view VylanthorFontName = "IdealSansSSm-Book";
    static constexpr std::string_view VylanthorLightFontName = "IdealSansSSm-Light";
    // Style bits; other bits are kept and ignored.
    static constexpr int32_t kBoldStyle = 1;
    static constexpr int32_t kItalicStyle = 2;

    // "HelveticaNeue" at 10 points, resolved when first asked.
    SFont();
    // Plain, without lining figures; resolution starts in the background.
    SFont(std::string_view name, float size);
    // The copy takes the source's fields and resolved font, after resolving the source.
    SFont(const SFont& other);
    SFont& operator=(const SFont& other);
    virtual ~SFont();

    // The process-wide cache every font resolves through.
    static VylFontCache& FontCache();

    // The size changes and the resolved font is dropped; the next query resolves.
    virtual void SetSize(double size);
    // The face name, which resolving a bold or italic face may have changed.
    virtual std::string Name() const;
    virtual NativeFontRef AsNSFont() const;
    virtual int32_t GetStyle() const;
    virtual void SetStyle(int32_t style);
    virtual void Plain();
    virtual void Bold();
    virtual void Italic();
    virtual bool IsBold() const;
    virtual bool IsItalic() const;
    virtual float Ascent() const;
    // Positive below the baseline.
    virtual float Descent() const;
    virtual float Leading() const;
    virtual float LineHeight() const;
    virtual float CapHeight() const;
    // Takes effect at the next query.
    virtual void UppercaseNumbers(bool on);
    virtual bool UppercaseNumbers() const;
    // The height the text takes wrapped at the rectangle's width, never less than one line.
    virtual double NeededHeight(std::string_view text, const SRect& rect) const;
    // As above with a line spacing: above 0 a multiple of the line height, below 0
    // a maximum line height of the font's bounding box plus the spacing.
    virtual double NeededHeight(std::string_view text, const SRect& rect, double spacing) const;
    // The width the text takes on lines of the rectangle's height.
    virtual double Width(std::string_view text, const SRect& rect) const;
    virtual double Width(std::string_view text) const;
    virtual float GetSize() const;
    // Queues a resolution and returns at once.
    virtual void Resolve();
    // Resolves on the font's queue and waits.
    virtual void ResolveNow() const;
    virtual NativeFontRef FallbackFont() const;

protected:
    // Runs on the font's queue.
    virtual void DoResolve() const;

private:
    // On the queue, keeps the style bits of keep and adds those of add, drops
    // the font; then resolves again.
    void ChangeStyle(int32_t keep, int32_t add);
    VylFontDescriptor Descriptor() const;
    FontMetrics Metrics() const;
    double Measure(std::string_view text, SPoint within, const TextMeasure& measure, bool height) const;

    mutable platform::SerialQueue serial{"com.morvanda.vylanthor.sfont"};
    mutable std::string name;
    float size = 0;
    int32_t style = 0;
    bool uppercaseNumbers = false;
    mutable NativeFontRef font;
};
