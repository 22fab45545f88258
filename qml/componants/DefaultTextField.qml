// One text field of a Form (form.h). API:
//   DefaultTextField {
//       hint: "example@mail.com"
//       keyboardKind: KeyboardKind.emailAddress     // KeyboardKind.visiblePassword: hidden text + eye button
//       leadingGlyph: "email"                       // or leadingText: "@"; leadingMuted: true
//       validator: text => text.length ? "" : "Required"   // message, or ""/null when fine
//       controller: emailController                 // TextController: initial value, and the typed text
//       label: "Email"
//       showLabel: true                             // label above the input; false: floating inside it
//       onChange: text => ...                       // each edit, before the form sees the text
//       form: someForm                              // optional; by default the enclosing Form
//   }
// Before the input, after a 10 px gap: the Material Icons glyph `leadingGlyph` (20 px, primary
// colour) or the sign `leadingText` (size 18, the text colour). `leadingMuted` draws either in
// onSurfaceVariant, the glyph at 22 px, as the profile's forms do.
// Read-only: isPassword, obscured, errorMessage, trailingIcon ("", "visibility", "visibility_off"),
// input (the TextField). The rule runs only when the form validates.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Item {
    id: root

    property string hint
    property int keyboardKind: KeyboardKind.text
    property string leadingGlyph
    property string leadingText
    property bool leadingMuted: false
    property var validator
    property TextController controller
    property string label
    property bool showLabel: false
    property alias form: formField.form

    readonly property bool isPassword: fieldState.isPassword
    readonly property bool obscured: fieldState.obscured
    readonly property string errorMessage: formField.errorMessage
    readonly property string trailingIcon: !isPassword ? "" : obscured ? "visibility" : "visibility_off"
    readonly property alias input: input

    signal change(string text)

    implicitWidth: column.implicitWidth + 20
    implicitHeight: column.implicitHeight + 20

    QtObject {
        id: fieldState

        // Both are fixed when the field is created; only the eye button flips `obscured`.
        property bool isPassword
        property bool obscured
    }

    // The input shows the controller's text and the controller takes what is typed.
    TextControllerLink {
        id: link
        controller: root.controller
        input: input
        onEdited: text => root.change(text)
    }

    FormField {
        id: formField
        value: link.text
        validator: root.validator
    }

    Component.onCompleted: {
        fieldState.isPassword = KeyboardKind.isPassword(keyboardKind)
        fieldState.obscured = fieldState.isPassword
    }

    function fixCaret() {
        Utils.fixRtlLastChar(controller ? input : null)
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 10
        spacing: 0

        RowLayout {
            visible: root.showLabel
            spacing: 0

            CustomText {
                objectName: "fieldLabel"
                text: root.label
                fontWeight: 700
                leftPadding: 12
                rightPadding: 12
            }
            Item {
                implicitWidth: 5
            }
        }
        Item {
            visible: root.showLabel
            implicitHeight: 10
        }

        TextField {
            id: input

            readonly property bool hasFloatingLabel: !root.showLabel && root.label !== ""
            readonly property bool labelFloats: activeFocus || text !== ""
            readonly property string spokenName: root.label !== "" ? root.label : root.hint

            objectName: "fieldInput"
            Layout.fillWidth: true
            font.family: AppFonts.text
            font.pixelSize: 14
            font.weight: 400
            echoMode: fieldState.obscured ? TextInput.Password : TextInput.Normal
            inputMethodHints: KeyboardKind.inputMethodHints(root.keyboardKind)
            selectByMouse: true
            topPadding: 18
            bottomPadding: 18
            leftPadding: (leadingRow.visible ? leadingRow.width : 0) + 10
            rightPadding: toggle.visible ? toggle.width + 4 : 10
            topInset: 0
            bottomInset: 0
            placeholderText: ""

            // The text the field shows for what it asks: its label, or else its hint. Qt 6.4 gives
            // a reader no name for a password field, so there the description carries it too.
            Accessible.name: spokenName
            Accessible.description: {
                const parts = []
                if (root.isPassword && spokenName !== "")
                    parts.push(spokenName)
                if (formField.errorMessage !== "")
                    parts.push(formField.errorMessage)
                return parts.join(", ")
            }

            // Enter sends the form, as its submit button would.
            onAccepted: {
                if (formField.form)
                    formField.form.requestSubmit()
            }

            // After the press and release have placed the caret. (Qt 6.4's qmllint takes
            // Qt.callLater for a property that may not be a method.)
            onReleased: Qt.callLater(root.fixCaret) // qmllint disable


            background: Rectangle {
                objectName: "fieldOutline"
                radius: input.enabled ? 50 : 10
                color: AppColors.isDark ? "black" : "white"
                border.width: !input.enabled ? 1 : formField.hasError || input.activeFocus ? 2 : 1
                border.color: !input.enabled ? AppColors.onBackground
                                             : formField.hasError ? AppColors.error
                                                                  : input.activeFocus ? AppColors.primary
                                                                                      : "transparent"
            }

            Row {
                id: leadingRow
                visible: root.leadingGlyph !== "" || root.leadingText !== ""
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter

                Item {
                    width: 10
                    height: 1
                }
                MaterialIcon {
                    objectName: "fieldLeadingGlyph"
                    visible: root.leadingGlyph !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: root.leadingGlyph
                    size: root.leadingMuted ? 22 : 20
                    color: root.leadingMuted ? AppColors.onSurfaceVariant : ContrastColors.accentGraphic
                }
                CustomText {
                    objectName: "fieldLeadingText"
                    visible: root.leadingText !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.leadingText
                    fontSize: 18

                    // Unmuted, the sign keeps the style's own text colour.
                    Binding on color {
                        when: root.leadingMuted
                        value: AppColors.onSurfaceVariant
                    }
                }
            }

            CustomText {
                objectName: "fieldHint"
                visible: input.text === "" && (!input.hasFloatingLabel || input.labelFloats)
                x: input.leftPadding
                anchors.verticalCenter: parent.verticalCenter
                text: root.hint
                fontSize: 13
                color: "#9E9E9E"
            }

            CustomText {
                objectName: "floatingLabel"
                visible: input.hasFloatingLabel
                x: input.leftPadding
                y: input.labelFloats ? 3 : (input.height - height) / 2
                text: root.label
                fontSize: input.labelFloats ? 11 : 14
                fontWeight: 400
                color: input.activeFocus ? (formField.hasError ? AppColors.error : AppColors.primary) : "#9E9E9E"

                Behavior on y {
                    NumberAnimation {
                        duration: 150
                    }
                }
            }

            ToolButton {
                id: toggle
                objectName: "passwordToggle"
                visible: fieldState.isPassword
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                // Tab reaches it; a click leaves the focus (and the caret) in the input.
                focusPolicy: Qt.TabFocus
                onClicked: fieldState.obscured = !fieldState.obscured
                Accessible.name: fieldState.obscured ? "Show password" : "Hide password"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()

                contentItem: MaterialIcon {
                    glyph: root.trailingIcon
                    color: ContrastColors.accentGraphic
                }

                FocusRing {
                    target: toggle
                    radius: toggle.height / 2
                    offset: -2
                }
            }

            FocusRing {
                target: input
                radius: input.height / 2
            }
        }

        Item {
            implicitHeight: 8
        }

        CustomText {
            objectName: "fieldError"
            visible: formField.hasError
            Layout.fillWidth: true
            text: formField.errorMessage
            fontSize: 12
            color: AppColors.error
        }
    }
}
