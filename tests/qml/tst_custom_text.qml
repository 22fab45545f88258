import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// Size, weight, colour and wrapping of the program's text.
Item {
    id: page
    width: 400
    height: 300

    Component {
        id: textComponent
        CustomText {
            text: "Hello"
        }
    }

    Label {
        id: themeText
        text: "reference"
    }

    TestCase {
        name: "CustomText"
        when: windowShown

        function test_style_data() {
            return [
                { tag: "defaults", props: {}, size: 15, weight: 500 },
                { tag: "title", props: { kind: TextStyleEnum.title }, size: 22, weight: 500 },
                { tag: "caption", props: { kind: TextStyleEnum.caption }, size: 12, weight: 300 },
                { tag: "button label", props: { kind: TextStyleEnum.caption, fontSize: 19, fontWeight: 700 }, size: 19, weight: 700 },
                { tag: "size only", props: { kind: TextStyleEnum.title, fontSize: 30 }, size: 30, weight: 500 },
                { tag: "weight only", props: { fontWeight: 700 }, size: 15, weight: 700 },
            ]
        }

        function test_style(data) {
            const t = createTemporaryObject(textComponent, page, data.props)
            compare(t.font.pixelSize, data.size)
            compare(t.font.weight, data.weight)
            compare(t.font.family, AppFonts.text)
        }

        function test_colourInheritedUnlessGiven() {
            const inherited = createTemporaryObject(textComponent, page)
            verify(Qt.colorEqual(inherited.color, themeText.color))
            const given = createTemporaryObject(textComponent, page, { color: "#ff0000" })
            verify(Qt.colorEqual(given.color, "#ff0000"))
        }

        function test_wrapsAndNeverElides() {
            const t = createTemporaryObject(textComponent, page, {
                width: 80, text: "a rather long line of words that cannot fit" })
            compare(t.elide, Text.ElideNone)
            verify(t.lineCount > 1)
            verify(!t.clip)
        }

        function test_alignment() {
            const t = createTemporaryObject(textComponent, page, { width: 300 })
            compare(t.effectiveHorizontalAlignment, Text.AlignLeft)
            const arabic = createTemporaryObject(textComponent, page, { width: 300, text: "يوجد مشكله" })
            // The start edge of right-to-left text is the right.
            compare(arabic.effectiveHorizontalAlignment, Text.AlignRight)
            const centred = createTemporaryObject(textComponent, page, { width: 300, horizontalAlignment: Text.AlignHCenter })
            compare(centred.effectiveHorizontalAlignment, Text.AlignHCenter)
        }
    }
}
