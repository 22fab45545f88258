// What every route name outside the table shows, and a route whose arguments are missing or
// mistyped (a lesson without an address): the text "مسار غير موجود" in the bar and the body, and
// the usual way back to the page below.
import QtQuick
import QtQuick.Controls
import Quorvel

Page {
    id: page

    objectName: "undefinedRoutePage"
    // Named as its top reads, for the reader to say where the student is.
    Accessible.name: "مسار غير موجود"

    header: PageAppBar {
        title: "مسار غير موجود"
        showBack: page.StackView.index > 0
    }
    background: Rectangle {
        color: AppColors.background
    }

    Label {
        anchors.centerIn: parent
        text: "مسار غير موجود"
        color: AppColors.onBackground
    }
}
