#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

// The state of the HSV picker: a saturation/value square and a hue track. Hue, saturation and
// value are kept apart from the colour because a grey or black colour has no hue (and black no
// saturation) of its own: dragging to the square's bottom edge and back must not lose them.
// Colours are always opaque; the picker has no alpha.
class HsvColorPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // All three in 0 .. 1.
    Q_PROPERTY(qreal hue READ hue NOTIFY colorChanged)
    Q_PROPERTY(qreal saturation READ saturation NOTIFY colorChanged)
    Q_PROPERTY(qreal value READ value NOTIFY colorChanged)
    // The fully saturated, fully bright colour of the current hue: the square's base.
    Q_PROPERTY(QColor hueColor READ hueColor NOTIFY colorChanged)

public:
    explicit HsvColorPicker(QObject *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows `color` exactly (made opaque); hue and saturation stay where the colour has none.
    void setColor(const QColor &color);
    qreal hue() const { return m_hue; }
    qreal saturation() const { return m_saturation; }
    qreal value() const { return m_value; }
    QColor hueColor() const;

    // A press or drag at (x, y) in a square of `side` pixels: saturation grows to the right,
    // value towards the top. Points outside the square count as its nearest edge.
    Q_INVOKABLE void pickInArea(qreal x, qreal y, qreal side);
    // A press or drag at x on a hue track `width` pixels long, red at both ends.
    Q_INVOKABLE void pickOnHueTrack(qreal x, qreal width);
    // The arrow keys: steps of a twentieth of the square to the right (saturation) and up
    // (value), of a thirty-sixth of the track to the right (hue); negative steps go the other
    // way. Both stop at the edges.
    Q_INVOKABLE void stepInArea(int saturationSteps, int valueSteps);
    Q_INVOKABLE void stepOnHueTrack(int steps);

signals:
    void colorChanged();
    // The user changed the colour (not a write of `color`).
    void moved();

private:
    void applyMove(qreal hue, qreal saturation, qreal value);

    QColor m_color = QColor(0xFF, 0x00, 0x00);
    qreal m_hue = 0;
    qreal m_saturation = 1;
    qreal m_value = 1;
};
