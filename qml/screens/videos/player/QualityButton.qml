// The high-quality icon (HQ in a frame) as an icon button, at the default icon size and in the
// colour of the icons around it.
import QtQuick
import QtQuick.Controls
import Quorvel

ToolButton {
    id: button

    objectName: "qualityButton"
    // The keys belong to the controls it stands in: focused, it would take Space for itself.
    focusPolicy: Qt.NoFocus
    Accessible.name: "Quality"

    contentItem: MaterialIcon {
        glyph: "\ue024"
        // The controls' own colour: the window's theme would dim it on the fullscreen page.
        color: MaterialDesktopVideoControlsThemeData.buttonIconColor
    }
}
