/*
 * Shortens long text and counts the ellipsis within the limit: 400 units become the first 299 plus
 * "…", or 298 plus "…" when the cut would split a surrogate pair.
 */
#include "domain/models/shown_text.h"

QString ShownText::capped(const QString &text, qsizetype maximum)
{
    if (text.size() <= maximum)
        return text;
    qsizetype kept = maximum - 1;
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.first(kept) + QChar(0x2026);
}
