// An image field of a Form: a title, a preview of the chosen image and a camera button that
// opens the file chooser. Invalid ("image is required") while no file has been chosen; a
// message already shown stays until the form is validated again. The chosen path lives in the
// given controller (in one of the field's own when none is given):
//   PickImageComponents { title: "National ID"; controller: request.identificationCard }
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Quorvel

Item {
    id: root

    property string title
    property TextController controller
    readonly property TextController file: root.controller ? root.controller : ownFile
    readonly property string currentFile: root.file ? root.file.text : ""
    readonly property alias errorMessage: field.errorMessage

    signal changed(string path)

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 20

    TextController {
        id: ownFile
    }

    FormField {
        id: field
        value: root.currentFile
        validator: path => Validation.imageValidation(path)
    }

    MediaService {
        id: media
        chooser: Component {
            ImageFileDialog {
                // The service makes the chooser in this component's context, so the id is read
                // across the component's edge, which qmllint takes for unqualified access.
                listingGlobs: media.imageGlobs() // qmllint disable unqualified
            }
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 0

        CustomText {
            Layout.alignment: Qt.AlignHCenter
            text: root.title
            fontSize: 18
            fontWeight: 700
        }

        Rectangle {
            objectName: "imageCard"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            implicitWidth: 102
            implicitHeight: 102
            radius: 10
            color: AppColors.surface
            border.width: 1
            border.color: field.hasError ? "#F44336" : "#9E9E9E"

            Image {
                objectName: "imagePreview"
                anchors.fill: parent
                anchors.margins: 1
                visible: root.currentFile !== ""
                source: root.currentFile !== "" ? media.fileUrl(root.currentFile) : ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                layer.enabled: true
                layer.effect: OpacityMask {
                    maskSource: Rectangle {
                        width: 100
                        height: 100
                        radius: 9
                    }
                }
            }

            RoundButton {
                id: camera

                objectName: "cameraButton"
                anchors.centerIn: parent
                flat: true
                Accessible.name: root.title
                Accessible.description: field.errorMessage
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: media.getFile().then(path => {
                    if (path === undefined || path === null)
                        return
                    root.file.text = path
                    root.changed(path)
                })

                contentItem: MaterialIcon {
                    glyph: "photo_camera"
                    color: ContrastColors.accentGraphic
                }

                FocusRing {
                    target: camera
                    radius: camera.height / 2
                    offset: -4
                }
            }
        }

        Item { implicitHeight: 20 }

        CustomText {
            objectName: "imageError"
            visible: field.hasError
            Layout.alignment: Qt.AlignHCenter
            text: field.errorMessage
            color: "#F44336"
        }
    }
}
