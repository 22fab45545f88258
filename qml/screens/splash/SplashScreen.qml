// The first screen of every run: the logo fades in while the start route is decided; the
// chosen route then takes the splash's place (3 s after the decision).
import QtQuick
import QtQuick.Controls
import Quorvel

Page {
    id: screen
    objectName: "SplashScreen"
    // Named as its top reads, for the reader to say where the student is.
    Accessible.name: "Quorvel"

    background: Rectangle {
        color: AppColors.background
    }

    SplashScreenState {
        id: splash
    }

    Connections {
        id: firstFrame
        target: screen.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            splash.start()
        }
    }

    AnimationAppearanceOpacity {
        objectName: "splashLogo"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 150
        duration: 1000

        Image {
            width: screen.width
            height: 150
            source: "qrc:/Quorvel/assets/images/logo.png"
            // Decoded at the size it is shown: no mipmaps to build, a smaller texture.
            sourceSize.height: height * Screen.devicePixelRatio
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }
}
