// The accent-colour dialog. Moving the picker changes only the dialog; "اللون الافتراضي"
// applies and stores the default accent and keeps the dialog open, "اختيار اللون" applies and
// stores the picked colour and closes it.
import QtQuick
import QtQuick.Layouts
import Quorvel

Item {
    id: content

    property AlertDialogRequest dialog

    objectName: "colorPickerDialog"
    readonly property string title: "App Theme"
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColorPickerController {
        id: controller
        onCloseRequested: content.dialog.close()
    }
    ClosesWithNavigation {
        dialog: content.dialog
    }

    // The dialog card's colour follows every change of the scheme while the dialog is open.
    Rectangle {
        anchors.fill: parent
        radius: 17
        color: AppColors.background
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        spacing: 0

        HsvColorPickerView {
            objectName: "hsvPicker"
            Layout.margins: 20
            Layout.alignment: Qt.AlignHCenter
            color: controller.pickedColor
            onMoved: picked => controller.pickedColor = picked
        }
        OutlinedTextButton {
            objectName: "defaultColorButton"
            Layout.alignment: Qt.AlignHCenter
            glyph: "replay"
            text: "اللون الافتراضي"
            onClicked: controller.useDefaultColor()
        }
        Item {
            implicitHeight: 20
        }
        OutlinedTextButton {
            objectName: "chooseColorButton"
            Layout.alignment: Qt.AlignHCenter
            text: "اختيار اللون"
            labelPadding: 5
            labelWeight: 700
            onClicked: controller.choose()
        }
        Item {
            implicitHeight: 20
        }
    }
}
