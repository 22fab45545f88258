// The profile data card: name, e-mail and phone, filled once from the signed-in record when
// the card is made. "Update" sends the texts as typed; the card does not wait for the answer.
import QtQuick
import QtQuick.Layouts
import Quorvel

ThemedCard {
    id: card

    readonly property ProfileFields fields: ProfileFields {}

    padding: 10

    Form {
        id: form
        onSubmitRequested: submitButton.pressAction()

        anchors.left: parent.left
        anchors.right: parent.right

        ColumnLayout {
            width: parent.width
            spacing: 0

            DefaultTextField {
                objectName: "profileName"
                Layout.fillWidth: true
                label: "Name"
                showLabel: true
                hint: "Enter Your User Name"
                keyboardKind: KeyboardKind.name
                controller: card.fields.name
                validator: text => Validation.defaultValidation(text)
                leadingText: "@"
                leadingMuted: true
            }
            DefaultTextField {
                objectName: "profileEmail"
                Layout.fillWidth: true
                label: "Email"
                showLabel: true
                hint: "Enter Your Email"
                keyboardKind: KeyboardKind.emailAddress
                controller: card.fields.email
                validator: text => Validation.emailValidation(text)
                leadingGlyph: "mail"
                leadingMuted: true
            }
            DefaultTextField {
                objectName: "profilePhone"
                Layout.fillWidth: true
                label: "Phone"
                showLabel: true
                hint: "Enter Your Phone"
                keyboardKind: KeyboardKind.phone
                controller: card.fields.phone
                validator: text => Validation.defaultValidation(text)
                leadingGlyph: "phone"
                leadingMuted: true
            }
            Item {
                implicitHeight: 10
            }
            DefaultButton {
                id: submitButton
                objectName: "profileUpdateButton"
                Layout.preferredWidth: 200
                Layout.alignment: Qt.AlignHCenter
                label: "Update"
                onPressAction: {
                    if (form.validate())
                        AuthCubit.updateUserData(card.fields.email.text, card.fields.name.text,
                                                 card.fields.phone.text)
                }
            }
            Item {
                implicitHeight: 10
            }
        }
    }
}
