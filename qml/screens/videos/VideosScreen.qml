// The lessons of one category, or the free lessons when no category is given, in a grid that
// loads page by page as the student scrolls.
import QtQuick
import QtQuick.Controls
import Quorvel

Page {
    id: screen

    property var cateId
    property var screenTitle
    readonly property VideoCubit cubit: VideoCubit {}

    objectName: "VideosScreen"
    // Named as its top reads, for the reader to say where the student is.
    Accessible.name: typeof screen.screenTitle === "string" ? screen.screenTitle : "Videos"

    header: PageAppBar {
        title: typeof screen.screenTitle === "string" ? screen.screenTitle : "Videos"
        showBack: screen.StackView.index > 0
    }
    background: Rectangle {
        color: AppColors.background
    }

    PagedLessonGrid {
        anchors.fill: parent
        controller: screen.cubit.videoPages
        onLessonTapped: index => screen.cubit.openLesson(index)
    }

    // The grid asks for page 1 only after the current frame, so the listener is in by then.
    Component.onCompleted: cubit.addPageLisner(cateId)
    StackView.onRemoved: cubit.close()
    Component.onDestruction: cubit.close()
}
