import QtQuick
import QtQuick.Controls

// Built by its own feature; the route table already opens it.
Page {
    required property int categoryId

    objectName: "ChildCategory"
}
