#pragma once

#include "graphics/SRect.h"

#include <boost/shared_ptr.hpp>

#include <QWidget>

class DC;
class VylColorScheme;

// The preview of a colour scheme in the colour-scheme settings: its map
// background, a row of swatches per colour and a sample note with a link, in
// the scheme's fonts and colours. Drawn y-down through the drawing context;
// without a scheme it draws nothing. Main thread only.
class VylColorSchemeView : public QWidget {
    Q_OBJECT

public:
    static constexpr double kSwatchSize = 16;
    static constexpr double kSwatchStep = 18;

    explicit VylColorSchemeView(QWidget* parent = nullptr);
    ~VylColorSchemeView() override;

    const boost::shared_ptr<VylColorScheme>& Scheme() const { return scheme; }
    // Shows another scheme (or none) and redraws; the same scheme changes nothing.
    void SetScheme(boost::shared_ptr<VylColorScheme> newScheme);

    // The whole preview into the bounds.
    void DrawRect(DC& dc, const SRect& bounds) const;
    // The bounds in the scheme's map background pattern and colours.
    void DrawBackground(DC& dc, const SRect& bounds) const;
    // One square per colour, in rows from the top left; answers the next free square.
    SRect DrawSwatches(DC& dc, const SRect& bounds) const;
    // A note below the swatch rows, with a link running off to the right edge.
    void DrawSampleNote(DC& dc, const SRect& bounds, const SRect& beneath) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    boost::shared_ptr<VylColorScheme> scheme;
};
