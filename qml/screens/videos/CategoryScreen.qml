// A catalogue page of category tiles: the app bar "Videos", then the loading-or-error switch
// over a CategoryGrid. The screen's own VideoCubit lives and closes with it; the two catalogue
// screens say which list it shows, how many tiles across and what a tap opens.
//   CategoryScreen {
//       id: screen
//       columns: 2; gridName: "categoryGrid"
//       failed: screen.cubit.categoriesFailed; loading: screen.cubit.categoriesLoading
//       names: screen.cubit.categoryNames
//       onTileTapped: index => screen.cubit.openCategory(index)
//       Component.onCompleted: cubit.getCategories()
//   }
import QtQuick
import QtQuick.Controls
import Quorvel

Page {
    id: screen

    readonly property VideoCubit cubit: VideoCubit {}
    property alias columns: grid.columns
    property alias gridName: grid.objectName
    property alias names: grid.names
    property bool failed
    property bool loading
    // What a screen shows over the grid (before it in the Tab order), and the room left for it.
    property alias above: aboveHolder.data
    property real gridTop: 0
    readonly property alias appBar: appBar

    signal tileTapped(int index)

    // Named as its top reads, for the reader to say where the student is.
    Accessible.name: "Videos"

    header: PageAppBar {
        id: appBar

        title: "Videos"
        showBack: screen.StackView.index > 0
    }
    background: Rectangle {
        color: AppColors.background
    }

    Item {
        id: aboveHolder

        width: parent.width
    }

    LoadingAndError {
        id: body

        anchors.fill: parent
        anchors.topMargin: screen.gridTop
        isError: screen.failed
        isLoading: screen.loading

        CategoryGrid {
            id: grid

            anchors.fill: parent
            anchors.rightMargin: -gap
            onTileTapped: index => screen.tileTapped(index)
        }
    }

    StackView.onRemoved: cubit.close()
    Component.onDestruction: cubit.close()
}
