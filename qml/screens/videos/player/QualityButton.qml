// The high-quality icon (HQ in a frame) as an icon button, at the default icon size and in the
// colour of the icons around it.
import QtQuick
import QtQuick.Controls
import Quorvel

ToolButton {
    id: button

    objectName: "qualityButton"
    // Tab reaches it, and Space or Enter opens the sheet; a click leaves the keyboard with the
    // controls it stands in (focused, it would take Space for itself).
    focusPolicy: Qt.TabFocus
    Accessible.name: "Quality"
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    PictureFocusRing {
        target: button
        radius: button.width / 2
        offset: -4
    }

    contentItem: MaterialIcon {
        glyph: "\ue024"
        // The controls' own colour: the window's theme would dim it on the fullscreen page.
        color: MaterialDesktopVideoControlsThemeData.buttonIconColor
    }
}
