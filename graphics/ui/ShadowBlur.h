#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

#include <cstddef>
#include <list>
#include <string>

// The soft drop shadow painters have no native form of: the coverage of what
// was drawn, blurred by an approximate Gaussian and tinted with the shadow colour.
namespace ShadowBlur {

// The tinted, blurred coverage of layer (a premultiplied ARGB image) with a
// Gaussian of sigma pixels; the layer must leave room around its ink for the spread.
QImage Shadow(const QImage& layer, double sigma, const QColor& colour);

// The margin, in pixels, that a blur of sigma spreads ink into.
int Margin(double sigma);

} // namespace ShadowBlur

// Recently made shadows of whole shapes, so that many notes of the same shape
// and size share one blur. Main thread only.
class ShadowCache {
public:
    struct Entry {
        QImage shadow;
        QPointF offset; // of the shadow's top left from the shape's anchor
    };

    static ShadowCache& Shared();

    const Entry* Find(const std::string& key);
    void Insert(std::string key, Entry entry);

private:
    static constexpr size_t kCapacity = 64;
    std::list<std::pair<std::string, Entry>> entries; // most recent first
};
