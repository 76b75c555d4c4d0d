#pragma once

#include "graphics/PColor.h"

#include <QWidget>

class QLabel;

// The drawn strip of a window's message console: its fill colour behind the
// message label, and a separator line along the edge where it meets the
// document's content.
class VylConsoleView : public QWidget {
    Q_OBJECT

public:
    // The strip's height as its layout gives it.
    static constexpr int kHeight = 28;

    explicit VylConsoleView(QWidget* parent = nullptr);

    // The platform's text background colour until a message sets another.
    const PColor& BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const PColor& colour);
    QLabel* TextField() const { return textField; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PColor backgroundColor;
    QLabel* textField;
};
