// The password card. "Update" waits for the change; only a change that went through empties
// the three fields, a failed one leaves them for another try.
import QtQuick
import QtQuick.Layouts
import Quorvel

ThemedCard {
    id: card

    padding: 10

    TextController {
        id: oldPassword
    }
    TextController {
        id: newPassword
    }
    TextController {
        id: confirmation
    }

    Form {
        id: form
        onSubmitRequested: submitButton.pressAction()

        anchors.left: parent.left
        anchors.right: parent.right

        ColumnLayout {
            width: parent.width
            spacing: 0

            CustomText {
                objectName: "changePasswordHeading"
                Layout.margins: 15
                text: "Change Password"
                fontSize: 20
            }
            DefaultTextField {
                objectName: "oldPassword"
                Layout.fillWidth: true
                label: "Old Password"
                showLabel: true
                hint: "Enter Your Old Password"
                keyboardKind: KeyboardKind.visiblePassword
                controller: oldPassword
                validator: text => Validation.defaultValidation(text)
                leadingGlyph: "lock_open"
                leadingMuted: true
            }
            DefaultTextField {
                objectName: "newPassword"
                Layout.fillWidth: true
                label: "New Password"
                showLabel: true
                hint: "Enter Your New Password"
                keyboardKind: KeyboardKind.visiblePassword
                controller: newPassword
                validator: text => Validation.passwordValidation(text)
                leadingGlyph: "lock"
                leadingMuted: true
            }
            DefaultTextField {
                objectName: "confirmPassword"
                Layout.fillWidth: true
                label: "Confirm Password"
                showLabel: true
                hint: "Enter Your Confirm Password"
                keyboardKind: KeyboardKind.visiblePassword
                controller: confirmation
                validator: text => Validation.confirmPasswordValidation(newPassword.text, text)
                leadingGlyph: "lock"
                leadingMuted: true
            }
            Item {
                implicitHeight: 10
            }
            DefaultButton {
                id: submitButton
                objectName: "changePasswordButton"
                Layout.preferredWidth: 200
                Layout.alignment: Qt.AlignHCenter
                label: "Update"
                onPressAction: {
                    if (!form.validate())
                        return
                    AuthCubit.changePassword(confirmation.text, oldPassword.text, newPassword.text)
                        .then(changed => {
                            if (!changed)
                                return
                            oldPassword.clear()
                            newPassword.clear()
                            confirmation.clear()
                        })
                }
            }
            Item {
                implicitHeight: 10
            }
        }
    }
}
