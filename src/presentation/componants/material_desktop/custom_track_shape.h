#pragma once

#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QRectF>

// The volume slider's track: the whole width of the slider's box, without the room a usual
// slider track leaves at both ends for its thumb, centred vertically.
class CustomTrackShape : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QRectF getPreferredRect(const QRectF &box, const QPointF &offset,
                                               qreal trackHeight);
};
