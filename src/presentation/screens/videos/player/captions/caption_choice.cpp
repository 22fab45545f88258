/*
 * Merges the host's and the player's text tracks into one list of keyed rows and works out the
 * line to show. A choice from the sheet or a remembered language ends in select(), which sets the
 * key, tells the player and, for a host track, waits for its cues. Each change of either track
 * list tries the remembered language again, then refreshes the rows. The key decides where the
 * text comes from: the cue timeline for a host track, the player for its own.
 */
#include "caption_choice.h"

#include "caption_language.h"
#include "core/media/player/media_player.h"
#include "lesson_text_tracks.h"

namespace {

// Both sources number their tracks, so the prefix keeps "embedded:1" and "remote:1" apart;
// select() reads the number back from behind it.
const QString embeddedPrefix = QStringLiteral("embedded:");
const QString remotePrefix = QStringLiteral("remote:");

// Any kind other than "captions", an empty one included, is labelled as subtitles.
QString kindName(const QString &kind)
{
    return kind == QLatin1String("captions") ? QStringLiteral("captions")
                                             : QStringLiteral("subtitles");
}

} // namespace

CaptionChoice::CaptionChoice(QObject *parent) : QObject(parent) {}

void CaptionChoice::setPlayer(MediaPlayer *player)
{
    if (m_player == player)
        return;
    // Without this the former player would go on driving the rows and the text.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (m_player) {
        // The remembered language is applied first, so the rows are built with the right one
        // checked.
        connect(m_player, &MediaPlayer::subtitleTracksChanged, this, [this] {
            applyRemembered();
            refreshRows();
        });
        connect(m_player, &MediaPlayer::subtitleTextChanged, this, &CaptionChoice::updateText);
        // Host cues depend on the position alone, so the line must be looked up again as the
        // lesson moves, even when the player reports no new text.
        connect(m_player, &MediaPlayer::positionChanged, this, &CaptionChoice::updateText);
    }
    emit playerChanged();
    refreshRows();
    updateText();
}

void CaptionChoice::setLessonTracks(LessonTextTracks *tracks)
{
    if (m_lessonTracks == tracks)
        return;
    if (m_lessonTracks)
        disconnect(m_lessonTracks, nullptr, this, nullptr);
    m_lessonTracks = tracks;
    if (m_lessonTracks)
        connect(m_lessonTracks, &LessonTextTracks::tracksChanged, this, [this] {
            applyRemembered();
            refreshRows();
        });
    emit lessonTracksChanged();
    applyRemembered();
    refreshRows();
}

// The order matters: applyRemembered() takes the first match, so host tracks win over those in the
// video. A host key holds the index in the host's list, which select() hands to cuesOf().
QList<CaptionChoice::Track> CaptionChoice::tracks() const
{
    QList<Track> list;
    if (m_lessonTracks) {
        const QList<VimeoTextTrack> &remote = m_lessonTracks->tracks();
        for (qsizetype i = 0; i < remote.size(); ++i)
            list.append({remotePrefix + QString::number(i), remote[i].language,
                         CaptionLanguage::nameOf(remote[i].language) + QStringLiteral(" (") +
                             kindName(remote[i].kind) + u')'});
    }
    if (m_player) {
        for (const QVariant &entry : m_player->subtitleTracks()) {
            const QVariantMap track = entry.toMap();
            const QString language = track.value(QStringLiteral("language")).toString();
            list.append({embeddedPrefix + track.value(QStringLiteral("id")).toString(), language,
                         CaptionLanguage::nameOf(language) + QStringLiteral(" (in the video)")});
        }
    }
    return list;
}

QString CaptionChoice::checkedKey() const
{
    if (!m_key.isEmpty())
        return m_key;
    // The engine's own choice: the track it shows, if any.
    if (m_player) {
        for (const QVariant &entry : m_player->subtitleTracks()) {
            const QVariantMap track = entry.toMap();
            if (track.value(QStringLiteral("selected")).toBool())
                return embeddedPrefix + track.value(QStringLiteral("id")).toString();
        }
    }
    return CaptionLanguage::off;
}

