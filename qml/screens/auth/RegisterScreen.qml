// The registration pane: a tall glass card of fields and image choosers in a scrolling view.
// Every field shows a controller of AuthCubit's pending registration, so what is shown is what
// would be sent: every keystroke and chosen image goes straight into it, and a new request
// (after a successful registration) empties the pane.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Item {
    id: pane

    // What the glass card blurs: the pane's background.
    property Item backdrop
    readonly property RegisterRequestFields request: AuthCubit.registerRequest

    signal loginRequested

    Flickable {
        id: scroller
        objectName: "registerScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: "Create Account"
        }

        ColumnLayout {
            id: content
            width: scroller.width
            spacing: 0

            Item { implicitHeight: 40 }

            AnimationAppearance {
                Layout.alignment: Qt.AlignHCenter
                duration: 500

                GlassContainer {
                    objectName: "registerCard"
                    height: 850
                    backdrop: pane.backdrop

                    Form {
                        id: form
                        onSubmitRequested: submitButton.pressAction()
                        width: 350
                        height: 850

                        ColumnLayout {
                            anchors.centerIn: parent
                            width: parent.width
                            spacing: 0

                            CustomText {
                                Layout.alignment: Qt.AlignHCenter
                                text: "Create Account"
                                kind: TextStyleEnum.title
                            }
                            Item { implicitHeight: 20 }

                            DefaultTextField {
                                objectName: "registerName"
                                Layout.fillWidth: true
                                hint: "Enter Your User Name"
                                keyboardKind: KeyboardKind.name
                                leadingText: "@"
                                validator: text => Validation.defaultValidation(text)
                                controller: pane.request.name
                            }
                            DefaultTextField {
                                objectName: "registerEmail"
                                Layout.fillWidth: true
                                hint: "Enter Your Email"
                                keyboardKind: KeyboardKind.emailAddress
                                leadingGlyph: "email"
                                validator: text => Validation.emailValidation(text)
                                controller: pane.request.email
                            }
                            DefaultTextField {
                                objectName: "registerPhone"
                                Layout.fillWidth: true
                                hint: "Enter Your Phone"
                                keyboardKind: KeyboardKind.phone
                                leadingGlyph: "phone"
                                validator: text => Validation.defaultValidation(text)
                                controller: pane.request.phone
                            }
                            DefaultTextField {
                                objectName: "registerPassword"
                                Layout.fillWidth: true
                                hint: "Enter Your password"
                                keyboardKind: KeyboardKind.visiblePassword
                                leadingGlyph: "lock"
                                validator: text => Validation.passwordValidation(text)
                                controller: pane.request.password
                            }
                            DefaultTextField {
                                objectName: "registerConfirmation"
                                Layout.fillWidth: true
                                hint: "Confirm Your password"
                                keyboardKind: KeyboardKind.visiblePassword
                                leadingGlyph: "lock"
                                validator: text => Validation.confirmPasswordValidation(
                                               pane.request.password.text, text)
                                controller: pane.request.passwordConfirmation
                            }
                            Item { implicitHeight: 10 }

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                PickImageComponents {
                                    objectName: "nationalIdPicker"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    title: "National ID"
                                    controller: pane.request.identificationCard
                                }
                                PickImageComponents {
                                    objectName: "moneyReceiptPicker"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    title: "Money Receipt"
                                    controller: pane.request.moneyReceipt
                                }
                            }

                            DefaultButton {
                                id: submitButton
                                objectName: "registerButton"
                                Layout.alignment: Qt.AlignHCenter
                                Layout.preferredWidth: 200
                                label: "Register"
                                onPressAction: {
                                    if (!form.validate())
                                        return
                                    Navigator.pushNamed("otp")
                                    AuthCubit.sendOtp()
                                }
                            }
                        }
                    }
                }
            }

            Item { implicitHeight: 20 }

            AnimationAppearanceDelayed {
                Layout.alignment: Qt.AlignHCenter
                delay: 250

                ColumnLayout {
                    spacing: 0

                    CustomText {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Already have an account?"
                        kind: TextStyleEnum.caption
                    }
                    Item { implicitHeight: 10 }
                    AuthLink {
                        objectName: "loginLink"
                        Layout.alignment: Qt.AlignHCenter
                        text: "Login"
                        onActivated: pane.loginRequested()
                    }
                    Item { implicitHeight: 30 }
                }
            }
        }
    }

    KeepsFocusInView {
        flickable: scroller
    }
}
