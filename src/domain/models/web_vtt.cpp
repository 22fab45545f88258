/*
 * Turns the bytes of a WebVTT file into cues sorted by start, or into an error text. parse() evens
 * out the line ends, checks the signature, skips the header and takes the blocks between empty
 * lines. Each block's times go through timing() and timestamp(), its remaining lines through
 * plainText(). A block without usable times is skipped, while a file that is too large or lacks
 * the signature fails as a whole.
 */
#include "web_vtt.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Hours of more digits than this cannot be a lesson's time, and would overflow.
constexpr qsizetype maxHourDigits = 5;

// Takes exactly `count` ASCII digits, with no sign or space. Overflow is not checked here, so the
// caller has to bound `count`.
std::optional<qint64> digits(QStringView text, qsizetype count)
{
    if (text.size() != count || count == 0)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// "[h…:]mm:ss.ttt" in milliseconds.
std::optional<qint64> timestamp(QStringView text)
{
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const auto millis = digits(text.mid(dot + 1), 3);
    const QStringView clock = text.left(dot);
    const qsizetype lastColon = clock.lastIndexOf(u':');
    if (!millis || lastColon < 0)
        return std::nullopt;
    const auto seconds = digits(clock.mid(lastColon + 1), 2);
    const QStringView rest = clock.left(lastColon);
    const qsizetype hourColon = rest.lastIndexOf(u':');
    // Without an hour part hourColon is -1, so mid(0) takes all of `rest` as the minutes.
    const auto minutes = digits(rest.mid(hourColon + 1), 2);
    qint64 hours = 0;
    if (hourColon >= 0) {
        const QStringView hourText = rest.left(hourColon);
        const auto parsed =
            hourText.size() <= maxHourDigits ? digits(hourText, hourText.size()) : std::nullopt;
        if (!parsed)
            return std::nullopt;
        hours = *parsed;
    }
    if (!seconds || !minutes || *seconds > 59 || *minutes > 59)
        return std::nullopt;
    // For "01:02:03.004" this is (1 * 60 + 2) * 60 + 3 = 3723 seconds, so 3723004.
    return ((hours * 60 + *minutes) * 60 + *seconds) * 1000 + *millis;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// "start --> end [settings]"; the settings are not used.
std::optional<std::pair<qint64, qint64>> timing(QStringView line)
{
    const qsizetype arrow = line.indexOf(QLatin1String("-->"));
    if (arrow < 0)
        return std::nullopt;
    const QStringView startText = line.left(arrow).trimmed();
    const QStringView after = line.mid(arrow + 3).trimmed();
    // The end time stops at the first blank, since timestamp() would reject it with settings
    // attached.
    qsizetype end = 0;
    while (end < after.size() && !isBlank(after[end]))
        ++end;
    const auto start = timestamp(startText);
    const auto stop = timestamp(after.left(end));
    if (!start || !stop)
        return std::nullopt;
    return std::pair{*start, *stop};
}

const std::array<std::pair<QLatin1String, QChar>, 6> references{{
    {QLatin1String("&amp;"), u'&'},
    {QLatin1String("&lt;"), u'<'},
    {QLatin1String("&gt;"), u'>'},
    {QLatin1String("&nbsp;"), QChar(0x00A0)},
    {QLatin1String("&lrm;"), QChar(0x200E)},
    {QLatin1String("&rlm;"), QChar(0x200F)},
}};

// The cue's text without its markup, at most `maxCueChars` long.
QString plainText(QStringView markup)
{
    QString text;
    text.reserve(std::min(markup.size(), WebVtt::maxCueChars));
    for (qsizetype i = 0; i < markup.size() && text.size() < WebVtt::maxCueChars; ++i) {
        const QChar c = markup[i];
        if (c == u'<') {
            const qsizetype close = markup.indexOf(u'>', i);
            // A "<" that is never closed ends the text there: "a < b" gives "a ".
            if (close < 0)
                break;
            i = close;
            continue;
        }
        if (c == u'&') {
            const auto known = std::ranges::find_if(references, [&](const auto &reference) {
                return markup.mid(i).startsWith(reference.first);
            });
            if (known != references.end()) {
                text.append(known->second);
                // Stops on the reference's last character and the loop steps past it, so nothing
                // is decoded twice: "&amp;lt;" gives "&lt;", not "<".
                i += known->first.size() - 1;
                continue;
            }
        }
        text.append(c);
    }
    return text;
}

// The keyword must fill the line or be followed by a blank, so "NOTEBOOK" does not start a NOTE
// block.
bool startsBlock(QStringView line, QLatin1String keyword)
{
    return line.startsWith(keyword) &&
           (line.size() == keyword.size() || isBlank(line[keyword.size()]));
}

} // namespace

WebVtt::Result WebVtt::parse(const QByteArray &file)
{
    if (file.size() > maxBytes)
        return QStringLiteral("the file is larger than %1 bytes").arg(maxBytes);
    QString text = QString::fromUtf8(file);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Pairs go first: replacing the lone "\r" earlier would turn each "\r\n" into two line ends
    // and split every block at each line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    // The lines are views into `text`, which must stay unchanged while they are used.
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    if (lines.isEmpty() || !startsBlock(lines.first(), QLatin1String("WEBVTT")))
        return QStringLiteral("the file does not start with WEBVTT");

    QList<WebVttCue> cues;
    qsizetype i = 1;
    // The header runs to the first blank line.
    while (i < lines.size() && !lines[i].isEmpty())
        ++i;
    // Each round moves `i` past a whole block before any `continue`, so the loop always ends. Past
    // maxCues the rest of the file is dropped, in file order, before sorting.
    while (i < lines.size() && cues.size() < maxCues) {
        while (i < lines.size() && lines[i].isEmpty())
            ++i;
        if (i >= lines.size())
            break;
        const qsizetype blockStart = i;
        while (i < lines.size() && !lines[i].isEmpty())
            ++i;
        const QList<QStringView> block = lines.mid(blockStart, i - blockStart);
        if (startsBlock(block.first(), QLatin1String("NOTE")) ||
            startsBlock(block.first(), QLatin1String("STYLE")) ||
            startsBlock(block.first(), QLatin1String("REGION")))
            continue;
        // An identifier line may come before the timing line.
        const qsizetype timingLine = block.first().contains(QLatin1String("-->")) ? 0 : 1;
        if (timingLine >= block.size())
            continue;
        const auto times = timing(block[timingLine]);
        // A cue must end after it starts; one from 5000 to 5000 would cover no moment.
        if (!times || times->second <= times->first)
            continue;
        QString markup;
        // Bounds the work before plainText() makes the final cut; the factor of four leaves room
        // for tags that it drops.
        for (qsizetype line = timingLine + 1;
             line < block.size() && markup.size() <= maxCueChars * 4; ++line) {
            if (!markup.isEmpty())
                markup.append(u'\n');
            markup.append(block[line].left(maxCueChars * 4));
        }
        cues.append({times->first, times->second, plainText(markup)});
    }
    // CueTimeline searches by start and needs this order. The sort is stable, so cues with the
    // same start stay in file order.
    std::ranges::stable_sort(cues, {}, &WebVttCue::startMs);
    return cues;
}
