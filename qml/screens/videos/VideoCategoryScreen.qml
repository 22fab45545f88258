// The top-level categories of the catalogue, two across. A category with children opens them,
// any other its lessons.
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

    Component.onCompleted: cubit.getCategories()
}
