#pragma once

#include "domain/models/lesson_card.h"
#include "domain/models/started_lesson.h"

#include <QList>
#include <QSet>
#include <QString>

class QSqlDatabase;
class QSqlQuery;

// The statements on the lessons' cards, which live in the progress rows. The write prepares,
// binds and runs on the query it is given, so that the store can run it again in memory when
// the disk refuses it.
namespace LessonCardStatements {

// Binds the card's link, title and poster, in this order; a missing one as "" (the columns take
// no null).
void bindCard(QSqlQuery &query, const LessonCard &card);

// Keeps the card with the student's row of the lesson, making the row (nothing played yet) when
// there is none; the progress of an existing row stays as it is.
bool remember(QSqlQuery &query, const QString &userId, const QString &vimeoId,
              const LessonCard &card);

// Bookmarks the lesson (or takes its bookmark away), keeping the card; a part of the card given
// as "" leaves the kept one (a lesson page knows no poster).
bool setBookmarked(QSqlQuery &query, const QString &userId, const QString &vimeoId,
                   const LessonCard &card, bool bookmarked);
// The student's bookmarked lessons, the one bookmarked last first.
QList<LessonCard> bookmarked(const QSqlDatabase &db, const QString &userId);

// The student's lessons played in part and not complete, the one watched last first, at most
// `limit`; a lesson without a kept link cannot be opened from a list and is left out.
QList<StartedLesson> started(const QSqlDatabase &db, const QString &userId, int limit);

} // namespace LessonCardStatements
