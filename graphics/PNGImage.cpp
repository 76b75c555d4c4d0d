/*
 * Loads a picture by name on demand and draws it through one private routine. The plain,
 * translucent and luminosity calls all end in Paint, which asks Image for the picture and passes
 * silhouettes on to DrawInverted. Image, IsValid and CreateThumbnail share the kept image and find
 * their file through the virtual GetFile, so a badge changes where its picture comes from by
 * overriding that one method. A separate map keeps one badge object per name.
 */
#include "graphics/PNGImage.h"

#include "graphics/ImageBackend.h"
#include "graphics/ImageFolders.h"
#include "graphics/SFBadge.h"
#include "graphics/StDC.h"

namespace {

boost::shared_ptr<SImage> Shared(std::unique_ptr<SImage> image)
{
    return boost::shared_ptr<SImage>(std::move(image));
}

bool HasArea(const SImage& image) { return image.Width() > 0 && image.Height() > 0; }

} // namespace

PNGImage::PNGImage(std::string_view name) : name(name) {}

SFile PNGImage::GetFile() const { return SFile::ResourceFile(name); }

boost::shared_ptr<SImage> PNGImage::Image()
{
    // failed is set only when neither a file nor a symbol was found, so a name with no picture
    // costs one search and is then answered with null.
    if (image || failed)
        return image;
    if (const SFile file = GetFile(); file.Exists()) {
        // A file that cannot be decoded is tried again next time.
        image = Shared(ImageBackend::Current().Load(file.NSPath()));
        return image;
    }
    image = Shared(SFBadge(name).Image());
    failed = !image;
    return image;
}

bool PNGImage::IsValid()
{
    if (GetFile().Exists())
        return true;
    image = Shared(SFBadge(name).Image());
    return image != nullptr;
}

boost::shared_ptr<SImage> PNGImage::CreateThumbnail()
{
    if (!GetFile().Exists()) {
        image = Shared(SFBadge(name).Thumbnail());
        if (image)
            return image;
    }
    // Reached when there is a file, or when no symbol thumbnail could be made.
    boost::shared_ptr<SImage> picture = Image();
    if (!picture)
        return {};
    return Shared(ImageBackend::Current().Resized(*picture, kThumbnailSize, kThumbnailSize));
}

void PNGImage::Draw(DC* dc, const SRect& rect) { Draw(dc, rect, false); }

void PNGImage::Draw(DC* dc, const SRect& rect, bool inverted)
{
    Paint(dc, rect, 1, inverted, CGBlendMode::Normal);
}

void PNGImage::Draw(DC* dc, const SRect& rect, bool inverted, bool luminosity)
{
    if (rect.IsEmpty())
        return;
    // The area is tested here because Paint checks only that a picture exists.
    boost::shared_ptr<SImage> picture = Image();
    if (!picture || !HasArea(*picture))
        return;
    Paint(dc, rect, 1, inverted, luminosity ? CGBlendMode::Luminosity : CGBlendMode::Normal);
}

void PNGImage::DrawTranslucent(DC* dc, const SRect& rect, double opacity, bool inverted)
{
    Paint(dc, rect, opacity, inverted, CGBlendMode::Normal);
}

void PNGImage::Paint(DC* dc, const SRect& rect, double fraction, bool inverted, CGBlendMode mode)
{
    if (!dc || rect.IsEmpty())
        return;
    boost::shared_ptr<SImage> picture = Image();
    if (!picture)
        return;
    // A silhouette takes the fraction but not the blend mode, so inverted wins over luminosity
    // when both are asked for.
    if (inverted) {
        DrawInverted(dc, *picture, rect, fraction);
        return;
    }
    StDrawingState state(dc);
    if (fraction != 1)
        dc->Opacity(fraction);
    if (mode != CGBlendMode::Normal)
        dc->BlendMode(mode);
    dc->DrawImage(*picture, rect);
}

void PNGImage::DrawInverted(DC* dc, const SImage& picture, const SRect& rect, double fraction)
{
    // Tested again because this method is public and can be called without going through Paint.
    if (!dc || rect.IsEmpty())
        return;
    std::unique_ptr<SImage> silhouette = ImageBackend::Current().Silhouette(picture);
    if (!silhouette)
        return;
    StDrawingState state(dc);
    if (fraction != 1)
        dc->Opacity(fraction);
    dc->DrawImage(*silhouette, rect);
}

std::map<std::string, std::unique_ptr<PNGBadge>, std::less<>>& PNGBadge::Cache()
{
    static std::map<std::string, std::unique_ptr<PNGBadge>, std::less<>> cache;
    return cache;
}

PNGBadge* PNGBadge::Get(std::string_view name)
{
    auto& cache = Cache();
    auto found = cache.find(name);
    // An entry holding null counts as absent and is overwritten below.
    if (found != cache.end() && found->second)
        return found->second.get();
    auto badge = std::make_unique<PNGBadge>(name);
    // Taken before the move empties badge. The map owns the object from then on, and adding other
    // names does not move it, so the pointer stays good.
    PNGBadge* made = badge.get();
    cache[std::string(name)] = std::move(badge);
    return made;
}

SFile PNGBadge::GetFile() const { return ImageFolders::BadgeFile(Name()); }
