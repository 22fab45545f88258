// The top-level categories of the catalogue, two across. A category with children opens them,
// any other its lessons.
import QtQuick
import QtQuick.Controls
import Quorvel

Page {
    id: screen

    readonly property VideoCubit cubit: VideoCubit {}

    objectName: "VideoCategoryScreen"

    header: PageAppBar {
        title: "Videos"
        showBack: screen.StackView.index > 0
    }
    background: Rectangle {
        color: AppColors.background
    }

    LoadingAndError {
        anchors.fill: parent
        isError: screen.cubit.categoriesFailed
        isLoading: screen.cubit.categoriesLoading

        CategoryGrid {
            objectName: "categoryGrid"
            anchors.fill: parent
            anchors.rightMargin: -gap
            columns: 2
            names: screen.cubit.categoryNames
            onTileTapped: index => screen.cubit.openCategory(index)
        }
    }

    Component.onCompleted: cubit.getCategories()
    StackView.onRemoved: cubit.close()
    Component.onDestruction: cubit.close()
}
