// Shows, in this order of preference: the error text when `isError`, a progress circle when
// `isLoading`, else its content.
//   LoadingAndError { isError: cubit.failed; isLoading: cubit.loading; GridView { ... } }
// `shown` is "error", "loading" or "content". The content fills the switch: give the switch its
// size (anchors or layout).
import QtQuick
import Quorvel

Item {
    id: root

    property bool isError: false
    property bool isLoading: false
    default property alias content: holder.data
    readonly property string shown: isError ? "error" : isLoading ? "loading" : "content"

    implicitWidth: progress.implicitWidth + 40
    implicitHeight: Math.max(errorText.implicitHeight, progress.implicitHeight + 40)

    Item {
        id: holder
        anchors.fill: parent
        visible: root.shown === "content"
    }

    CustomText {
        id: errorText
        objectName: "loadingAndErrorText"
        visible: root.shown === "error"
        anchors.centerIn: parent
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: "يوجد مشكله فى البيانات"
    }

    CircularProgress {
        id: progress
        objectName: "loadingAndErrorProgress"
        visible: root.shown === "loading"
        anchors.centerIn: parent
        strokeWidth: 4
    }
}
