// The paged grid of lessons bound to a PagedListController: three across, 16 pixels of padding,
// 10-pixel gaps, tiles slightly taller than wide. It tells the controller what it builds, and
// the controller decides when the next page is asked for. Around the lessons it shows the
// indicator of the controller's status; none of them is animated in or out.
import QtQuick
import QtQuick.Controls
import Quorvel

GridView {
    id: grid

    required property PagedListController controller
    readonly property int status: controller ? controller.status : PagedListController.LoadingFirstPage
    readonly property real padding: 16
    readonly property real gap: 10
    readonly property int columns: 3
    readonly property TileGridFocus keys: tileKeys

    signal lessonTapped(int index)

    objectName: "lessonGrid"
    model: controller
    // Each cell carries the gap after its tile, so the last column and row bring their own.
    leftMargin: padding
    rightMargin: padding - gap
    topMargin: padding
    bottomMargin: padding - gap
    cellWidth: Math.max(1, Math.floor((width - leftMargin - rightMargin) / columns))
    cellHeight: (cellWidth - gap) / 0.9 + gap
    // Lets the grid be dragged also when its content is shorter than the page.
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true
    cacheBuffer: cellHeight * 2

    ScrollBar.vertical: ScrollBar {
        objectName: "lessonScrollBar"
        Accessible.name: "Lessons"
    }

    TileGridFocus {
        id: tileKeys
        grid: grid
    }

    delegate: Item {
        id: cell

        required property int index
        required property string title
        required property url poster
        // The lesson's link, undefined for a lesson without one.
        required property var url
        // The grid, by the view's attachment (see the footer for why not by its id).
        readonly property PagedLessonGrid lessons: GridView.view as PagedLessonGrid
        readonly property Item tile: tile

        width: cell.lessons.cellWidth
        height: cell.lessons.cellHeight

        LessonProgressOf {
            id: watched

            lessonUrl: cell.url ?? ""
        }

        LessonBookmark {
            id: mark

            lessonUrl: cell.url ?? ""
            title: cell.title
            poster: cell.poster
        }

        LessonTile {
            id: tile

            objectName: "lessonTile" + cell.index
            width: parent.width - cell.lessons.gap
            height: parent.height - cell.lessons.gap
            title: cell.title
            poster: cell.poster
            progress: watched.fraction
            complete: watched.complete
            bookmarked: mark.bookmarked
            onBookmarkToggled: mark.toggle()
            Keys.onPressed: event => {
                if (!mark.isBookmarkKey(event.key, event.modifiers))
                    return
                mark.toggle()
                event.accepted = true
            }
            focusPolicy: cell.lessons.keys.policyFor(cell.index)
            onClicked: cell.lessons.lessonTapped(cell.index)
            onActiveFocusChanged: if (activeFocus) cell.lessons.keys.focused(cell.index)
        }

        Component.onCompleted: cell.lessons.controller.itemBuilt(cell.index)
        Component.onDestruction: {
            // The controller may already be gone when the whole screen is torn down.
            if (cell.lessons.controller)
                cell.lessons.controller.itemReleased(cell.index)
        }
    }

    // The bound-component pragma would let the delegate and the footer see the grid's id, but
    // under it Qt 6.4 does not make the footer; both reach the grid by the view's attachment.
    footer: Item {
        id: nextPageFooter

        readonly property PagedLessonGrid lessons: GridView.view as PagedLessonGrid
        // Whether any of it lies in the grid's viewport (both in the grid's content coordinates).
        readonly property bool onScreen: y + height > nextPageFooter.lessons.contentY
                                         && y < nextPageFooter.lessons.contentY
                                                + nextPageFooter.lessons.height

        width: nextPageFooter.lessons.width - nextPageFooter.lessons.leftMargin
               - nextPageFooter.lessons.rightMargin - nextPageFooter.lessons.gap
        height: nextPageFooter.lessons.status === PagedListController.LoadingNextPage
                || nextPageFooter.lessons.status === PagedListController.NextPageError ? 80 : 0

        CircularProgress {
            objectName: "nextPageProgress"
            anchors.centerIn: parent
            visible: nextPageFooter.lessons.status === PagedListController.LoadingNextPage
            // Scrolled away it stays in place for when the student comes back, but still.
            running: visible && nextPageFooter.onScreen
        }
        NextPageErrorIndicator {
            anchors.fill: parent
            visible: nextPageFooter.lessons.status === PagedListController.NextPageError
            onRetry: nextPageFooter.lessons.controller.retryLastFailedRequest()
        }
    }

    // The first page's indicators stand in the middle of the empty grid.
    CircularProgress {
        objectName: "firstPageProgress"
        parent: grid
        anchors.centerIn: parent
        visible: grid.status === PagedListController.LoadingFirstPage
    }
    FirstPageErrorIndicator {
        parent: grid
        anchors.centerIn: parent
        width: grid.width
        visible: grid.status === PagedListController.FirstPageError
        onRetry: grid.controller.retryLastFailedRequest()
    }
    NoItemsFoundIndicator {
        parent: grid
        anchors.centerIn: parent
        width: grid.width
        visible: grid.status === PagedListController.NoItemsFound
    }

    Component.onCompleted: controller.gridBuilt()
}
