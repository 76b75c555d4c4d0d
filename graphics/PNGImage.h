#pragma once

#include "foundation/files/SFile.h"
#include "graphics/DC.h"
#include "graphics/SImage.h"
#include "graphics/SRect.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

// A picture loaded from a file on first use and drawn into a rectangle
// plainly, translucent, as a white silhouette ("inverted") or with the
// luminosity blend; it also makes the 16-point thumbnails of menus. Views use
// it for pictures among the application's resources; badges are a kind of it.
// A name with no file falls back to the symbol image of that name.
class PNGImage {
public:
    static constexpr double kThumbnailSize = 16;

    explicit PNGImage(std::string_view name);
    virtual ~PNGImage() = default;

    virtual void Draw(DC* dc, const SRect& rect);
    virtual void DrawTranslucent(DC* dc, const SRect& rect, double opacity, bool inverted);
    virtual void Draw(DC* dc, const SRect& rect, bool inverted);
    // As above, skipping a picture without area, and with the luminosity blend when asked.
    virtual void Draw(DC* dc, const SRect& rect, bool inverted, bool luminosity);
    // The white silhouette of the picture drawn into rect at the fraction.
    virtual void DrawInverted(DC* dc, const SImage& picture, const SRect& rect, double fraction);
    // The file exists, or else a symbol image of the name does (and is kept).
    virtual bool IsValid();
    // A 16-point copy for menus; none when there is no picture.
    virtual boost::shared_ptr<SImage> CreateThumbnail();
    // The picture, loaded on first use; none when neither file nor symbol exists.
    virtual boost::shared_ptr<SImage> Image();
    // Where the picture is read from: a file among the application's resources.
    virtual SFile GetFile() const;

    const std::string& Name() const { return name; }

private:
    void Paint(DC* dc, const SRect& rect, double fraction, bool inverted, CGBlendMode mode);

    std::string name;
    boost::shared_ptr<SImage> image;
    bool failed = false;
};

// The picture of a badge: the badge name followed by ".png", found in the
// user's badge folders before the built-in ones. One badge per name is kept
// for the life of the process. Main thread only.
class PNGBadge : public PNGImage {
public:
    explicit PNGBadge(std::string_view name) : PNGImage(name) {}

    // The same object for the same name, every time.
    static PNGBadge* Get(std::string_view name);

    SFile GetFile() const override;

private:
    // Entries are never removed.
    static std::map<std::string, std::unique_ptr<PNGBadge>, std::less<>>& Cache();
};
