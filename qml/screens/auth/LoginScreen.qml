// The sign-in pane: a glass card with the e-mail and password fields, then the links to the
// registration pane and to the free lessons.
import QtQuick
import QtQuick.Layouts
import Quorvel

Item {
    id: pane

    // What the glass card blurs: the pane's background.
    property Item backdrop

    signal registerRequested

    TextController {
        id: email
    }
    TextController {
        id: password
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 0

        AnimationAppearance {
            Layout.alignment: Qt.AlignHCenter
            duration: 500

            GlassContainer {
                objectName: "loginCard"
                height: 350
                backdrop: pane.backdrop

                Form {
                    id: form
                    onSubmitRequested: submitButton.pressAction()
                    width: 350
                    height: 350

                    ColumnLayout {
                        anchors.centerIn: parent
                        width: parent.width
                        spacing: 0

                        CustomText {
                            Layout.alignment: Qt.AlignHCenter
                            text: "Login Account"
                            kind: TextStyleEnum.title
                        }
                        Item { implicitHeight: 20 }

                        DefaultTextField {
                            objectName: "loginEmail"
                            Layout.fillWidth: true
                            hint: "Enter Your UserName"
                            keyboardKind: KeyboardKind.emailAddress
                            leadingText: "@"
                            validator: text => Validation.defaultValidation(text)
                            controller: email
                        }
                        DefaultTextField {
                            objectName: "loginPassword"
                            Layout.fillWidth: true
                            hint: "Enter Your password"
                            keyboardKind: KeyboardKind.visiblePassword
                            leadingGlyph: "lock"
                            validator: text => Validation.defaultValidation(text)
                            controller: password
                        }
                        Item { implicitHeight: 10 }

                        DefaultButton {
                            id: submitButton
                            objectName: "loginButton"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: 200
                            label: "Login"
                            onPressAction: {
                                if (form.validate())
                                    AuthCubit.login(email.text, password.text)
                            }
                        }
                    }
                }
            }
        }

        Item { implicitHeight: 20 }

        AnimationAppearanceDelayed {
            Layout.alignment: Qt.AlignHCenter
            delay: 150

            ColumnLayout {
                spacing: 0

                CustomText {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Don't have an account?"
                    kind: TextStyleEnum.caption
                }
                Item { implicitHeight: 10 }
                AuthLink {
                    objectName: "registerLink"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Register"
                    onActivated: pane.registerRequested()
                }
                CustomText {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 10
                    Layout.bottomMargin: 10
                    text: "Or"
                    kind: TextStyleEnum.caption
                }
                AuthLink {
                    objectName: "tryCourseLink"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Try Our Course"
                    onActivated: Navigator.pushNamed("videos", { "title": "Try Our Course" })
                }
            }
        }
    }
}
