import QtQuick
import QtQuick.Controls

// Built by its own feature; the route table already opens it.
Page {
    required property string url
    required property string name

    objectName: "PlayingVideo"
}
