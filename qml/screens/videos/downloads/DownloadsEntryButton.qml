// The way to the Downloads page from the home layout: a button over the catalogue's app bar,
// beside the notes button, out of the bar's action row.
import QtQuick
import QtQuick.Controls
import Quorvel

ToolButton {
    id: button

    property color iconColor: AppColors.brightnessColor

    objectName: "downloadsEntryButton"
    visible: Downloads.enabled && Downloads.available
    focusPolicy: Qt.TabFocus
    onClicked: Navigator.pushNamed("downloads")
    Accessible.name: "Downloads"
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        target: button
        radius: button.height / 2
        offset: -4
    }

    contentItem: MaterialIcon {
        glyph: "download_for_offline"
        color: button.iconColor
    }
}
