// The top-level categories of the catalogue, two across. A category with children opens them,
// any other its lessons. Over the categories, the row of lessons started (only while there is
// one); over the app bar's right end, the ways to the student's downloads and notes.
import QtQuick
import Quorvel

CategoryScreen {
    id: screen

    objectName: "VideoCategoryScreen"
    columns: 2
    gridName: "categoryGrid"
    failed: screen.cubit.categoriesFailed
    loading: screen.cubit.categoriesLoading
    names: screen.cubit.categoryNames
    onTileTapped: index => screen.cubit.openCategory(index)
    // With no lesson started the grid stands where it always stood.
    gridTop: continueWatching.visible ? continueWatching.height + 16 : 0

    above: ContinueWatchingRow {
        id: continueWatching

        width: screen.width
    }

    // Left of the notes button, out of the bar's action row as it is; made first, so Tab
    // reaches it first, as it stands.
    property Item downloadsButton: DownloadsEntryButton {
        parent: screen.appBar
        x: screen.notesButton.x - width
        anchors.verticalCenter: parent.verticalCenter
        iconColor: screen.appBar.iconColor
    }

    property Item notesButton: NotesListButton {
        parent: screen.appBar
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        iconColor: screen.appBar.iconColor
    }

    Component.onCompleted: cubit.getCategories()
}
