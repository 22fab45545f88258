// A divider in the theme's colour: the scheme's outline at half opacity.
import QtQuick
import Quorvel

Rectangle {
    implicitWidth: 100
    implicitHeight: 1
    color: AppColors.dividerColor
    Behavior on color { ThemeColorAnimation {} }
}
