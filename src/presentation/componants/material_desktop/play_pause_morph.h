#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>

// The play/pause icon as two four-cornered shapes whose corners slide between the two halves of
// the play triangle (progress 0) and the two bars of the pause sign (progress 1). The view
// animates `progress` and fills both outlines.
class PlayPauseMorph : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY shapeChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY shapeChanged)
    // The four corners of each outline, in a size × size box; the fill closes them.
    Q_PROPERTY(QList<QPointF> first READ first NOTIFY shapeChanged)
    Q_PROPERTY(QList<QPointF> second READ second NOTIFY shapeChanged)

public:
    explicit PlayPauseMorph(QObject *parent = nullptr);

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    qreal size() const { return m_size; }
    void setSize(qreal size);

    QList<QPointF> first() const;
    QList<QPointF> second() const;

signals:
    void shapeChanged();

private:
    qreal m_progress = 0;
    qreal m_size = 24;
};
