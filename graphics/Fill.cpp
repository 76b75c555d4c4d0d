/*
 * Finds pictures by name, loads each on its first draw and paints it so that it covers a rectangle
 * undistorted. Drawing by name gets or creates the cached fill, which works out the visible source
 * part and then places the whole picture behind a clip. A name without a picture still has a fill,
 * which draws nothing.
 */
#include "graphics/Fill.h"

#include "graphics/ImageBackend.h"
#include "graphics/ImageFolders.h"
#include "graphics/StDC.h"

Fill::Fill(std::string_view name) : name(name)
{
    if (name.empty())
        return;
    if (const SFile file = ImageFolders::FillFile(name); file.Exists())
        path = file.NSPath();
}

const SImage* Fill::Picture()
{
    // A failed load is remembered, so that later draws do not try the file again.
    if (image || unreadable || path.empty())
        return image.get();
    image = ImageBackend::Current().Load(path);
    unreadable = !image;
    return image.get();
}

SRect Fill::SourceRect(SPoint pictureSize, const SRect& dest, SPoint offset)
{
    const double w = pictureSize.x;
    const double h = pictureSize.y;
    const double destRatio = dest.Height() / dest.Width();
    double left = 0;
    double top = 0;
    double width = w;
    double height = h;
    // A destination relatively taller than the picture loses the sides, otherwise top and bottom
    // go: a 200 x 100 picture in a 50 x 50 rectangle shows the middle 100 x 100, with left at 50.
    if (destRatio > h / w) {
        width = h / destRatio;
        left = (w - width) / 2;
    } else {
        height = destRatio * w;
        top = (h - height) / 2;
    }
    // Converts destination points to picture units: in that example the scale is 2, so an offset
    // of 10 moves the part by 20.
    const double scale = width / dest.Width();
    left += offset.x * scale;
    top += offset.y * scale;
    return SRect(left, top, left + width, top + height);
}

void Fill::Draw(DC* dc, const SRect& rect, double opacity) { Draw(dc, rect, opacity, SPoint(0, 0)); }

void Fill::Draw(DC* dc, const SRect& rect, double opacity, const SPoint& offset)
{
    if (!dc)
        return;
    const SImage* picture = Picture();
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0)
        return;
    // A zero side would make SourceRect divide by zero.
    if (rect.Width() == 0 || rect.Height() == 0)
        return;
    const SRect source = SourceRect(SPoint(picture->Width(), picture->Height()), rect, offset);
    // The drawing context paints whole pictures: the picture is scaled so that
    // the source part lands on rect, and clipped to rect.
    const double scale = rect.Width() / source.Width();
    const double left = rect.Left() - source.Left() * scale;
    const double top = rect.Top() - source.Top() * scale;
    StDrawingState state(dc);
    dc->ClipToRect(rect);
    dc->Opacity(opacity);
    dc->DrawImage(
        *picture, SRect(left, top, left + picture->Width() * scale, top + picture->Height() * scale));
}

std::unique_ptr<Fills> Fills::Clone() const
{
    auto copy = std::make_unique<Fills>();
    // Only the names are carried over; Get builds new fills, so no decoded picture is shared.
    for (const auto& [name, fill] : fills)
        copy->Get(name);
    return copy;
}

Fill* Fills::Get(std::string_view name)
{
    auto found = fills.find(name);
    if (found != fills.end())
        return found->second.get();
    // The map owns the fill, and since entries are never removed, the returned pointer lasts as
    // long as this object.
    return fills.emplace(std::string(name), std::make_unique<Fill>(name)).first->second.get();
}

void Fills::Draw(DC* dc, std::string_view name, const SRect& rect) { Draw(dc, name, rect, 1, SPoint(0, 0)); }

void Fills::Draw(DC* dc, std::string_view name, const SRect& rect, double opacity, const SPoint& offset)
{
    Get(name)->Draw(dc, rect, opacity, offset);
}
