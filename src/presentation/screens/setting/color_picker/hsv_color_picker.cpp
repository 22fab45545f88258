/*
 * Turns pointer positions and key steps into hue, saturation and value, and these into an opaque
 * colour. Input from the user meets in applyMove, which takes the three numbers as the truth and
 * derives the colour from them. A colour written from outside goes the other way through setColor,
 * which derives the numbers from the colour.
 */
#include "presentation/screens/setting/color_picker/hsv_color_picker.h"

#include <algorithm>

namespace {

// A length of zero or less gives 0 instead of a division by zero; a position of 250 on a length of
// 200 gives 1.0.
qreal fraction(qreal position, qreal length)
{
    if (length <= 0)
        return 0;
    return std::clamp(position / length, 0.0, 1.0);
}

// An 8-bit ARGB colour, so that what is shown is exactly what can be stored.
QColor fromHsv(qreal hue, qreal saturation, qreal value)
{
    // 1.0 and 0.0 are the same red; QColor takes hues below one turn.
    const qreal turn = hue >= 1.0 ? 0.0 : hue;
    return QColor::fromRgba(QColor::fromHsvF(float(turn), float(saturation), float(value)).rgba());
}

} // namespace

HsvColorPicker::HsvColorPicker(QObject *parent) : QObject(parent) {}

void HsvColorPicker::setColor(const QColor &color)
{
    const QColor opaque = QColor::fromRgb(color.rgb());
    // Writing back the colour just shown ends here, so the finer hue, saturation and value are not
    // replaced by ones worked out from rounded 8-bit channels.
    if (opaque == m_color)
        return;
    m_color = opaque;
    const QColor hsv = opaque.toHsv();
    m_value = hsv.valueF();
    if (m_value > 0)
        m_saturation = hsv.hsvSaturationF();
    // QColor reports a hue of -1 for greys, which must not reach m_hue.
    if (m_value > 0 && m_saturation > 0 && hsv.hsvHueF() >= 0)
        m_hue = hsv.hsvHueF();
    emit colorChanged();
}

QColor HsvColorPicker::hueColor() const
{
    return fromHsv(m_hue, 1, 1);
}

void HsvColorPicker::pickInArea(qreal x, qreal y, qreal side)
{
    applyMove(m_hue, fraction(x, side), 1.0 - fraction(y, side));
}

void HsvColorPicker::pickOnHueTrack(qreal x, qreal width)
{
    applyMove(fraction(x, width), m_saturation, m_value);
}

void HsvColorPicker::stepInArea(int saturationSteps, int valueSteps)
{
    applyMove(m_hue, std::clamp(m_saturation + saturationSteps / 20.0, 0.0, 1.0),
              std::clamp(m_value + valueSteps / 20.0, 0.0, 1.0));
}

void HsvColorPicker::stepOnHueTrack(int steps)
{
    // The track does not wrap: a step right from 1.0 stays at 1.0, though 0.0 is the same red.
    applyMove(std::clamp(m_hue + steps / 36.0, 0.0, 1.0), m_saturation, m_value);
}

void HsvColorPicker::applyMove(qreal hue, qreal saturation, qreal value)
{
    // The numbers are compared, not the colours: on black, a new hue leaves the colour as it was
    // but still has to be announced.
    if (hue == m_hue && saturation == m_saturation && value == m_value)
        return;
    m_hue = hue;
    m_saturation = saturation;
    m_value = value;
    m_color = fromHsv(hue, saturation, value);
    emit colorChanged();
    emit moved();
}
