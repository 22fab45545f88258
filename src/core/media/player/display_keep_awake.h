#pragma once

#include <QObject>

#include <optional>

class QDBusPendingCallWatcher;
// Keeps the display awake while `active`: asks the desktop's screensaver service
// (org.freedesktop.ScreenSaver on the session bus) to hold off, and lets go when inactive or
// destroyed. A desktop without the service is logged once per run and changes nothing else.
class DisplayKeepAwake : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit DisplayKeepAwake(QObject *parent = nullptr);
    ~DisplayKeepAwake() override;

    bool active() const { return m_active; }
    void setActive(bool active);

signals:
    void activeChanged();

private:
    void inhibit();
    void release();

    bool m_active = false;
    QDBusPendingCallWatcher *m_pending = nullptr;
    std::optional<uint> m_cookie;
};
