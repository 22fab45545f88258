// The profile tab: the profile data card and the password card in a scrolling column. A click
// on the page that no field or button takes ends the editing of whichever field had the focus.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Page {
    id: screen

    objectName: "ProfileScreen"
    // Named as its top reads, for the reader to say where the student is.
    Accessible.name: "Profile"

    header: ToolBar {
        background: Rectangle {
            implicitHeight: 56
            color: AppColors.background
        }

        CustomText {
            objectName: "profileTitle"
            anchors.centerIn: parent
            text: "Profile"
            fontSize: 20
            fontWeight: Font.Bold
            color: AppColors.brightnessColor
        }
    }
    background: Rectangle {
        color: AppColors.background
    }

    Flickable {
        id: flickable

        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: "Profile"
        }

        // Takes the focus away from the fields; never keeps a press for itself.
        Item {
            id: focusSink
        }

        ColumnLayout {
            id: body

            x: 20
            y: 20
            width: flickable.width - 40
            spacing: 20

            ProfileUpdate {
                objectName: "profileUpdate"
                Layout.fillWidth: true
            }
            ChangePasswordWidget {
                objectName: "changePassword"
                Layout.fillWidth: true
            }
        }

        MouseArea {
            objectName: "profileFocusClearer"
            width: flickable.contentWidth
            height: Math.max(flickable.contentHeight, flickable.height)
            z: 1
            onPressed: mouse => {
                focusSink.forceActiveFocus()
                mouse.accepted = false
            }
        }
    }

    KeepsFocusInView {
        flickable: flickable
    }
}
