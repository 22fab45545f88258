// The sub-categories of one category, three across. Each opens its lessons, whether it has
// children of its own or not.
import QtQuick
import QtQuick.Controls
import Quorvel

Page {
    id: screen

    // A double holds every id whole up to 2^53 (an int would wrap above 2^31).
    required property double categoryId
    readonly property VideoCubit cubit: VideoCubit {}

    objectName: "ChildCategory"

    header: PageAppBar {
        title: "Videos"
        showBack: screen.StackView.index > 0
    }
    background: Rectangle {
        color: AppColors.background
    }

    LoadingAndError {
        anchors.fill: parent
        isError: screen.cubit.childCategoriesFailed
        isLoading: screen.cubit.childCategoriesLoading

        CategoryGrid {
            objectName: "childCategoryGrid"
            anchors.fill: parent
            anchors.rightMargin: -gap
            columns: 3
            names: screen.cubit.childCategoryNames
            onTileTapped: index => screen.cubit.openChildCategory(index)
        }
    }

    Component.onCompleted: cubit.getChildCategories(categoryId)
    StackView.onRemoved: cubit.close()
    Component.onDestruction: cubit.close()
}
