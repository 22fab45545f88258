// The student's downloads: each lesson with its poster, title, quality, how much of it is kept
// and its state, to pause, resume or delete; a finished one plays from here with no network.
// The total kept and "Delete all" head the list.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Page {
    id: page

    objectName: "DownloadsPage"
    Accessible.name: "Downloads"

    header: PageAppBar {
        title: "Downloads"
        showBack: true
    }
    background: Rectangle {
        color: AppColors.background
    }

    RowLayout {
        id: totals

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16

        CustomText {
            objectName: "downloadsTotal"
            Layout.fillWidth: true
            text: Downloads.count === 0 ? "No lessons downloaded"
                                        : Downloads.count + (Downloads.count === 1 ? " lesson, " : " lessons, ")
                                          + Downloads.sizeText(Downloads.totalBytes)
        }
        Button {
            objectName: "deleteAllDownloads"
            visible: Downloads.count > 0
            text: "Delete all"
            flat: true
            onClicked: Downloads.removeAll()
        }
    }

    ListView {
        id: list

        objectName: "downloadsList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: totals.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: 8
        clip: true
        model: Downloads
        spacing: 4

        delegate: ItemDelegate {
            id: row

            required property string downloadId
            required property string title
            required property int quality
            required property double size
            required property double done
            required property string state
            required property string message
            required property url poster
            required property string lessonUrl

            objectName: "download_" + row.downloadId
            width: ListView.view.width
            height: 88
            onClicked: {
                if (row.state === "done")
                    Navigator.pushNamed("playVideo", {"url": row.lessonUrl, "name": row.title})
            }
            Accessible.name: row.title

            contentItem: RowLayout {
                spacing: 12

                Image {
                    visible: String(row.poster) !== ""
                    Layout.preferredWidth: 112
                    Layout.preferredHeight: 63
                    source: row.poster
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    CustomText {
                        Layout.fillWidth: true
                        text: row.title
                        elide: Text.ElideRight
                    }
                    CustomText {
                        objectName: "downloadProgressText"
                        Layout.fillWidth: true
                        opacity: 0.8
                        text: row.quality + "p · " + (row.state === "done"
                                                      ? Downloads.sizeText(row.size)
                                                      : Downloads.sizeText(row.done) + " of "
                                                        + (row.size > 0 ? Downloads.sizeText(row.size) : "…"))
                              + (row.message !== "" ? " · " + row.message : "")
                        elide: Text.ElideRight
                    }
                    ProgressBar {
                        Layout.fillWidth: true
                        visible: row.state !== "done"
                        value: row.size > 0 ? row.done / row.size : 0
                    }
                }
                ToolButton {
                    objectName: "pauseOrResume"
                    visible: row.state !== "done"
                    onClicked: row.state === "running" || row.state === "queued"
                               ? Downloads.pause(row.downloadId) : Downloads.resume(row.downloadId)
                    Accessible.name: row.state === "running" || row.state === "queued" ? "Pause" : "Resume"
                    contentItem: MaterialIcon {
                        glyph: row.state === "running" || row.state === "queued" ? "pause" : "play_arrow"
                        color: AppColors.onSurface
                    }
                }
                ToolButton {
                    objectName: "deleteDownload"
                    onClicked: Downloads.remove(row.downloadId)
                    Accessible.name: row.state === "done" ? "Delete" : "Cancel"
                    contentItem: MaterialIcon {
                        glyph: row.state === "done" ? "delete" : "close"
                        color: AppColors.onSurface
                    }
                }
            }
        }
    }
}
