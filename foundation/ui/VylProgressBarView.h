#pragma once

#include <QPointer>
#include <QWidget>

#include <string_view>

class QGraphicsOpacityEffect;
class QLabel;
class QParallelAnimationGroup;
class QProgressBar;

// The document window's progress strip for long jobs (exports, stamping,
// exploding a note, web imports, agent dispatch): a label and a progress
// indicator that opens and closes by animating its height and opacity. Show,
// Hide and Update may come from any thread; their work runs on the main queue
// in the order posted.
class VylProgressBarView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int stripHeight READ StripHeight WRITE SetStripHeight)

public:
    static constexpr int kOpenHeight = 24;
    static constexpr double kAnimationSeconds = 0.25;
    static constexpr double kDefaultMax = 100;
    // The indicator's resolution: its whole range in steps.
    static constexpr int kSteps = 10000;

    explicit VylProgressBarView(QWidget* parent = nullptr);

    // Opens the strip (height kOpenHeight, opaque).
    void Show();
    // Closes the strip (height 0, transparent).
    void Hide();
    void Update(std::string_view text, double value);
    // Sets the maximum, then the value.
    void Update(std::string_view text, double value, double max);
    // Update done at once; main thread only.
    void UpdateNow(std::string_view text, double value);
    // Main thread only.
    void SetMax(double max);

    QProgressBar* ProgressBar() const;
    QLabel* Label() const;
    int StripHeight() const { return height(); }
    void SetStripHeight(int height);
    double Opacity() const;
    double Value() const { return value; }
    double Max() const { return max; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AnimateTo(int height, double opacity);
    void ShowValue();

    QPointer<QProgressBar> progressBar;
    QPointer<QLabel> label;
    QGraphicsOpacityEffect* opacity;
    QPointer<QParallelAnimationGroup> animation;
    // Posted work checks that the view still exists when it runs.
    QPointer<VylProgressBarView> self;
    double value = 0;
    double max = kDefaultMax;
};
