#pragma once

#include "graphics/SImage.h"

#include <QImage>

// An SImage backed by a Qt bitmap: what the drawing context paints and what
// the badge and fill loaders decode into.
class QtImage : public SImage {
public:
    explicit QtImage(QImage image) : image(std::move(image)) {}
    double Width() const override { return image.width(); }
    double Height() const override { return image.height(); }
    const QImage& Image() const { return image; }

private:
    QImage image;
};
