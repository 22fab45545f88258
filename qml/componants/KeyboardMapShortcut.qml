// F1 or ? anywhere in the window opens the keyboard map (a text field takes a typed "?" as
// text, not as this shortcut).
//   KeyboardMapShortcut {}
import QtQuick
import Quorvel

Item {
    Shortcut {
        sequences: ["F1", "?"]
        onActivated: Alerts.dialog(keyboardMap)
    }

    Component {
        id: keyboardMap
        KeyboardMapDialog {}
    }
}
