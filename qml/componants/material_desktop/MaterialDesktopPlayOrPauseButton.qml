// Play/pause: the play triangle morphs into the pause bars while the player plays, and back.
import QtQuick
import QtQuick.Shapes
import Quorvel

ControlIconButton {
    id: root

    required property MediaPlayer player

    objectName: "playOrPauseButton"
    onClicked: root.player.playOrPause()
    Accessible.name: root.player.playing ? "Pause" : "Play"

    PlayPauseMorph {
        id: morph

        size: root.iconSize
        progress: root.player.playing ? 1 : 0

        Behavior on progress {
            NumberAnimation {
                duration: MaterialDesktopVideoControlsThemeData.playPauseMorphMs
            }
        }
    }

    Shape {
        anchors.fill: parent
        // Smooth edges for the slanted sides of the triangle.
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeWidth: -1
            fillColor: MaterialDesktopVideoControlsThemeData.buttonIconColor

            PathPolyline {
                path: morph.first
            }
        }
        ShapePath {
            strokeWidth: -1
            fillColor: MaterialDesktopVideoControlsThemeData.buttonIconColor

            PathPolyline {
                path: morph.second
            }
        }
    }
}
