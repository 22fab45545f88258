// The pages of the home layout side by side, slid by the tab switcher's offset. There is no
// drag or swipe: only the bar changes the tab. A page is made the first time it comes into
// view and is then kept, so the profile forms keep what was typed while other tabs are shown.
pragma ComponentBehavior: Bound
import QtQuick
import Quorvel

Item {
    id: view

    required property TabSwitcher tabs
    required property list<Component> pages

    clip: true

    Repeater {
        model: view.pages.length

        Loader {
            id: page

            required property int index
            readonly property bool inView: view.tabs !== null
                                           && Math.abs(index - view.tabs.offset) < 1
            property bool made: false

            objectName: "homeTab" + index
            x: view.tabs ? (index - view.tabs.offset) * view.width : 0
            width: view.width
            height: view.height
            visible: inView
            active: made
            sourceComponent: view.pages[index]

            onInViewChanged: if (inView) made = true
            Component.onCompleted: made = inView
        }
    }
}
