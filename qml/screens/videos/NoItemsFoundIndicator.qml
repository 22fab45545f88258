// Shown in place of the grid when the list has no lessons at all.
import QtQuick
import Quorvel

CentredMessage {
    objectName: "noItemsFound"
    title: "No items found"
    message: "The list is currently empty."
}
