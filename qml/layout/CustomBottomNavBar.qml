// The home layout's bottom bar: three icons in tab order, no labels. The selected icon takes
// the accent colour, the others black on a light scheme and white on a dark one. The labels
// are looked up in the translation files and given to accessibility only.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Quorvel

Pane {
    id: bar

    required property HomeLayoutCubit cubit
    readonly property int selectedIndex: cubit.tabController ? cubit.tabController.index : -1

    // Item 0 stands for the profile page, 1 for the catalogue, 2 for the settings.
    readonly property var items: [
        { glyph: "person", labelKey: "احدث الرسائل" },
        { glyph: "video_library", labelKey: "home" },
        { glyph: "settings", labelKey: "account" }
    ]

    padding: 0
    implicitHeight: 64

    background: Rectangle {
        color: AppColors.surface
        Behavior on color { ThemeColorAnimation {} }
        layer.enabled: true
        layer.effect: DropShadow {
            // Elevation 5: a soft shadow cast upwards onto the page.
            verticalOffset: -2
            radius: 10
            samples: 21
            color: AppColors.isDark ? "#80000000" : "#33000000"
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: bar.items

            ItemDelegate {
                id: item

                required property int index
                required property var modelData
                readonly property bool selected: index === bar.selectedIndex
                readonly property string label: Translations.tr(modelData.labelKey)

                objectName: "navItem" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Tab reaches the tabs; a click leaves the focus where it was.
                focusPolicy: Qt.TabFocus
                Accessible.name: label
                Accessible.selectable: true
                Accessible.selected: selected
                Accessible.onPressAction: bar.cubit.changeTab(index)
                onClicked: bar.cubit.changeTab(index)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()

                contentItem: MaterialIcon {
                    objectName: "navIcon" + item.index
                    glyph: item.modelData.glyph
                    size: 28
                    color: item.selected ? AppColors.primary : AppColors.brightnessColor
                }

                FocusRing {
                    target: item
                    radius: 12
                    offset: -8
                }
            }
        }
    }
}