QVariantList CaptionChoice::currentRows() const
{
    const QString checked = checkedKey();
    QVariantList list{QVariantMap{{QStringLiteral("key"), CaptionLanguage::off},
                                  {QStringLiteral("label"), QStringLiteral("Off")},
                                  {QStringLiteral("checked"), checked == CaptionLanguage::off}}};
    for (const Track &track : tracks())
        list.append(QVariantMap{{QStringLiteral("key"), track.key},
                                {QStringLiteral("label"), track.label},
                                {QStringLiteral("checked"), checked == track.key}});
    return list;
}

void CaptionChoice::refreshRows()
{
    // The engine tells the track list again for every change of its tracks' state; the sheet's
    // rows are made again only when what they show changes, so that an open sheet holds still.
    QVariantList rows = currentRows();
    if (rows == m_rows)
        return;
    m_rows = std::move(rows);
    emit rowsChanged();
}

// Needs no signal of its own: each track adds a row, so going from none to some changes the rows
// too.
bool CaptionChoice::hasTracks() const
{
    return (m_lessonTracks && !m_lessonTracks->tracks().isEmpty()) ||
           (m_player && !m_player->subtitleTracks().isEmpty());
}

void CaptionChoice::choose(const QString &key)
{
    // Set before anything else, so track lists that arrive later no longer bring the remembered
    // language back over this choice.
    m_chosenHere = true;
    if (key == CaptionLanguage::off) {
        CaptionLanguage::remember(CaptionLanguage::off);
    } else {
        // The language is kept, not the key, whose id or index belongs to this lesson's tracks. A
        // track without a language can be chosen but leaves the remembered one as it was.
        for (const Track &track : tracks()) {
            if (track.key == key && !track.language.isEmpty())
                CaptionLanguage::remember(track.language);
        }
    }
    select(key);
}

// Can run several times per lesson as tracks arrive: "embedded:3" may be picked first and give way
// to "remote:0" once the host's list brings the same language. Without a match the current
// selection stands.
void CaptionChoice::applyRemembered()
{
    if (m_chosenHere)
        return;
    const QString language = CaptionLanguage::remembered();
    if (language.isEmpty())
        return;
    QString key;
    if (language == CaptionLanguage::off) {
        key = CaptionLanguage::off;
    } else {
        // The host's track first: its list comes first.
        for (const Track &track : tracks()) {
            if (CaptionLanguage::sameLanguage(track.language, language)) {
                key = track.key;
                break;
            }
        }
    }
    // Selecting the same key again would throw away its cues and read them anew on every track
    // list change.
    if (!key.isEmpty() && key != m_key)
        select(key);
}

// The key is taken by value because it is used after the wait, when a caller's string may be gone.
QCoro::Task<> CaptionChoice::select(QString key)
{
    const QPointer<CaptionChoice> self(this);
    m_key = key;
    // Emptied before the wait, so the former track's cues never show under the new key.
    if (!m_timeline.cues().isEmpty()) {
        m_timeline = {};
        emit timelineChanged();
    }
    // Only an embedded key passes its own id. "Off" and host keys pass 0, and updateText() then
    // takes no text from the player.
    if (m_player)
        m_player->setSubtitleTrack(
            key.startsWith(embeddedPrefix) ? key.mid(embeddedPrefix.size()).toLongLong() : 0);
    // Done before the wait, so the check mark moves at once and a host track's line starts blank.
    refreshRows();
    updateText();
    if (!key.startsWith(remotePrefix) || !m_lessonTracks)
        co_return;
    const std::optional<QList<WebVttCue>> cues =
        co_await m_lessonTracks->cuesOf(key.mid(remotePrefix.size()).toLongLong());
    // A later choice has replaced this one while the file came.
    if (!self || m_key != key || !cues)
        co_return;
    // Reached only with cues in hand. After a failed read the track stays checked with an empty
    // timeline.
    m_timeline = CueTimeline(*cues);
    emit timelineChanged();
    updateText();
}

void CaptionChoice::updateText()
{
    // Stays empty for "off" or without a player. An empty key, the engine's own choice, shows the
    // player's text like an embedded one. Host cues are looked up in milliseconds: position
    // 12,345,678 asks for 12,345.
    QString text;
    if (m_key.startsWith(remotePrefix))
        text = m_player ? m_timeline.textAt(m_player->position() / 1000) : QString();
    else if (m_key != CaptionLanguage::off && m_player)
        text = m_player->subtitleText();
    // Position changes come far more often than new lines, so only a different line is announced.
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}
