#include "presentation/componants/announcement_region.h"

#include "core/utils/announcer.h"

#include <QAccessible>

AnnouncementRegion::AnnouncementRegion(QQuickItem *parent) : QQuickItem(parent)
{
    connect(Announcer::instance(), &Announcer::announced, this, &AnnouncementRegion::say);
}

void AnnouncementRegion::say(const QString &text)
{
    // Qt 6.4 has no announcement event. Readers hear an alert in one of three ways, and this
    // gives all three, once each: the alert appearing (Orca watches alerts being shown), its new
    // name (the name binding reports the change) and the alert event itself (what the Windows
    // bridges pass on). Hidden while the name changes, the same text twice is heard twice.
    setVisible(false);
    if (m_text != text) {
        m_text = text;
        emit textChanged();
    }
    setVisible(true);
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
