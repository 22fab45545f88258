// Our code-entry field: a row of cells, one typed character in each, shown as typed.
//   CodeField { length: 6; validator: text => Validation.defaultValidation(text); onCompleted: code => ... }
// At most `length` characters are taken; a cursor blinks in the first empty cell while the field
// has the keyboard focus. Cell colours are taken from the theme when the field is made.
pragma ComponentBehavior: Bound
import QtQuick
import Quorvel

Item {
    id: root

    property alias length: cells.length
    readonly property alias text: cells.text
    property alias validator: formField.validator
    readonly property alias errorMessage: formField.errorMessage
    readonly property alias input: input
    // What a screen reader calls the field.
    property string label

    // Cells touching each other read as one box: they keep at least `minimumGap` apart and
    // narrow when the row is too short for full-width cells and that gap.
    readonly property int minimumGap: 6
    readonly property real cellWidth: Math.min(53, (width - (length - 1) * minimumGap) / length)
    readonly property int cellHeight: 60
    readonly property real cellGap: Math.max(minimumGap, Math.min(12, (width - length * cellWidth) / (length - 1)))

    // Fixed at creation, from the theme then in force.
    property color cellFill
    property color cellBorder
    property color characterColor
    property color cursorColor

    signal completed(string code)

    function validate() {
        return formField.validate()
    }

    implicitWidth: length * 53 + (length - 1) * 12
    implicitHeight: column.implicitHeight

    Component.onCompleted: {
        cellFill = AppColors.isDark ? "black" : "white"
        cellBorder = AppColors.outline
        characterColor = AppColors.isDark ? "white" : "black"
        cursorColor = ContrastColors.accentGraphic
    }

    CodeFieldState {
        id: cells
        onCompleted: code => root.completed(code)
    }

    FormField {
        id: formField
        value: cells.text
    }

    Column {
        id: column
        width: parent.width
        spacing: 8

        Item {
            width: parent.width
            height: root.cellHeight

            Row {
                id: cellRow

                objectName: "codeCells"
                anchors.centerIn: parent
                spacing: root.cellGap

                Repeater {
                    model: root.length

                    Rectangle {
                        id: cell

                        required property int index
                        readonly property string character: cells.text.charAt(index)

                        objectName: "codeCell" + index
                        width: root.cellWidth
                        height: root.cellHeight
                        radius: 6
                        color: root.cellFill
                        border.width: 1
                        border.color: root.cellBorder

                        Text {
                            id: glyph
                            objectName: "codeCellText" + cell.index
                            anchors.centerIn: parent
                            text: cell.character
                            color: root.characterColor
                            font.family: AppFonts.text
                            font.pixelSize: 16
                            font.bold: true

                            onTextChanged: {
                                if (text !== "")
                                    turnIn.restart()
                            }

                            RotationAnimation on rotation {
                                id: turnIn
                                running: false
                                from: -180
                                to: 0
                                duration: 180
                                easing.type: Easing.InQuad
                            }
                        }

                        Rectangle {
                            id: cursor

                            objectName: "codeCursor" + cell.index
                            visible: input.activeFocus && cells.cursorCell === cell.index
                            anchors.centerIn: parent
                            width: 2
                            height: 22
                            color: root.cursorColor

                            // Blinks by a timer: an animation, even one that only holds a
                            // value, has the window redraw as fast as it can while it runs.
                            Timer {
                                interval: 500
                                repeat: true
                                running: cursor.visible
                                onRunningChanged: cursor.opacity = 1
                                onTriggered: cursor.opacity = 1 - cursor.opacity
                            }
                        }
                    }
                }
            }

            FocusRing {
                target: input
                around: cellRow
                radius: 8
                offset: 2
            }

            // Takes the keys; invisible, but over the cells so a click on them focuses it.
            TextInput {
                id: input
                objectName: "codeInput"
                anchors.fill: parent
                // Drawn in nothing rather than hidden, so that a screen reader finds it shown.
                color: "transparent"
                selectionColor: "transparent"
                selectedTextColor: "transparent"
                maximumLength: root.length
                // The code is typed into it, so Tab reaches it.
                activeFocusOnTab: true
                cursorVisible: false
                // The cells draw the cursor. The input's own caret would blink unseen, and have
                // the window redraw for it, while the field has the focus.
                cursorDelegate: Item {}
                selectByMouse: false
                onTextChanged: cells.text = text
                // Drawn by the cells, read as one field of text.
                Accessible.role: Accessible.EditableText
                Accessible.name: root.label
                Accessible.description: formField.errorMessage
                // Typing and Backspace work at the end of the code, where the visible cursor
                // is, wherever a click or an arrow key would put the caret.
                onCursorPositionChanged: {
                    if (input.cursorPosition !== input.text.length)
                        input.cursorPosition = input.text.length
                }
            }
        }

        CustomText {
            objectName: "codeError"
            visible: formField.hasError
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: formField.errorMessage
            fontSize: 12
            color: AppColors.error
        }
    }
}
