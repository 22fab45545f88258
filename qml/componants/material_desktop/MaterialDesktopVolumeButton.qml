// The speaker button: pressing mutes, unmutes, or gives full volume from silence; hovering
// opens a slider beside it; the wheel over either steps the volume.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvel

Item {
    id: root

    required property MediaPlayer player

    objectName: "volumeButton"
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    VolumeButtonState {
        id: volume

        onVolumeRequested: level => root.player.setVolume(level)
    }

    Connections {
        target: root.player

        function onVolumeChanged() {
            volume.volumeReported(root.player.volume)
        }
    }

    Component.onCompleted: volume.volumeReported(root.player.volume)
    Component.onDestruction: volume.detach()

    HoverHandler {
        id: hover

        onHoveredChanged: hover.hovered ? volume.pointerEntered() : volume.pointerExited()
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => volume.wheelTurned(wheel.angleDelta.y)
    }

    Row {
        id: row

        Item {
            width: MaterialDesktopVideoControlsThemeData.volumeLeadingGap
            height: 1
        }

        ControlIconButton {
            objectName: "volumeIcon"
            iconSize: MaterialDesktopVideoControlsThemeData.volumeIconSize
            onClicked: volume.iconPressed()
            Accessible.name: volume.icon === VolumeButtonState.Off ? "Unmute" : "Mute"

            Repeater {
                model: [
                    { icon: VolumeButtonState.Off, glyph: "\ue04f", name: "speakerOff" },
                    { icon: VolumeButtonState.Low, glyph: "\ue04d", name: "speakerLow" },
                    { icon: VolumeButtonState.High, glyph: "\ue050", name: "speakerHigh" }
                ]

                MaterialIcon {
                    id: speaker

                    required property var modelData

                    objectName: speaker.modelData.name
                    anchors.fill: parent
                    glyph: speaker.modelData.glyph
                    size: MaterialDesktopVideoControlsThemeData.volumeIconSize
                    color: MaterialDesktopVideoControlsThemeData.buttonIconColor
                    opacity: volume.icon === speaker.modelData.icon ? 1 : 0

                    Behavior on opacity {
                        NumberAnimation {
                            duration: MaterialDesktopVideoControlsThemeData.volumeTransitionMs
                        }
                    }
                }
            }
        }

        Item {
            objectName: "volumeSliderArea"
            width: volume.sliderAreaWidth
            height: parent.height
            opacity: volume.sliderAreaOpacity
            clip: true

            Behavior on width {
                NumberAnimation {
                    duration: MaterialDesktopVideoControlsThemeData.volumeTransitionMs
                }
            }
            Behavior on opacity {
                NumberAnimation {
                    duration: MaterialDesktopVideoControlsThemeData.volumeTransitionMs
                }
            }

            Slider {
                id: slider

                // Qt's accessibility reads a slider's range from these, not from `from` and `to`.
                readonly property real minimumValue: slider.from
                readonly property real maximumValue: slider.to

                objectName: "volumeSlider"
                x: MaterialDesktopVideoControlsThemeData.volumeSliderLeadingGap
                width: MaterialDesktopVideoControlsThemeData.volumeSliderWidth
                height: parent.height
                padding: 0
                from: 0
                to: 100
                // The keys belong to the controls: a slider that took the focus on a press would
                // turn the arrows into volume nudges instead of seeks.
                focusPolicy: Qt.NoFocus
                value: volume.sliderValue
                onMoved: volume.sliderMoved(slider.value)
                // A screen reader sets the value or steps it by the keys' 5.
                onValueChanged: if (!slider.pressed)
                                    volume.valueWritten(slider.value)
                Accessible.onIncreaseAction: volume.valueWritten(slider.value + 5)
                Accessible.onDecreaseAction: volume.valueWritten(slider.value - 5)
                Accessible.name: "Volume"
                // Qt 6.4 passes no value text on, so the volume as words goes in the description.
                Accessible.description: volume.valueText

                background: Item {
                    readonly property rect track: CustomTrackShape.getPreferredRect(
                        Qt.rect(0, 0, slider.width, slider.height), Qt.point(0, 0),
                        MaterialDesktopVideoControlsThemeData.volumeTrackHeight)

                    Rectangle {
                        x: parent.track.x
                        y: parent.track.y
                        width: parent.track.width
                        height: parent.track.height
                        radius: height / 2
                        color: MaterialDesktopVideoControlsThemeData.volumeTrackInactiveColor
                    }
                    Rectangle {
                        x: parent.track.x
                        y: parent.track.y
                        width: parent.track.width * slider.visualPosition
                        height: parent.track.height
                        radius: height / 2
                        color: MaterialDesktopVideoControlsThemeData.volumeTrackActiveColor
                    }
                }

                // The thumb takes no room of its own: Qt keeps half a handle's width free at
                // each end of the track when it maps a press, and this track has no such room,
                // so a press maps along its whole width.
                handle: Item {
                    x: slider.visualPosition * slider.width
                    y: slider.height / 2

                    Rectangle {
                        x: -width / 2
                        y: -height / 2
                        width: MaterialDesktopVideoControlsThemeData.volumeThumbSize
                        height: width
                        radius: width / 2
                        color: MaterialDesktopVideoControlsThemeData.volumeThumbColor
                    }
                }
            }
        }
    }
}
