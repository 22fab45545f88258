// The lesson page's download action: opens the sheet of the lesson's renditions, or shows that
// the lesson is kept (a filled icon) or on its way. Shown only where the installation allows
// downloads and a student is signed in.
import QtQuick
import QtQuick.Controls
import Quorvel

ToolButton {
    id: button

    required property string lessonUrl
    required property string lessonTitle
    required property var qualityUrls
    property color iconColor: AppColors.brightnessColor

    // Read again whenever the list of downloads changes.
    readonly property string state: Downloads.count >= 0 ? Downloads.stateFor(button.lessonUrl) : ""

    objectName: "downloadButton"
    visible: Downloads.enabled && Downloads.available
    focusPolicy: Qt.TabFocus
    onClicked: sheet.open()
    Accessible.name: button.state === "done" ? "Downloaded" : "Download"
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        target: button
        radius: button.height / 2
        offset: -4
    }

    contentItem: MaterialIcon {
        glyph: button.state === "done" ? "download_done"
                                       : button.state === "" ? "download" : "downloading"
        color: button.iconColor
    }

    DownloadSheet {
        id: sheet

        qualityUrls: button.qualityUrls
        onChosen: (quality, url) => Downloads.download(button.lessonUrl, button.lessonTitle, "",
                                                       quality, url)
    }
}
