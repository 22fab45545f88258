// The About dialog: the version and the maker's credit. A tap on the credit opens the maker's
// page (the address of the installation's settings) in the system's browser; the dialog stays.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Quorvel

Pane {
    id: content

    property AlertDialogRequest dialog

    objectName: "aboutDialog"
    padding: 8
    background: null

    readonly property string title: "App Version"

    ClosesWithNavigation {
        dialog: content.dialog
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CustomText {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            text: "App Version"
            fontSize: 20
            fontWeight: 700
        }
        Item {
            implicitHeight: 10
        }
        CustomText {
            objectName: "appVersionText"
            Layout.alignment: Qt.AlignHCenter
            text: Utils.appVersion
            fontSize: 18
        }
        Item {
            implicitHeight: 10
        }
        ItemDelegate {
            id: credit

            objectName: "makerCredit"
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumWidth: 264
            // Tab reaches it; a click leaves the focus where it was.
            focusPolicy: Qt.TabFocus
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            topPadding: 8
            bottomPadding: 8
            onClicked: Qt.openUrlExternally(MakerCredit.page)
            // It opens the page it shows: a link, which in Qt 6.4 only an item that is not a
            // control can be, so its content is, in its place.
            Accessible.ignored: true

            FocusRing {
                target: credit
                radius: 4
            }

            contentItem: ColumnLayout {
                spacing: 4

                Accessible.role: Accessible.Link
                Accessible.name: String(MakerCredit.page)
                Accessible.onPressAction: credit.clicked()

                Item {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 200
                    implicitHeight: 50

                    Image {
                        id: logo

                        objectName: "makerLogo"
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        source: "qrc:/Quorvel/assets/images/veldra.png"
                        fillMode: Image.PreserveAspectFit
                        mipmap: true
                        visible: !whiteLogo.visible
                    }
                    // Dark mode: the logo's shapes in solid white, its transparency kept.
                    ColorOverlay {
                        id: whiteLogo

                        objectName: "makerLogoWhite"
                        anchors.fill: logo
                        source: logo
                        color: "white"
                        visible: Utils.appMode === Utils.Dark
                    }
                }
                CustomText {
                    objectName: "makerPageText"
                    Layout.alignment: Qt.AlignHCenter
                    text: String(MakerCredit.page)
                    color: AppColors.isDark ? "white" : "black"
                }
            }
        }
    }
}
