// The closed-captions icon as an icon button, like the quality button beside it.
import QtQuick
import QtQuick.Controls
import Quorvel

ToolButton {
    objectName: "captionsButton"
    // The keys belong to the controls it stands in: focused, it would take Space for itself.
    focusPolicy: Qt.NoFocus
    Accessible.name: "Captions"

    contentItem: MaterialIcon {
        glyph: "\ue01c"
        // The controls' own colour: the window's theme would dim it on the fullscreen page.
        color: MaterialDesktopVideoControlsThemeData.buttonIconColor
    }
}
