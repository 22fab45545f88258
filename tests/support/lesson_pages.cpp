/*
 * Builds catalogue answers for tests whose server is scripted, deriving every field except the
 * shared poster from the lesson's number.
 */
#include "lesson_pages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

ScriptedServer::Answer LessonPages::page(int count, int first)
{
    QJsonArray lessons;
    // The bound is exclusive: page(2, 5) gives lessons 5 and 6, at 824000105 and 824000106.
    for (int number = first; number < first + count; ++number)
        lessons.append(QJsonObject{
            {QStringLiteral("id"), number},
            {QStringLiteral("url"), QStringLiteral("https://vimeo.com/%1").arg(824000100 + number)},
            {QStringLiteral("title"), QStringLiteral("Lesson %1").arg(number)},
            {QStringLiteral("poster"), QStringLiteral("https://127.0.0.1/media/poster-1.jpg")}});
    return ScriptedServer::json(
        200, QJsonDocument(QJsonObject{{QStringLiteral("data"), lessons}}).toJson());
}
