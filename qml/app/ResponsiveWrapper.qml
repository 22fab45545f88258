import QtQuick
import Quorvel

// Lays its children out at least 450 wide; a narrower window shows them scaled down to fit.
Item {
    id: wrapper

    default property alias content: page.data
    readonly property real pageScale: ResponsiveLayout.scaleFactor(width)

    clip: true

    Item {
        id: page
        objectName: "responsivePage"

        width: ResponsiveLayout.layoutWidth(wrapper.width)
        height: wrapper.height / wrapper.pageScale
        scale: wrapper.pageScale
        transformOrigin: Item.TopLeft
    }
}
