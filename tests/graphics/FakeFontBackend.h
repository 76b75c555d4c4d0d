/*
 * Stands in for the platform's text system, so that font code runs against known faces and simple
 * arithmetic. ScopedFakeFonts builds a FakeFontBackend and installs it; font code then reaches it
 * through FontBackend and gets FakeFont objects, which carry just a face name, a size and a lining
 * flag. The call counters let a test see whether an answer came from the text system or from a
 * cache.
 */
#pragma once

#include "graphics/FaceName.h"
#include "graphics/FontBackend.h"
#include "graphics/VylFontManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

// A text system with a fixed set of faces and metrics proportional to the
// size (at 12 points: ascender 9.6, descender -3, leading 1.2), characters
// half the size wide, for font tests that must not depend on installed fonts.
class FakeFont : public NativeFont {
public:
    FakeFont(std::string face, double size, bool lining = false)
        : face(std::move(face)), size(size), lining(lining)
    {
    }
    std::string FaceName() const override { return face; }
    // The leading :: reaches the FaceName type, which the member function of the same name hides
    // inside this class.
    std::string FamilyName() const override { return ::FaceName::Parse(face).family; }
    double PointSize() const override { return size; }
    bool HasLiningFigures() const override { return lining; }

private:
    std::string face;
    double size;
    bool lining;
};

class FakeFontBackend : public FontBackend {
public:
    // Not among the default faces of ScopedFakeFonts, so a font with this name shows that the
    // fallback was taken.
    static constexpr std::string_view kSystemFace = "FakeSystem";

    explicit FakeFontBackend(std::set<std::string, std::less<>> faces) : faces(std::move(faces)) {}

    NativeFontRef FontNamed(std::string_view face, double size) override
    {
        // Counted before the search, so a request for a missing face counts as well.
        ++namedCalls;
        std::lock_guard<std::mutex> hold(lock);
        if (faces.find(face) == faces.end())
            return {};
        return boost::make_shared<FakeFont>(std::string(face), size);
    }
    NativeFontRef SystemFont(double size) override
    {
        ++systemCalls;
        return boost::make_shared<FakeFont>(std::string(kSystemFace), size);
    }
    NativeFontRef WithTraits(const NativeFontRef& font, int32_t mask) override
    {
        if (!font || (systemRefusesTraits && font->FaceName() == kSystemFace))
            return {};
        // Edits the name without looking it up in faces, so the result may be a face FontNamed
        // would refuse. A trait missing from the mask stays as it was: italic alone turns
        // IdealSansSSm-Bold into IdealSansSSm-BoldItalic.
        const std::string face = FaceName::WithTraits(font->FaceName(),
            (mask & VylFontManager::kBoldTrait) != 0, (mask & VylFontManager::kItalicTrait) != 0);
        return boost::make_shared<FakeFont>(face, font->PointSize(), font->HasLiningFigures());
    }
    NativeFontRef WithLiningFigures(const NativeFontRef& font) override
    {
        return boost::make_shared<FakeFont>(font->FaceName(), font->PointSize(), true);
    }
    FontMetrics Metrics(const NativeFont& font) override
    {
        const double size = font.PointSize();
        FontMetrics metrics;
        metrics.ascender = size * 0.8;
        metrics.descender = -size * 0.25;
        metrics.leading = size * 0.1;
        metrics.capHeight = size * 0.7;
        metrics.boundingHeight = size * 1.25;
        return metrics;
    }
    SPoint BoundingSize(
        const NativeFont* font, std::string_view text, SPoint within, const TextMeasure& measure) override
    {
        if (text.empty())
            return SPoint(0, 0);
        const double size = font ? font->PointSize() : 12;
        const double charWidth = size / 2;
        // At least one character a line, so a width below one character can't lead to a division
        // by zero.
        const double perLine = std::max(1.0, std::floor(within.x / charWidth));
        const double chars = static_cast<double>(text.size());
        const double lines = std::ceil(chars / perLine);
        double lineHeight
            = size * (0.8 + 0.25) + ((measure.options & TextMeasure::kUsesFontLeading) ? size * 0.1 : 0);
        if (measure.lineHeightMultiple > 0)
            lineHeight *= measure.lineHeightMultiple;
        // The cap comes after the multiple and so has the last word. At size 12, width 60 and a
        // cap of 10, 25 characters take three lines of 10 and measure 60 by 30.
        if (measure.maximumLineHeight > 0)
            lineHeight = std::min(lineHeight, measure.maximumLineHeight);
        return SPoint(std::min(chars, perLine) * charWidth, lines * lineHeight);
    }
    PColor TextColor() override { return PColor(0x3333, 0x6666, 0x9999); }

    std::atomic<int> namedCalls{0};
    std::atomic<int> systemCalls{0};
    std::atomic<bool> systemRefusesTraits{false};

private:
    std::mutex lock;
    std::set<std::string, std::less<>> faces;
};

// Installs a fake text system for one test and removes it afterwards.
class ScopedFakeFonts {
public:
    explicit ScopedFakeFonts(std::set<std::string, std::less<>> faces
        = {"IdealSansSSm-Book", "IdealSansSSm-Bold", "IdealSansSSm-BookItalic", "IdealSansSSm-BoldItalic",
            "HelveticaNeue", "HelveticaNeue-Bold", "HelveticaNeue-Italic", "HelveticaNeue-BoldItalic"})
        : backend(boost::make_shared<FakeFontBackend>(std::move(faces)))
    {
        FontBackend::Install(backend);
    }
    // Installs null rather than the back end that was there before, so these scopes must not be
    // nested.
    ~ScopedFakeFonts() { FontBackend::Install(nullptr); }
    ScopedFakeFonts(const ScopedFakeFonts&) = delete;
    ScopedFakeFonts& operator=(const ScopedFakeFonts&) = delete;

    FakeFontBackend& operator*() const { return *backend; }
    FakeFontBackend* operator->() const { return backend.get(); }

private:
    boost::shared_ptr<FakeFontBackend> backend;
};
