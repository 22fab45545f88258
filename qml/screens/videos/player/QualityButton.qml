// The high-quality icon (HQ in a frame) as an icon button, at the default icon size and in the
// colour of the icons around it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel

ToolButton {
    id: button

    objectName: "qualityButton"

    contentItem: MaterialIcon {
        glyph: "\ue024"
        color: button.Material.foreground
    }
}
