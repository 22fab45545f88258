#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The appearance choices (dark mode, accent colour): applies them to the colour scheme and
// keeps them in the settings box under "isDark" and "color". Application-wide, created on first
// use; the root calls getTheme once right after.
class SettingsCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Notifies on every emission, also when the same state is emitted twice in a row: each
    // application of the settings is news to the views.
    Q_PROPERTY(SettingsStates state READ state NOTIFY stateChanged)

public:
    enum SettingsStates { SettingsInitial, SettingsRefresh };
    Q_ENUM(SettingsStates)

    // Stored when the user never chose a colour.
    static inline const QString defaultColor = QStringLiteral("ff907955");

    static SettingsCubit *instance();
    static SettingsCubit *create(QQmlEngine *, QJSEngine *);

    SettingsStates state() const { return m_state; }

    // Applies the stored choices (dark and "ff907955" when absent). Writes nothing.
    Q_INVOKABLE void getTheme();
    Q_INVOKABLE void changeBrightness(bool isDark);
    // hexText: the new seed as the colour picker writes it, eight lowercase hexadecimal digits.
    Q_INVOKABLE void changeTheme(const QString &hexText);

signals:
    void stateChanged();

private:
    explicit SettingsCubit(QObject *parent = nullptr) : QObject(parent) {}
    void emitState(SettingsStates state);

    SettingsStates m_state = SettingsInitial;
};
