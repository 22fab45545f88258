import QtQuick
import QtQuick.Controls

// Built by its own feature; the route table already opens it.
Page {
    property var cateId
    property var screenTitle

    objectName: "VideosScreen"
}
