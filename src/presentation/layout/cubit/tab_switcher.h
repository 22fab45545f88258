#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QQmlEngine>
#include <QVariantAnimation>

#include <chrono>

// The selected tab of one home layout and the animated position its pages slide to. The index
// jumps at once; `offset` (in tabs, 0 .. length-1) follows it over the animation, driven by the
// animation timer of the window that shows it, so the slide keeps the window's frame pace.
class TabSwitcher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each home layout gets its switcher from HomeLayoutCubit")
    Q_PROPERTY(int length READ length CONSTANT)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(qreal offset READ offset NOTIFY offsetChanged)

public:
    TabSwitcher(int length, int initialIndex, QObject *parent = nullptr);

    // The "ease" curve: a cubic Bézier through (0.25, 0.1) and (0.25, 1.0).
    static QEasingCurve easeCurve();

    int length() const { return m_length; }
    int index() const { return m_index; }
    qreal offset() const { return m_offset; }
    QVariantAnimation *animation() { return &m_animation; }

    // Selects `index` at once and slides `offset` to it. An index outside the tabs is ignored.
    void animateTo(int index, std::chrono::milliseconds duration);

signals:
    void indexChanged();
    void offsetChanged();

private:
    void setOffset(qreal offset);

    const int m_length;
    int m_index;
    qreal m_offset;
    QVariantAnimation m_animation;
};
