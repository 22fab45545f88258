// The keys of the program (KeyboardMap), section by section, in a dialog of Alerts.dialog. The
// list scrolls with the arrows, Page Up and Page Down when it is taller than the window.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Pane {
    id: content

    property AlertDialogRequest dialog

    objectName: "keyboardMapDialog"
    padding: 20
    background: null
    implicitWidth: Math.min(640, column.implicitWidth + 2 * padding)
    implicitHeight: column.implicitHeight + 2 * padding

    Flickable {
        id: list

        objectName: "keyboardMapList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        focus: true
        ScrollBar.vertical: ScrollBar {}

        function scrollBy(pixels) {
            contentY = Math.max(0, Math.min(contentHeight - height, contentY + pixels))
        }
        Keys.onUpPressed: scrollBy(-40)
        Keys.onDownPressed: scrollBy(40)
        Keys.onPressed: event => {
            if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
                scrollBy(event.key === Qt.Key_PageUp ? -height : height)
                event.accepted = true
            }
        }

        ColumnLayout {
            id: column

            width: list.width
            spacing: 4

            CustomText {
                text: "Keyboard"
                fontSize: 20
                fontWeight: 700
            }
            Repeater {
                model: KeyboardMap.sections

                ColumnLayout {
                    id: section

                    required property var modelData

                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    spacing: 4

                    CustomText {
                        text: section.modelData.title
                        fontSize: 17
                        fontWeight: 700
                    }
                    Repeater {
                        model: section.modelData.rows

                        RowLayout {
                            id: row

                            required property var modelData

                            Layout.fillWidth: true
                            spacing: 16

                            CustomText {
                                Layout.preferredWidth: 190
                                Layout.alignment: Qt.AlignTop
                                text: row.modelData.keys
                                fontWeight: 700
                            }
                            CustomText {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 360
                                text: row.modelData.action
                            }
                        }
                    }
                }
            }
        }
    }
}
