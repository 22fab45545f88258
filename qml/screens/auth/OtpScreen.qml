// Entry of the one-time code that completes a registration. The screen closes when the
// registration succeeds; its back control (and Escape) returns to the registration pane, which
// still holds everything typed and chosen, for a failure that no code can mend.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Page {
    id: screen
    objectName: "OtpScreen"
    // Named as its top reads, for the reader to say where the student is.
    Accessible.name: "Enter OTP"

    header: PageAppBar {
        showBack: screen.StackView.index > 0
    }

    OtpScreenState {
        id: otp
    }

    // The countdown starts once the screen has drawn its first frame.
    Connections {
        id: firstFrame
        target: screen.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            otp.startTimer()
        }
    }

    AuthBackground {
        id: background
        anchors.fill: parent
        source: "qrc:/Quorvel/assets/images/register-bg.png"
    }

    GlassContainer {
        objectName: "otpCard"
        anchors.centerIn: parent
        height: 350
        backdrop: background

        Item {
            width: 350
            height: 350

            ColumnLayout {
                anchors.centerIn: parent
                width: parent.width
                spacing: 0

                CustomText {
                    objectName: "otpTitle"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Enter OTP"
                    fontSize: 20
                }
                Item { implicitHeight: 20 }

                CodeField {
                    id: codeField
                    objectName: "codeField"
                    label: "Enter OTP"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    validator: text => Validation.defaultValidation(text)
                    onCompleted: code => {
                        otp.verify(code)
                        codeField.validate()
                        codeField.input.focus = false
                    }
                }
                Item { implicitHeight: 20 }

                Button {
                    id: resend
                    objectName: "resendButton"
                    Layout.alignment: Qt.AlignHCenter
                    flat: true
                    enabled: otp.canResend
                    onClicked: otp.resend()
                    Accessible.name: otp.resendLabel
                    // Qt 6.4 does not pass a Qt Quick control's disabled state on to the
                    // reader: the description says it.
                    Accessible.description: resend.enabled ? "" : "Available when the countdown ends"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()

                    FocusRing {
                        target: resend
                        radius: 4
                        offset: -4
                    }

                    contentItem: CustomText {
                        objectName: "resendLabel"
                        text: otp.resendLabel
                        fontWeight: 700
                        horizontalAlignment: Text.AlignHCenter
                        // Disabled, it wears the scheme's text colour, not the accent of the
                        // enabled button: a grey would vanish into the light glass.
                        color: resend.enabled ? ContrastColors.accentText : AppColors.onSurface
                    }
                }
                Item { implicitHeight: 20 }

                DefaultButton {
                    objectName: "verifyButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 200
                    label: "Verify"
                    onPressAction: otp.verify(codeField.text)
                }
            }
        }
    }
}
