// The loading animation (assets/json/loading.json, 150 wide), looping; what MyLoading.loadingWidget() gives.
//   LoadingWidget { anchors.centerIn: parent }
import QtQuick
import Qt.labs.lottieqt

LottieAnimation {
    objectName: "loadingAnimation"
    width: 150
    height: 150
    source: "qrc:/Quorvel/assets/json/loading.json"
    loops: LottieAnimation.Infinite
    autoPlay: true
}
