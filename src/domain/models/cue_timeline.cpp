/*
 * Finds what shows at a moment by a binary search on start times, then a walk back that ends once
 * no earlier cue can still be running.
 */
#include "cue_timeline.h"

#include <QStringList>

#include <algorithm>

CueTimeline::CueTimeline(QList<WebVttCue> cues) : m_cues(std::move(cues))
{
    m_latestEnd.reserve(m_cues.size());
    qint64 latest = 0;
    for (const WebVttCue &cue : m_cues) {
        latest = std::max(latest, cue.endMs);
        m_latestEnd.append(latest);
    }
}

QString CueTimeline::textAt(qint64 ms) const
{
    // The first cue that starts after the moment; every cue before it started at or before it.
    const auto after = std::ranges::upper_bound(m_cues, ms, {}, &WebVttCue::startMs);
    QStringList shown;
    // With cues 0–9000 and 1000–2000 the latest ends are 9000 and 9000, so at 5000 the walk passes
    // the ended second cue and reaches the first.
    for (qsizetype i = (after - m_cues.cbegin()) - 1; i >= 0 && m_latestEnd[i] > ms; --i) {
        if (m_cues[i].endMs > ms)
            shown.prepend(m_cues[i].text);
    }
    return shown.join(u'\n');
}

qsizetype CueTimeline::indexAt(qint64 ms) const
{
    const auto after = std::ranges::upper_bound(m_cues, ms, {}, &WebVttCue::startMs);
    for (qsizetype i = (after - m_cues.cbegin()) - 1; i >= 0 && m_latestEnd[i] > ms; --i) {
        if (m_cues[i].endMs > ms)
            return i;
    }
    return -1;
}
