#pragma once

#include "graphics/DC.h"
#include "graphics/SImage.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

// A picture that covers a map background or a container, chosen by name from
// the user's or the built-in fill folder. It is read when first drawn and
// drawn so that it covers the rectangle without distortion: the largest
// centred part with the rectangle's proportions, shifted by a scroll offset.
class Fill {
public:
    // Whether a picture file exists is decided here, once.
    explicit Fill(std::string_view name);
    virtual ~Fill() = default;

    virtual void Draw(DC* dc, const SRect& rect, double opacity);
    // The offset is in destination points and shifts the part of the picture shown.
    virtual void Draw(DC* dc, const SRect& rect, double opacity, const SPoint& offset);
    virtual const std::string& Name() const { return name; }

    // The part of a picture of that size shown in dest.
    static SRect SourceRect(SPoint pictureSize, const SRect& dest, SPoint offset);

private:
    // The decoded picture; none when there is no file or it cannot be read.
    const SImage* Picture();

    std::string name;
    std::string path; // empty when no picture file was found
    std::unique_ptr<SImage> image;
    bool unreadable = false;
};

// The fills of one view's drawing, by name, so that each picture is found and
// read once per view. Main thread only.
class Fills {
public:
    Fills() = default;
    Fills(const Fills&) = delete;
    Fills& operator=(const Fills&) = delete;
    virtual ~Fills() = default;

    // New fills of the same names, each looked up again.
    virtual std::unique_ptr<Fills> Clone() const;
    // Always a fill, also for a name without picture.
    virtual Fill* Get(std::string_view name);
    virtual void Draw(DC* dc, std::string_view name, const SRect& rect);
    virtual void Draw(DC* dc, std::string_view name, const SRect& rect, double opacity, const SPoint& offset);

private:
    std::map<std::string, std::unique_ptr<Fill>, std::less<>> fills;
};
