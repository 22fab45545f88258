// The transcript of the host track shown: its cues with their times, the one playing marked and
// kept in view, a search that marks the matching cues and steps through them (Enter, Shift+Enter),
// and a click or Enter on a cue that plays from there.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Rectangle {
    id: panel

    required property TranscriptState transcript

    // Untyped, for its indexOf.
    readonly property var matchList: panel.transcript.matches

    signal closeRequested()

    function focusSearch() {
        search.forceActiveFocus()
        search.selectAll()
    }

    objectName: "transcriptPanel"
    color: AppColors.surface
    Accessible.role: Accessible.Pane
    Accessible.name: "Transcript"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            CustomText {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                text: "Transcript"
                fontWeight: 700
            }
            ToolButton {
                id: close

                objectName: "transcriptClose"
                focusPolicy: Qt.TabFocus
                Accessible.name: "Close the transcript"
                onClicked: panel.closeRequested()
                Keys.onReturnPressed: clicked()

                FocusRing {
                    target: close
                    radius: close.height / 2
                    offset: -4
                }

                contentItem: MaterialIcon {
                    glyph: "close"
                    color: AppColors.onSurface
                }
            }
        }

        TextField {
            id: search

            objectName: "transcriptSearch"
            Layout.fillWidth: true
            placeholderText: "Search the transcript"
            Accessible.name: "Search the transcript"
            onTextChanged: panel.transcript.query = text
            Keys.onReturnPressed: event => {
                const index = (event.modifiers & Qt.ShiftModifier)
                            ? panel.transcript.previousMatch() : panel.transcript.nextMatch()
                if (index >= 0)
                    list.positionViewAtIndex(index, ListView.Contain)
            }
            Keys.onEnterPressed: event => Keys.returnPressed(event)
        }

        CustomText {
            objectName: "transcriptMatches"
            Layout.leftMargin: 8
            visible: search.text.trim() !== ""
            text: panel.transcript.matches.length === 0
                  ? "No matches"
                  : (panel.transcript.matchIndex + 1) + " of " + panel.transcript.matches.length
        }

        CustomText {
            objectName: "transcriptNote"
            Layout.fillWidth: true
            Layout.margins: 8
            visible: panel.transcript.cues.length === 0
            wrapMode: Text.Wrap
            text: "Choose one of the lesson's captions under Captions to see its transcript."
        }

        ListView {
            id: list

            objectName: "transcriptList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: panel.transcript.cues
            activeFocusOnTab: true
            keyNavigationEnabled: true
            Accessible.role: Accessible.List
            Accessible.name: "Transcript"

            // The cue playing stays in view unless the student is reading elsewhere.
            readonly property int playing: panel.transcript.currentIndex
            onPlayingChanged: {
                if (playing >= 0 && !moving && !search.activeFocus)
                    positionViewAtIndex(playing, ListView.Contain)
            }

            delegate: ItemDelegate {
                id: cue

                required property var modelData
                required property int index
                readonly property bool playing: index === panel.transcript.currentIndex
                readonly property bool matched: panel.matchList.indexOf(index) >= 0

                objectName: "transcriptCue" + index
                width: ListView.view.width
                focus: ListView.isCurrentItem
                highlighted: playing
                onClicked: panel.transcript.seekTo(index)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Accessible.name: modelData.time + " " + modelData.text
                Accessible.description: playing ? "Playing" : ""
                Accessible.onPressAction: cue.clicked()

                FocusRing {
                    target: cue
                    offset: -3
                }

                background: Rectangle {
                    color: cue.playing ? AppColors.primaryContainer
                                       : cue.matched ? AppColors.surfaceVariant : "transparent"
                }

                contentItem: RowLayout {
                    spacing: 12

                    CustomText {
                        Layout.alignment: Qt.AlignTop
                        text: cue.modelData.time
                        opacity: 0.7
                    }
                    CustomText {
                        Layout.fillWidth: true
                        text: cue.modelData.text
                        wrapMode: Text.Wrap
                        fontWeight: cue.playing ? 700 : 400
                    }
                }
            }
        }
    }
}
