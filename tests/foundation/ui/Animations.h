#pragma once

#include <QAbstractAnimation>
#include <QObject>

// Runs every animation under owner that is still running to its end, as if
// its time had passed, so tests need not wait for the event loop's clock.
inline int FinishAnimations(QObject& owner)
{
    int finished = 0;
    for (auto* animation : owner.findChildren<QAbstractAnimation*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (animation->state() != QAbstractAnimation::Running)
            continue;
        animation->setCurrentTime(animation->totalDuration());
        ++finished;
    }
    return finished;
}
