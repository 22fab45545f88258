#pragma once

#include <QString>
#include <QUrl>

// What may reach the engine as a link: only https addresses with a host. Lesson links come
// from the network, so a file path, another protocol or a plain-http downgrade is refused.
namespace MediaLinks {

// The link as checked, or an empty address when it may not be played. The engine is handed
// this address in its encoded form, not the text asked for: it reads a scheme only in lower
// case, and the check has read it in any case.
QUrl playable(const QString &text);

// The link for a log line: no user name, password, query or fragment (signed links carry
// their credentials in the query).
QString forLog(const QUrl &link);
// A text with every link in it cut before its query or fragment (the engine's own messages).
QString withoutQueries(const QString &text);

} // namespace MediaLinks
