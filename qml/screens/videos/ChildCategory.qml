// The sub-categories of one category, three across. Each opens its lessons, whether it has
// children of its own or not.
import QtQuick
import Quorvel

CategoryScreen {
    id: screen

    // A double holds every id whole up to 2^53 (an int would wrap above 2^31).
    required property double categoryId

    objectName: "ChildCategory"
    columns: 3
    gridName: "childCategoryGrid"
    failed: screen.cubit.childCategoriesFailed
    loading: screen.cubit.childCategoriesLoading
    names: screen.cubit.childCategoryNames
    onTileTapped: index => screen.cubit.openChildCategory(index)

    Component.onCompleted: cubit.getChildCategories(categoryId)
}
