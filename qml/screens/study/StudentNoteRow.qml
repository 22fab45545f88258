// One note in the list of all the student's notes: its lesson's title above its stamp and text.
// A click or Enter opens the lesson at the stamp.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

ItemDelegate {
    id: row

    required property int index
    required property string lessonTitle
    required property string stamp
    required property string noteText

    signal openAsked(int index)

    objectName: "studentNoteRow"
    Accessible.name: row.lessonTitle + ", " + row.stamp + " " + row.noteText
    focus: row.ListView.isCurrentItem
    highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus
    onClicked: row.openAsked(row.index)
    Keys.onReturnPressed: row.openAsked(row.index)
    Keys.onEnterPressed: row.openAsked(row.index)

    contentItem: ColumnLayout {
        spacing: 2

        Label {
            objectName: "studentNoteLesson"
            Layout.fillWidth: true
            text: row.lessonTitle
            elide: Text.ElideRight
            color: AppColors.onSurfaceVariant
            font.pixelSize: 13
        }

        RowLayout {
            spacing: 8

            Label {
                Layout.alignment: Qt.AlignTop
                text: row.stamp
                color: AppColors.primary
            }

            Label {
                Layout.fillWidth: true
                text: row.noteText
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                color: AppColors.onSurface
            }
        }
    }
}
