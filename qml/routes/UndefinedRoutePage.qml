import QtQuick
import QtQuick.Controls
import Quorvel

Page {
    objectName: "undefinedRoutePage"

    header: ToolBar {
        Label {
            anchors.centerIn: parent
            text: "مسار غير موجود"
            font.pixelSize: 20
            font.weight: Font.Bold
        }
    }

    Label {
        anchors.centerIn: parent
        text: "مسار غير موجود"
    }
}
