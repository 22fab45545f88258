#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// What the accent-colour dialog does: it keeps the colour picked so far, which reaches the rest
// of the application only through its two buttons.
class ColorPickerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor pickedColor READ pickedColor WRITE setPickedColor NOTIFY pickedColorChanged)

public:
    static inline const QString defaultColorText = QStringLiteral("ffb99250");

    // Starts from the accent colour in force.
    explicit ColorPickerController(QObject *parent = nullptr);

    // The colour's 32-bit ARGB value in lowercase hexadecimal digits without a prefix.
    static QString argbText(const QColor &color);

    QColor pickedColor() const { return m_pickedColor; }
    // The picker has no alpha: a picked colour is always opaque.
    void setPickedColor(const QColor &color);

    // Applies and stores the default accent, also when it is already the accent in force. The
    // dialog stays open.
    Q_INVOKABLE void useDefaultColor();
    // Applies and stores the picked colour, then asks for the dialog to close.
    Q_INVOKABLE void choose();

signals:
    void pickedColorChanged();
    void closeRequested();

private:
    QColor m_pickedColor;
};
