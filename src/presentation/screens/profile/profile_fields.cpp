/*
 * Builds three child controllers and copies the current user's texts into them; without a user
 * they stay as constructed, and an absent field becomes empty text.
 */
#include "presentation/screens/profile/profile_fields.h"

#include "core/utils/utils.h"

ProfileFields::ProfileFields(QObject *parent)
    : QObject(parent), m_name(new TextController(this)), m_email(new TextController(this)),
      m_phone(new TextController(this))
{
    const std::optional<UserModel> &user = Utils::instance()->currentUser();
    if (!user)
        return;
    m_name->setText(user->name.value_or(QString()));
    m_email->setText(user->email.value_or(QString()));
    m_phone->setText(user->phone.value_or(QString()));
}
