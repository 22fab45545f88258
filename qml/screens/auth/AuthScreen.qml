// Sign-in and registration, two panes side by side. Only the links switch them (a 500 ms
// slide); there is no swiping. Both panes stay alive, so each keeps what was typed into it.
import QtQuick
import QtQuick.Controls
import Quorvel

Page {
    id: screen
    objectName: "AuthScreen"
    // Named as its top reads, for the reader to say where the student is.
    Accessible.name: currentPane === 0 ? "Login Account" : "Create Account"

    // 0: sign-in, 1: registration.
    property int currentPane: 0
    // Follows currentPane over 500 ms.
    property real panePosition: currentPane

    clip: true

    // The pane coming into view takes the focus, so that Tab goes on in it.
    onCurrentPaneChanged: (currentPane === 0 ? loginPane : registerPane).forceActiveFocus()

    Behavior on panePosition {
        NumberAnimation {
            duration: 500
            easing.type: Easing.Bezier
            easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1.0, 1.0]
        }
    }

    Item {
        objectName: "authPanes"
        x: -screen.panePosition * screen.width
        width: screen.width * 2
        height: screen.height

        // A pane out of view is hidden, so that Tab never walks into it; both show while
        // they slide.
        Item {
            id: loginPane
            objectName: "loginPane"
            width: screen.width
            height: screen.height
            visible: screen.panePosition < 1

            AuthBackground {
                id: loginBackground
                anchors.fill: parent
                source: "qrc:/Quorvel/assets/images/login-bg.png"
            }
            LoginScreen {
                anchors.fill: parent
                backdrop: loginBackground
                onRegisterRequested: screen.currentPane = 1
            }
        }

        Item {
            id: registerPane
            objectName: "registerPane"
            x: screen.width
            width: screen.width
            height: screen.height
            visible: screen.panePosition > 0

            AuthBackground {
                id: registerBackground
                anchors.fill: parent
                source: "qrc:/Quorvel/assets/images/register-bg.png"
            }
            RegisterScreen {
                anchors.fill: parent
                backdrop: registerBackground
                onLoginRequested: screen.currentPane = 0
            }
        }
    }
}
