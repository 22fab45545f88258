import QtQuick
import QtQuick.Controls
import Quorvel

// Shows the navigator's stack. Covered pages stay alive underneath the top one.
StackView {
    id: stack

    Connections {
        target: Navigator
        function onPushRequested(source, properties) {
            stack.push(source, properties)
        }
        function onReplaceTopRequested(source, properties) {
            stack.replace(stack.currentItem, source, properties)
        }
        function onReplaceAllRequested(source, properties) {
            stack.replace(null, source, properties)
        }
        function onPopRequested(count) {
            stack.pop(stack.get(stack.depth - 1 - count))
        }
    }
}
