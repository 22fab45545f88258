/*
 * Decides whether a focused item deserves a keyboard focus ring. One filter on the application
 * remembers whether the last press was a key, and each KeyboardFocus filters its own target's
 * focus events. The focus reason settles the clear cases; the remembered press settles the rest.
 */
#include "presentation/componants/keyboard_focus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>

namespace {

// Watches every input of the program for its kind; one for the whole run.
class LastInput : public QObject
{
public:
    static LastInput &instance()
    {
        // The watcher is the application's child and dies with it; QPointer then turns null
        // instead of dangling. An application object must exist before the first call.
        static QPointer<LastInput> input;
        if (!input)
            input = new LastInput(QCoreApplication::instance());
        return *input;
    }

    bool wasKey() const { return m_key; }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            m_key = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            // Moves, wheel turns and releases change nothing: after an arrow key, merely moving
            // the mouse still leaves wasKey() true.
            m_key = false;
            break;
        default:
            break;
        }
        // False lets the event travel on; true would swallow the program's input.
        return false;
    }

private:
    explicit LastInput(QObject *parent) : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool m_key = false;
};

bool byKeyboard(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    case Qt::MouseFocusReason:
        return false;
    default:
        return LastInput::instance().wasKey();
    }
}

} // namespace

KeyboardFocus::KeyboardFocus(QObject *parent) : QObject(parent)
{
    // Starts the watch now, so that keys pressed before the target's first focus change are
    // already counted.
    LastInput::instance();
}

KeyboardFocus::~KeyboardFocus()
{
    if (m_target)
        m_target->removeEventFilter(this);
}

void KeyboardFocus::setTarget(QQuickItem *target)
{
    if (target == m_target)
        return;
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (m_target)
        m_target->installEventFilter(this);
    // Already focused: how it came by the focus is not known any more, so ask the last input.
    setActive(m_target && m_target->hasActiveFocus() && LastInput::instance().wasKey());
    emit targetChanged();
}

bool KeyboardFocus::lastInputWasKey()
{
    return LastInput::instance().wasKey();
}

bool KeyboardFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        if (event->type() == QEvent::FocusIn)
            setActive(byKeyboard(static_cast<QFocusEvent *>(event)->reason()));
        else if (event->type() == QEvent::FocusOut)
            setActive(false);
    }
    // Only observes: the target must still receive its own focus events.
    return false;
}

void KeyboardFocus::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
}
