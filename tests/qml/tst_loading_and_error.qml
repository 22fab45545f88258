import QtQuick
import QtTest
import Quorvel

// Which of error text, progress circle and content the switch shows.
Item {
    id: page
    width: 400
    height: 300

    Component {
        id: switchComponent
        LoadingAndError {
            anchors.fill: parent
            Rectangle {
                objectName: "content"
                width: 50
                height: 50
            }
        }
    }

    TestCase {
        name: "LoadingAndError"
        when: windowShown

        function test_choice_data() {
            return [
                { tag: "both: error wins", isError: true, isLoading: true, shown: "error" },
                { tag: "error", isError: true, isLoading: false, shown: "error" },
                { tag: "loading", isError: false, isLoading: true, shown: "loading" },
                { tag: "neither", isError: false, isLoading: false, shown: "content" },
            ]
        }

        function test_choice(data) {
            const s = createTemporaryObject(switchComponent, page,
                                            { isError: data.isError, isLoading: data.isLoading })
            compare(s.shown, data.shown)
            compare(findChild(s, "loadingAndErrorText").visible, data.shown === "error")
            compare(findChild(s, "loadingAndErrorProgress").visible, data.shown === "loading")
            compare(findChild(s, "content").visible, data.shown === "content")
        }

        function test_errorTextAndProgressLook() {
            const s = createTemporaryObject(switchComponent, page, { isError: true })
            const text = findChild(s, "loadingAndErrorText")
            compare(text.text, "يوجد مشكله فى البيانات")
            compare(text.font.pixelSize, 15)
            s.isError = false
            s.isLoading = true
            const progress = findChild(s, "loadingAndErrorProgress")
            compare(progress.strokeWidth, 4)
            const c = progress.mapToItem(s, progress.width / 2, progress.height / 2)
            compare(c.x, s.width / 2)
            compare(c.y, s.height / 2)
        }
    }
}
