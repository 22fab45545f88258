/*
 * Turns the caption timeline into rows for a view and follows playback through them. A timeline
 * change rebuilds the rows, then the current index, then the search matches, since both of these
 * are indices into the same cues. Position reports refresh only the current index. The player
 * counts in microseconds and the cues in milliseconds, so values are converted wherever the two
 * meet.
 */
#include "transcript_state.h"

#include "caption_choice.h"
#include "core/media/player/media_player.h"

TranscriptState::TranscriptState(QObject *parent) : QObject(parent) {}

void TranscriptState::setCaptions(CaptionChoice *captions)
{
    if (m_captions == captions)
        return;
    if (m_captions)
        disconnect(m_captions, nullptr, this, nullptr);
    m_captions = captions;
    if (m_captions)
        connect(m_captions, &CaptionChoice::timelineChanged, this, &TranscriptState::readCues);
    emit captionsChanged();
    readCues();
}

void TranscriptState::setPlayer(MediaPlayer *player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (m_player)
        connect(m_player, &MediaPlayer::positionChanged, this, &TranscriptState::updateCurrent);
    emit playerChanged();
    updateCurrent();
}

QString TranscriptState::timeText(qint64 ms)
{
    // Whole seconds, rounded down. 83,000 ms gives "1:23"; 3,723,000 ms gives 3723 s, so the
    // minutes are padded to two digits and the hour goes in front: "1:02:03".
    const qint64 seconds = ms / 1000;
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2")
            .arg(seconds / 60 % 60, seconds >= 3600 ? 2 : 1, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return seconds >= 3600 ? QString::number(seconds / 3600) + u':' + minutesAndSeconds
                           : minutesAndSeconds;
}

void TranscriptState::readCues()
{
    m_cues.clear();
    if (m_captions) {
        for (const WebVttCue &cue : m_captions->timeline().cues())
            m_cues.append(QVariantMap{{QStringLiteral("time"), timeText(cue.startMs)},
                                      {QStringLiteral("text"), cue.text}});
    }
    emit cuesChanged();
    // No cue has this index, so updateCurrent sees a change and emits even when the new timeline
    // yields the same number as the old one.
    m_currentIndex = -2; // told again below, whatever it is
    updateCurrent();
    updateMatches();
}

void TranscriptState::updateCurrent()
{
    const int index = m_captions && m_player
                          ? int(m_captions->timeline().indexAt(m_player->position() / 1000))
                          : -1;
    // Position reports come far more often than the cue changes; the signal goes out only on a
    // change.
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
}

void TranscriptState::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    updateMatches();
}

void TranscriptState::updateMatches()
{
    m_matches.clear();
    // Blanks around the query are ignored, and a query of blanks alone matches nothing; m_query
    // itself keeps the text as typed.
    const QString needle = m_query.trimmed();
    if (m_captions && !needle.isEmpty()) {
        const QList<WebVttCue> &cues = m_captions->timeline().cues();
        for (qsizetype i = 0; i < cues.size(); ++i) {
            if (cues[i].text.contains(needle, Qt::CaseInsensitive))
                m_matches.append(int(i));
        }
    }
    m_matchIndex = m_matches.isEmpty() ? -1 : 0;
    emit matchesChanged();
}

QVariantList TranscriptState::matches() const
{
    QVariantList list;
    for (const int index : m_matches)
        list.append(index);
    return list;
}

int TranscriptState::step(int by)
{
    if (m_matches.isEmpty())
        return -1;
    const int count = int(m_matches.size());
    // The remainder of a negative number is negative in C++, hence the added count. With 3
    // matches, stepping back from 0 gives (-1 + 3) % 3 = 2, the last one.
    m_matchIndex = ((m_matchIndex + by) % count + count) % count;
    emit matchesChanged();
    return m_matches[m_matchIndex];
}

int TranscriptState::nextMatch()
{
    return step(1);
}

int TranscriptState::previousMatch()
{
    return step(-1);
}

void TranscriptState::seekTo(int index)
{
    if (!m_captions || !m_player)
        return;
    const QList<WebVttCue> &cues = m_captions->timeline().cues();
    if (index >= 0 && index < cues.size())
        m_player->seek(cues[index].startMs * 1000);
}
