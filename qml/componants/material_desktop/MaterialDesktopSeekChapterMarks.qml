// A thin notch across the seek track at each chapter's start, over the track's bars and under
// its thumb. It takes no mouse: a click on a mark seeks where a click on the bar would.
import QtQuick
import Quorvel

Item {
    id: root

    required property SeekChapters chapters

    // Placed over the track, as high as it is.
    objectName: "seekChapterMarks"

    Repeater {
        model: root.chapters.markXs

        Rectangle {
            required property real modelData

            objectName: "seekChapterMark"
            x: modelData - width / 2
            width: MaterialDesktopVideoControlsThemeData.seekChapterMarkWidth
            height: parent.height
            color: MaterialDesktopVideoControlsThemeData.seekChapterMarkColor
        }
    }
}
