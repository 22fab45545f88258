#pragma once

#include "presentation/componants/text_controller.h"

#include <QObject>
#include <QQmlEngine>

// The texts of one profile card. They are filled once, when the card is made, from the
// signed-in user's record; later changes of that record (or of what the back-end holds) do not
// overwrite what the student sees or types.
class ProfileFields : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *name READ name CONSTANT)
    Q_PROPERTY(TextController *email READ email CONSTANT)
    Q_PROPERTY(TextController *phone READ phone CONSTANT)

public:
    explicit ProfileFields(QObject *parent = nullptr);

    TextController *name() const { return m_name; }
    TextController *email() const { return m_email; }
    TextController *phone() const { return m_phone; }

private:
    TextController *m_name;
    TextController *m_email;
    TextController *m_phone;
};
