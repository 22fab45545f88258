#pragma once

#include "domain/models/lesson_card.h"
#include "domain/models/lesson_progress.h"
#include "domain/models/started_lesson.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QString>

#include <optional>

// The lesson progress of whoever watches now: the signed-in user, or "guest" for the free
// lessons without an account, by lesson link (kept under the link's Vimeo id; a link without
// one has no progress). The player page writes it, the lessons grid reads it; every write moves
// `revision` on, so that views bound to it read again when the student comes back.
class LessonProgressBook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static inline const QString guestKey = QStringLiteral("guest");

    static LessonProgressBook *instance();
    static LessonProgressBook *create(QQmlEngine *, QJSEngine *);

    // The signed-in user's id, or guestKey.
    static QString watcherKey();

    std::optional<LessonProgress> load(const QString &lessonUrl) const;
    void save(const QString &lessonUrl, const LessonProgress &progress);
    // Kept with the lesson's progress as it is opened, for the lists outside its grid.
    void remember(const LessonCard &card);
    // Started and not complete, watched last first, at most `limit`.
    QList<StartedLesson> started(int limit) const;
    void setBookmarked(const LessonCard &card, bool bookmarked);
    bool bookmarked(const QString &lessonUrl) const;
    // Bookmarked last first.
    QList<LessonCard> bookmarks() const;
    // For a deleted account: its rows go; signing out keeps them.
    void forgetUser(const QString &userId);

    // 0.0 for a lesson never started.
    double fraction(const QString &lessonUrl) const;
    bool complete(const QString &lessonUrl) const;
    int revision() const { return m_revision; }

signals:
    void revisionChanged();

private:
    explicit LessonProgressBook(QObject *parent = nullptr);
    const QHash<QString, LessonProgress> &lessons() const;
    void changed();

    int m_revision = 0;
    // The watcher's rows, read once per change for the grid's many tiles.
    mutable std::optional<QHash<QString, LessonProgress>> m_lessons;
    // The Vimeo ids of the watcher's bookmarks, read once per change.
    mutable std::optional<QSet<QString>> m_bookmarked;
};
