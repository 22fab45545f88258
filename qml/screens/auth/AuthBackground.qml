// A window-filling background picture of the account screens, cropped to cover, under a veil of
// the page colour so that the theme's text colour reads on it in both appearances.
import QtQuick
import Quorvel

Item {
    property alias source: picture.source

    Image {
        id: picture
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
    }

    Rectangle {
        objectName: "backgroundVeil"
        anchors.fill: parent
        color: AppColors.background
        opacity: AppColors.isDark ? 0.2 : 0.55
    }
}
