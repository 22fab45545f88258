#pragma once

#include "web_vtt.h"

#include <QList>
#include <QString>

// The cues of one track, for asking what shows at a moment. Cues may overlap: every cue that
// covers the moment shows, one line under the other, earliest first. A question costs a
// binary search plus the cues that cover the moment, so it can be asked at every frame.
class CueTimeline
{
public:
    CueTimeline() = default;
    // `cues` sorted by start, as the parser gives them.
    explicit CueTimeline(QList<WebVttCue> cues);

    const QList<WebVttCue> &cues() const { return m_cues; }
    // The text shown at `ms`; "" between cues.
    QString textAt(qint64 ms) const;
    // The cue that started last among those shown at `ms`; -1 between cues.
    qsizetype indexAt(qint64 ms) const;

private:
    QList<WebVttCue> m_cues;
    // The latest end among the cues up to each index: where a backward walk may stop.
    QList<qint64> m_latestEnd;
};
