import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel

// The shared text field in a real window: password toggle, validation only through the form,
// the error outline and message, the controller, onChange, the label and the caret fix on tap.
Item {
    id: page
    width: 500
    height: 700

    TextController {
        id: controller
    }

    Component {
        id: formComponent
        Form {
            width: 480
            Column {
                width: 480
            }
        }
    }

    Component {
        id: fieldComponent
        DefaultTextField {
            width: 480
        }
    }

    Component {
        id: plainText
        CustomText {}
    }

    TestCase {
        name: "DefaultTextField"
        when: windowShown

        // Properties read at creation (keyboard kind, controller) are there from the start.
        function makeFieldWith(properties) {
            const form = createTemporaryObject(formComponent, page)
            const field = createTemporaryObject(fieldComponent, form.children[0], properties)
            return { form: form, field: field }
        }

        function outline(field) { return findChild(field, "fieldOutline") }
        function toggle(field) { return findChild(field, "passwordToggle") }

        function cleanup() {
            controller.text = ""
        }

        function test_passwordToggle_data() {
            return [
                { tag: "password", kind: KeyboardKind.visiblePassword, hidden: true, hasToggle: true },
                { tag: "email", kind: KeyboardKind.emailAddress, hidden: false, hasToggle: false },
                { tag: "text", kind: KeyboardKind.text, hidden: false, hasToggle: false },
            ]
        }

        function test_passwordToggle(data) {
            const f = makeFieldWith({ keyboardKind: data.kind }).field
            waitForRendering(f)
            compare(f.isPassword, data.hasToggle)
            compare(f.obscured, data.hidden)
            compare(f.input.echoMode, data.hidden ? TextInput.Password : TextInput.Normal)
            compare(toggle(f).visible, data.hasToggle)
            if (!data.hasToggle)
                return
            // What the button draws, not only what the field says it should.
            compare(f.trailingIcon, "visibility")
            compare(toggle(f).contentItem.text, "visibility")
            mouseClick(toggle(f))
            compare(f.obscured, false)
            compare(f.input.echoMode, TextInput.Normal)
            compare(f.trailingIcon, "visibility_off")
            compare(toggle(f).contentItem.text, "visibility_off")
            mouseClick(toggle(f))
            compare(f.obscured, true)
            compare(f.input.echoMode, TextInput.Password)
            compare(f.trailingIcon, "visibility")
            compare(toggle(f).contentItem.text, "visibility")
        }

        function test_changingKindLaterDoesNotUnhide() {
            const f = makeFieldWith({ keyboardKind: KeyboardKind.visiblePassword }).field
            f.keyboardKind = KeyboardKind.text
            verify(f.isPassword)
            verify(f.obscured)
        }

        function test_validationOnlyWhenFormValidates() {
            const made = makeFieldWith({ validator: text => text.length >= 3 ? "" : "At least 3 letters" })
            const f = made.field
            waitForRendering(f)
            const error = findChild(f, "fieldError")
            mouseClick(f.input)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            // Typing a too-short text shows nothing until the form is validated.
            verify(!error.visible)
            compare(outline(f).border.width, 2)  // focused, not error
            compare(Qt.colorEqual(outline(f).border.color, AppColors.primary), true)

            verify(!made.form.validate())
            compare(f.errorMessage, "At least 3 letters")
            verify(error.visible)
            compare(error.text, "At least 3 letters")
            compare(error.font.pixelSize, 12)
            verify(Qt.colorEqual(error.color, AppColors.error))
            verify(Qt.colorEqual(outline(f).border.color, AppColors.error))
            compare(outline(f).border.width, 2)

            // Still an error while typing on: no validation until the next submit.
            keyClick(Qt.Key_C)
            verify(error.visible)
            f.input.focus = false
            verify(Qt.colorEqual(outline(f).border.color, AppColors.error))

            verify(made.form.validate())
            verify(!error.visible)
            compare(outline(f).border.width, 1)
            verify(Qt.colorEqual(outline(f).border.color, "transparent"))
        }

        function test_initialValueFromController() {
            controller.text = "mona@example.com"
            let seen = null
            const made = makeFieldWith({
                controller: controller,
                validator: text => { seen = text; return "" }
            })
            compare(made.field.input.text, "mona@example.com")
            verify(made.form.validate())
            compare(seen, "mona@example.com")
        }

        function test_withoutControllerStartsEmpty() {
            let seen = null
            const made = makeFieldWith({ validator: text => { seen = text; return "" } })
            verify(made.form.validate())
            compare(seen, "")
        }

        function test_onChangeBeforeTheFormSeesTheText() {
            let seen = null
            const made = makeFieldWith({ controller: controller, validator: text => { seen = text; return "" } })
            const f = made.field
            const calls = []
            f.change.connect(text => {
                // At this moment the form must still hold the previous text.
                made.form.validate()
                calls.push({ text: text, formHad: seen, controllerHad: controller.text })
            })
            waitForRendering(f)
            mouseClick(f.input)
            keyClick(Qt.Key_X)
            compare(calls.length, 1)
            compare(calls[0].text, "x")
            compare(calls[0].formHad, "")
            compare(calls[0].controllerHad, "x")
            made.form.validate()
            compare(seen, "x")
        }

        function test_controllerChangesReachTheField() {
            const made = makeFieldWith({ controller: controller })
            let changes = 0
            made.field.change.connect(() => ++changes)
            controller.text = "from code"
            compare(made.field.input.text, "from code")
            compare(changes, 0)
        }

        function test_label_data() {
            return [
                { tag: "above", showLabel: true, above: true, floating: false },
                { tag: "floating", showLabel: false, above: false, floating: true },
            ]
        }

        function test_label(data) {
            const f = makeFieldWith({ label: "Email", hint: "you@example.com", showLabel: data.showLabel }).field
            waitForRendering(f)
            const above = findChild(f, "fieldLabel")
            const floating = findChild(f, "floatingLabel")
            compare(above.visible, data.above)
            compare(floating.visible, data.floating)
            if (data.above) {
                compare(above.text, "Email")
                compare(above.font.weight, 700)
                verify(above.mapToItem(f, 0, 0).y + above.height <= f.input.mapToItem(f, 0, 0).y)
                // With the label above, the hint shows in the empty input.
                verify(findChild(f, "fieldHint").visible)
            } else {
                // The hint waits until the floating label has moved up.
                verify(!findChild(f, "fieldHint").visible)
                mouseClick(f.input)
                tryCompare(floating, "y", 3)
                verify(findChild(f, "fieldHint").visible)
            }
        }

        function test_leadingDecoration_data() {
            return [
                { tag: "none", properties: {}, shown: "" },
                { tag: "glyph", properties: { leadingGlyph: "lock" }, shown: "fieldLeadingGlyph",
                  size: 20, color: ContrastColors.accentGraphic },
                { tag: "muted glyph", properties: { leadingGlyph: "lock", leadingMuted: true },
                  shown: "fieldLeadingGlyph", size: 22, color: AppColors.onSurfaceVariant },
                // Unmuted, the sign wears the colour of any other text there.
                { tag: "sign", properties: { leadingText: "@" }, shown: "fieldLeadingText",
                  size: 18, color: null },
                { tag: "muted sign", properties: { leadingText: "@", leadingMuted: true },
                  shown: "fieldLeadingText", size: 18, color: AppColors.onSurfaceVariant },
            ]
        }

        function test_leadingDecoration(data) {
            const f = makeFieldWith(data.properties).field
            waitForRendering(f)
            const glyph = findChild(f, "fieldLeadingGlyph")
            const sign = findChild(f, "fieldLeadingText")
            compare(glyph.visible, data.shown === "fieldLeadingGlyph")
            compare(sign.visible, data.shown === "fieldLeadingText")
            if (data.shown === "") {
                compare(f.input.leftPadding, 10)
                return
            }
            const shown = data.shown === "fieldLeadingGlyph" ? glyph : sign
            compare(shown.font.pixelSize, data.size)
            const expected = data.color ?? createTemporaryObject(plainText, shown.parent).color
            verify(Qt.colorEqual(shown.color, expected), shown.color + " vs " + expected)
            // After a 10 px gap, and the text 10 px after it.
            compare(shown.mapToItem(f.input, 0, 0).x, 10)
            compare(f.input.leftPadding, 10 + shown.width + 10)
        }

        function test_hintStyle() {
            const f = makeFieldWith({ hint: "Password" }).field
            const hint = findChild(f, "fieldHint")
            compare(hint.font.pixelSize, 13)
            verify(Qt.colorEqual(hint.color, "#9E9E9E"))
            compare(f.input.font.pixelSize, 14)
            compare(f.input.topPadding, 18)
            compare(f.input.bottomPadding, 18)
        }

        function test_tapMovesCaretBeforeLastCharToTheEnd_data() {
            return [
                { tag: "with controller", useController: true, expected: 3 },
                { tag: "without controller", useController: false, expected: 2 },
            ]
        }

        function test_tapMovesCaretBeforeLastCharToTheEnd(data) {
            const props = data.useController ? { controller: controller } : {}
            const f = makeFieldWith(props).field
            f.input.text = "abc"
            waitForRendering(f)
            // A click between "b" and "c" puts the caret just before the last character. The
            // wait keeps it from counting as a double click with the previous case's click.
            wait(Qt.styleHints.mouseDoubleClickInterval + 50)
            const y = f.input.height / 2
            const xs = []
            for (let x = 0; x < f.input.width; ++x)
                if (f.input.positionAt(x, y) === 2)
                    xs.push(x)
            verify(xs.length > 0)
            mouseClick(f.input, (xs[0] + xs[xs.length - 1]) / 2, y)
            wait(50)
            compare(f.input.cursorPosition, data.expected)
        }
    }
}
