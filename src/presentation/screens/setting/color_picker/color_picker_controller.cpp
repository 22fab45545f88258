/*
 * Holds an opaque candidate colour and hands a colour to SettingsCubit as text when a button asks
 * for it.
 */
#include "presentation/screens/setting/color_picker/color_picker_controller.h"

#include "core/themes/colors.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"

ColorPickerController::ColorPickerController(QObject *parent)
    : QObject(parent), m_pickedColor(QColor::fromRgb(AppColors::scheme().primary().rgb()))
{
}

QString ColorPickerController::argbText(const QColor &color)
{
    // No zeros are padded: opaque colours begin with ff and give eight digits, while an alpha of
    // 0x0F would give seven.
    return QString::number(color.rgba(), 16);
}

void ColorPickerController::setPickedColor(const QColor &color)
{
    const QColor opaque = QColor::fromRgb(color.rgb());
    if (opaque == m_pickedColor)
        return;
    m_pickedColor = opaque;
    emit pickedColorChanged();
}

void ColorPickerController::useDefaultColor()
{
    SettingsCubit::instance()->changeTheme(defaultColorText);
    // The same colour as defaultColorText; the two have to change together.
    setPickedColor(QColor::fromRgba(0xFFB99250));
}

void ColorPickerController::choose()
{
    SettingsCubit::instance()->changeTheme(argbText(m_pickedColor));
    emit closeRequested();
}
