#pragma once

#include <QString>
#include <QUrl>

// What may reach the engine as a link: only https addresses with a host. Lesson links come
// from the network, so a file path, another protocol or a plain-http downgrade is refused.
namespace MediaLinks {

bool isPlayable(const QUrl &link);

// The link for a log line: no user name, password, query or fragment (signed links carry
// their credentials in the query).
QString forLog(const QUrl &link);
// A text with every link in it cut before its query or fragment (the engine's own messages).
QString withoutQueries(const QString &text);

} // namespace MediaLinks
