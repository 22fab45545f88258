#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

// One lesson's bookmark for a view (a tile, the lesson page), kept current: it reads again
// whenever the student's lessons change, so every view of the lesson agrees.
//   LessonBookmark { id: mark; lessonUrl: cell.url; title: cell.title; poster: cell.poster }
//   … mark.bookmarked, mark.toggle()
class LessonBookmark : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lessonUrl MEMBER m_lessonUrl NOTIFY changed)
    // Kept with the bookmark, for the list of bookmarks; a page without a poster gives "".
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(QUrl poster MEMBER m_poster NOTIFY changed)
    Q_PROPERTY(bool bookmarked READ bookmarked NOTIFY changed)

public:
    explicit LessonBookmark(QObject *parent = nullptr);

    bool bookmarked() const;
    Q_INVOKABLE void toggle();

    // The key that toggles the bookmark of the lesson tile that has the focus: B, without
    // Control, Alt or Meta.
    Q_INVOKABLE static bool isBookmarkKey(int key, int modifiers);

signals:
    void changed();

private:
    QString m_lessonUrl;
    QString m_title;
    QUrl m_poster;
};
