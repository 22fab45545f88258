// Scrolls a Flickable so that the control the keyboard has moved to inside it stands in view,
// 16 pixels clear of its edges: a Flickable follows no focus by itself, and Tab down a long
// form would go on below the window's edge. A focus the mouse gave scrolls nothing.
//   Flickable { id: scroller; KeepsFocusInView { flickable: scroller } }
import QtQuick
import Quorvel

Item {
    id: keeper

    required property Flickable flickable
    readonly property real margin: 16

    KeyboardFocus {
        id: keys
    }

    Connections {
        target: keeper.flickable.Window.window

        function onActiveFocusItemChanged() {
            const flickable = keeper.flickable
            const item = flickable.Window.activeFocusItem
            if (!item || !keys.lastInputWasKey())
                return
            let inside = false
            for (let it = item; it && !inside; it = it.parent)
                inside = it === flickable.contentItem
            if (!inside)
                return
            const place = item.mapToItem(flickable.contentItem, 0, 0, item.width, item.height)
            const bottom = flickable.contentHeight - flickable.height
            if (place.y - keeper.margin < flickable.contentY)
                flickable.contentY = Math.max(0, place.y - keeper.margin)
            else if (place.y + place.height + keeper.margin > flickable.contentY + flickable.height)
                flickable.contentY = Math.min(bottom, place.y + place.height + keeper.margin
                                              - flickable.height)
        }
    }
}
