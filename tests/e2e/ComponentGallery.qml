// Every shared component on one page, for the window tests' screenshots (not a route of the
// program). `form` is validated once on start so that a field shows its error state.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Rectangle {
    id: gallery

    property alias form: form

    objectName: "componentGallery"
    anchors.fill: parent
    color: AppColors.background

    Component.onCompleted: form.validate()

    TextController {
        id: emailController
        text: "mona@"
    }
    TextController {
        id: passwordController
        text: "secret-pass"
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24

        // Texts, button, switch states.
        ColumnLayout {
            Layout.preferredWidth: 330
            Layout.fillWidth: false
            Layout.alignment: Qt.AlignTop
            spacing: 14

            CustomText {
                text: "Title text"
                kind: TextStyleEnum.title
            }
            CustomText {
                text: "Normal text wraps at the width it is given, and never ends in an ellipsis."
                Layout.fillWidth: true
            }
            CustomText {
                text: "Caption text"
                kind: TextStyleEnum.caption
            }
            CustomText {
                text: "مرحبا بك"
                Layout.fillWidth: true
            }
            DefaultButton {
                objectName: "galleryButton"
                Layout.preferredWidth: 200
                label: "Login"
            }

            Repeater {
                model: [
                    { isError: true, isLoading: true, name: "error" },
                    { isError: false, isLoading: true, name: "loading" },
                    { isError: false, isLoading: false, name: "content" },
                ]
                delegate: Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredHeight: 80
                    radius: 15
                    color: AppColors.surfaceVariant

                    LoadingAndError {
                        anchors.fill: parent
                        isError: modelData.isError
                        isLoading: modelData.isLoading

                        CustomText {
                            anchors.centerIn: parent
                            text: "Content is shown"
                        }
                    }
                }
            }
        }

        // A form with its fields and the entrance animations.
        Form {
            id: form

            Layout.preferredWidth: 420
            Layout.fillWidth: false
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                width: 420
                spacing: 0

                DefaultTextField {
                    objectName: "galleryEmail"
                    Layout.fillWidth: true
                    label: "Email"
                    showLabel: true
                    hint: "you@example.com"
                    keyboardKind: KeyboardKind.emailAddress
                    controller: emailController
                    leadingGlyph: "email"
                    validator: text => /^[^@]+@[^@]+\.[^@]+$/.test(text) ? "" : "Enter a valid e-mail address"
                }
                DefaultTextField {
                    objectName: "galleryPassword"
                    Layout.fillWidth: true
                    label: "Password"
                    hint: "At least 8 characters"
                    keyboardKind: KeyboardKind.visiblePassword
                    leadingGlyph: "lock"
                    controller: passwordController
                }
                DefaultTextField {
                    Layout.fillWidth: true
                    label: "Name"
                    hint: "Your full name"
                }

                RowLayout {
                    Layout.topMargin: 16
                    Layout.leftMargin: 10
                    spacing: 24

                    AnimationAppearance {
                        objectName: "galleryScale"
                        duration: 300
                        Rectangle {
                            width: 90
                            height: 60
                            radius: 12
                            color: AppColors.primaryContainer
                            CustomText {
                                anchors.centerIn: parent
                                text: "scale"
                                color: AppColors.onPrimaryContainer
                            }
                        }
                    }
                    AnimationAppearanceDelayed {
                        objectName: "galleryRise"
                        delay: 150
                        Rectangle {
                            width: 90
                            height: 60
                            radius: 12
                            color: AppColors.secondaryContainer
                            CustomText {
                                anchors.centerIn: parent
                                text: "rise"
                                color: AppColors.onSecondaryContainer
                            }
                        }
                    }
                    AnimationAppearanceOpacity {
                        objectName: "galleryFade"
                        duration: 300
                        Rectangle {
                            width: 90
                            height: 60
                            radius: 12
                            color: AppColors.tertiaryContainer
                            CustomText {
                                anchors.centerIn: parent
                                text: "fade"
                                color: AppColors.onTertiaryContainer
                            }
                        }
                    }
                }
            }
        }

        // The frosted panel over a busy backdrop.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: backdrop
                anchors.fill: parent
                clip: true

                Rectangle {
                    anchors.fill: parent
                    radius: 20
                    gradient: Gradient {
                        GradientStop { position: 0; color: AppColors.primary }
                        GradientStop { position: 1; color: AppColors.tertiary }
                    }
                }
                Repeater {
                    model: 7
                    Rectangle {
                        required property int index
                        x: 30 + (index * 97) % Math.max(1, backdrop.width - 150)
                        y: 80 + (index * 131) % Math.max(1, backdrop.height - 200)
                        width: 90 + index * 10
                        height: width
                        radius: width / 2
                        color: index % 2 ? AppColors.secondaryContainer : AppColors.onPrimary
                    }
                }
                CustomText {
                    x: 20
                    y: 20
                    text: "Behind the glass"
                    kind: TextStyleEnum.title
                    color: "white"
                }
            }

            GlassContainer {
                objectName: "galleryGlass"
                anchors.centerIn: parent
                height: Math.min(420, parent.height - 40)
                backdrop: backdrop

                ColumnLayout {
                    width: 300
                    spacing: 12

                    CustomText {
                        Layout.fillWidth: true
                        text: "Frosted glass"
                        kind: TextStyleEnum.title
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                    }
                    DefaultButton {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 200
                        Layout.bottomMargin: 24
                        label: "Continue"
                    }
                }
            }
        }
    }
}
