import QtQuick
import QtTest
import Quorvel

// Icons are named, and the font's ligatures must turn each name the program uses into the one
// picture of its code point; a misspelt name would draw its letters instead.
Item {
    id: page
    width: 300
    height: 200

    Component {
        id: iconComponent
        MaterialIcon {
            size: 24
            color: "black"
        }
    }

    TestCase {
        name: "MaterialIcon"
        when: windowShown

        function test_nameDrawsItsGlyph_data() {
            return [
                { tag: "visibility", codePoint: "\ue8f4" },
                { tag: "visibility_off", codePoint: "\ue8f5" },
                { tag: "email", codePoint: "\ue0be" },
                { tag: "phone", codePoint: "\ue0cd" },
                { tag: "lock", codePoint: "\ue897" },
                { tag: "lock_open", codePoint: "\ue898" },
                { tag: "photo_camera", codePoint: "\ue412" },
                { tag: "refresh", codePoint: "\ue5d5" },
                { tag: "arrow_back", codePoint: "\ue5c4" },
                { tag: "person", codePoint: "\ue7fd" },
                { tag: "video_library", codePoint: "\ue04a" },
                { tag: "settings", codePoint: "\ue8b8" },
                { tag: "mail", codePoint: "\ue158" },
                { tag: "replay", codePoint: "\ue042" },
            ]
        }

        function test_nameDrawsItsGlyph(data) {
            const named = createTemporaryObject(iconComponent, page, { glyph: data.tag })
            const coded = createTemporaryObject(iconComponent, page, { glyph: data.codePoint, y: 100 })
            verify(named.implicitWidth <= 24.5, "drawn " + named.implicitWidth + " wide")
            compare(named.implicitWidth, coded.implicitWidth)
            waitForRendering(named)
            const namedPicture = grabImage(named)
            const codedPicture = grabImage(coded)
            verify(namedPicture.equals(codedPicture), "another picture than U+" + data.codePoint.charCodeAt(0).toString(16))
        }
    }
}
