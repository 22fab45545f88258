// The leading icon of a profile field, by its Material Icons name.
//   leading: Component { FieldIcon { glyph: "lock" } }
import QtQuick
import Quorvel

MaterialIcon {
    size: 22
    color: AppColors.onSurfaceVariant
}
