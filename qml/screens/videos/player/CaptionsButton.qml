// The closed-captions icon as an icon button, like the quality button beside it.
import QtQuick
import QtQuick.Controls
import Quorvel

ToolButton {
    id: button

    objectName: "captionsButton"
    // Tab reaches it, and Space or Enter opens the sheet; a click leaves the keyboard with the
    // controls it stands in (focused, it would take Space for itself).
    focusPolicy: Qt.TabFocus
    Accessible.name: "Captions"
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    PictureFocusRing {
        target: button
        radius: button.width / 2
        offset: -4
    }

    contentItem: MaterialIcon {
        glyph: "\ue01c"
        // The controls' own colour: the window's theme would dim it on the fullscreen page.
        color: MaterialDesktopVideoControlsThemeData.buttonIconColor
    }
}
